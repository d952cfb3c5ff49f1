#include "autoplay/ScenePlayers.h"
#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "platform/host/Screen.h"
#include "scenes/album/AlbumScene.h"
#include "scenes/album/AlbumShelf.h"
#include "scenes/album/AlbumViewer.h"

namespace fv {

namespace {

AlbumScene* scene() {
    GameObject* cam = World::get().mainCamera();
    return cam ? cam->getComponent<AlbumScene>() : nullptr;
}

Vec2 screenAt(float x, float y) {
    return {static_cast<float>(Screen::width()) * x, static_cast<float>(Screen::height()) * y};
}

// The shelf's thumbnails are decoded by a worker that runs in real time,
// while the player's clock is simulated: wait for it, so pictures show what
// a child would see a moment later.
void letThumbnailsArrive(PlayContext& c, AlbumShelf& shelf) {
    shelf.WaitForThumbnails();
    c.d.step();
}

const char* kHome = "Canvas/TopButtonsHolder/ButtonHome";

}  // namespace

void WatchAlbumOpening(PlayContext& c) {
    c.d.step();
    if (AlbumScene* s = scene(); s && s->shelf) letThumbnailsArrive(c, *s->shelf);
}

// Down the shelf and back up a little, a picture opened, the next one
// swiped in, Back to the shelf, home.
void PlayAlbum(PlayContext& c) {
    AlbumScene* s = scene();
    if (!s || !s->shelf || !s->viewer) return;
    AlbumShelf& shelf = *s->shelf;
    AlbumViewer& viewer = *s->viewer;
    if (shelf.pictures().empty()) {
        c.d.runFor(2.0);  // the hand shows the way home
        c.moment("empty");
        c.d.tap(kHome);
        return;
    }
    c.d.drag(screenAt(0.5f, 0.8f), screenAt(0.5f, c.between(0.35f, 0.55f)), 0.3);
    c.d.runUntil([&] { return !shelf.moving(); }, 10);
    c.d.drag(screenAt(0.5f, 0.4f), screenAt(0.5f, 0.55f), 0.4);
    c.d.runUntil([&] { return !shelf.moving(); }, 10);
    letThumbnailsArrive(c, shelf);
    // A tile in view, as the seed picks.
    std::vector<int> inView;
    for (int i = 0; i < static_cast<int>(shelf.pictures().size()); ++i)
        if (GameObject* tile = shelf.slotOf(i)) {
            Vec2 at = Driver::screenOf(*tile);
            if (at.y > Screen::height() * 0.2f && at.y < Screen::height() * 0.9f) inView.push_back(i);
        }
    if (inView.empty()) inView.push_back(0);
    int index = inView[static_cast<size_t>(c.pick(static_cast<int>(inView.size())))];
    shelf.ScrollToShow(index);
    c.d.step();
    if (GameObject* tile = shelf.slotOf(index)) c.d.tapAt(Driver::screenOf(*tile));
    c.d.runFor(0.6);
    viewer.WaitForPicture();
    c.d.step();
    c.moment("picture");
    // The next one if there is one, else the one before.
    bool older = viewer.index + 1 < static_cast<int>(shelf.pictures().size());
    Vec2 a = screenAt(0.8f, 0.5f), b = screenAt(0.2f, 0.5f);
    c.d.drag(older ? a : b, older ? b : a, 0.3);
    c.d.runFor(0.6);
    viewer.WaitForPicture();
    c.d.runFor(c.between(0.5f, 1.0f));
    c.d.back();
    c.d.runFor(c.between(0.8f, 1.2f));
    // The back key rests two seconds after a press: home goes by its button.
    c.d.tap(kHome);
}

}  // namespace fv
