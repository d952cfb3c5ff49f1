/*
 * Shows one picture of the shelf large, with its neighbours' thumbnails on either side, and
 * handles swipes, taps and a long press. Zoom and Glide hold bBusy while they move things: new
 * presses and drags are ignored meanwhile, and a Close is remembered until they finish. The
 * thumbnail stands in until the worker has decoded the whole picture, which Update hands over on
 * the main thread. index points into the shelf's own list, so pictureGone picks a new one after a
 * removal.
 */
#include "scenes/album/AlbumViewer.h"

#include <algorithm>

#include "pictures/AlbumThumbnail.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Device.h"
#include "platform/render/Texture.h"
#include "platform/store/FolderFiles.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UI.h"
#include "scenes/album/AlbumShelf.h"
#include "shell/EscapeButtonManager.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"

namespace fv {

namespace {
// Slow at both ends: 0.25 gives 0.16, 0.5 gives 0.5. The limits let callers step past 1 and still
// land exactly on the end.
float ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// Takes the viewer's own entry off the back-key stack when it is on top (the
// back key has already taken it when Back closed the picture).
void dropBackEntry() {
    auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
    if (!stack.empty() && stack.back() == "ClosePicture") stack.pop_back();
}
}  // namespace

bool AlbumViewer::deleteAllowed() {
    return !Device::kiosk();
}

void AlbumViewer::Awake() {
    loader_ = std::make_unique<BackgroundQueue>();
}

void AlbumViewer::OnDestroy() {
    // The queued jobs point back to the viewer, so the queue is dropped before the viewer goes.
    loader_.reset();
}

float AlbumViewer::stageWidth() const {
    return gameObject().transform().localRect().w;
}

// Converts a distance and not a position: both ends go through the same transforms and the
// difference cancels any shift, leaving only the scale.
float AlbumViewer::toUnits(float pixels) const {
    Affine toLocal = gameObject().transform().localToWorld().inverse();
    Vec2 a = toLocal.apply(EventSystem::screenToWorld({0, 0}).xy());
    Vec2 b = toLocal.apply(EventSystem::screenToWorld({pixels, 0}).xy());
    return b.x - a.x;
}

void AlbumViewer::setStripX(float x) {
    if (!strip) return;
    Vec2 p = strip->transform().anchoredPosition();
    strip->transform().setAnchoredPosition({x, p.y});
}

// Without a texture the image is switched off, so an empty neighbour shows nothing.
void AlbumViewer::fit(RawImage* image, const std::shared_ptr<Texture2D>& tex, float share) const {
    if (!image) return;
    image->runtimeTexture = tex;
    if (image->gameObject().activeSelf() != (tex != nullptr)) image->gameObject().setActive(tex != nullptr);
    if (!tex) return;
    Rect stage = gameObject().transform().localRect();
    // The smaller scale fits the whole picture: on a 720 x 1280 stage with share 1, a 1080 x 2400
    // picture gets min(0.67, 0.53) and becomes 576 x 1280.
    float s =
        std::min(stage.w / static_cast<float>(tex->width), stage.h / static_cast<float>(tex->height)) * share;
    image->transform().setSizeDelta(
        {static_cast<float>(tex->width) * s, static_cast<float>(tex->height) * s});
}

// Can be called again at no harm, and Update does so on each idle frame; that is how late
// thumbnails get in.
void AlbumViewer::showPictures() {
    if (!shelf || index < 0) return;
    const int n = static_cast<int>(shelf->pictures().size());
    // Neighbours stand one stage width plus the gap away. OnEndDrag glides the strip by the same
    // distance, which brings a neighbour exactly to the middle.
    const float w = stageWidth() + stripGap;
    fit(current, whole_ ? whole_ : shelf->thumbnailOf(index));
    fit(previous, index > 0 ? shelf->thumbnailOf(index - 1) : nullptr);
    fit(next, index + 1 < n ? shelf->thumbnailOf(index + 1) : nullptr);
    if (previous) previous->transform().setAnchoredPosition({-w, 0});
    if (next) next->transform().setAnchoredPosition({w, 0});
}

void AlbumViewer::Open(int pictureIndex) {
    if (bOpen || !shelf || pictureIndex < 0 || pictureIndex >= static_cast<int>(shelf->pictures().size()))
        return;
    gameObject().setActive(true);
    bOpen = true;
    index = pictureIndex;
    shelf->keepNear(index);
    whole_.reset();
    setStripX(0);
    loadWhole();
    // Puts the picture on the back-key stack, so that Back closes it before it can leave the
    // album.
    EscapeButtonManager::AddEscapeButonFunction("ClosePicture");
    StartCoroutine(Zoom(true), "Zoom");
}

void AlbumViewer::Close() {
    if (!bOpen) return;
    // Comes before the busy check, so the entry is gone even when the closing itself has to wait.
    dropBackEntry();
    // Mid-zoom or mid-swipe: it closes as soon as that has finished.
    if (bBusy) {
        closeWhenDone_ = true;
        return;
    }
    clickSound();
    if (pending_) pending_->store(true);
    // Swipes may have led away from the tile that was tapped, so the shelf moves to the picture
    // now shown.
    if (shelf) shelf->ScrollToShow(index);
    StartCoroutine(Zoom(false), "Zoom");
}

void AlbumViewer::closeNow() {
    StopAllCoroutines();
    dropBackEntry();
    if (pending_) pending_->store(true);
    // The stopped coroutines do not reach their own resets, so the flags are cleared here. This
    // also drops a second Close that came during the closing zoom.
    bOpen = bBusy = pressed_ = dragging_ = closeWhenDone_ = false;
    index = -1;
    whole_.reset();
    // Lets the shelf release the thumbnails it kept only for the viewer.
    if (shelf) shelf->keepNear(-1);
    gameObject().setActive(false);
}

// The picture grows out of its tile (or, with no tile in view, out of the
// middle) while the backdrop darkens; closing runs the same way back.
Routine AlbumViewer::Zoom(bool opening) {
    bBusy = true;
    // Has to come first: it gives the current image its full size, which is read below as the
    // large end of the zoom.
    showPictures();
    if (previous) previous->gameObject().setActive(false);
    if (next) next->gameObject().setActive(false);
    Vec2 toPos{0, 0}, toSize = current ? current->transform().sizeDelta() : Vec2{};
    Vec2 fromPos{0, 0}, fromSize = toSize * 0.6f;
    if (GameObject* tile = shelf ? shelf->slotOf(index) : nullptr; tile && strip) {
        Rect r = tile->transform().localRect();
        // From the tile's space through the world into the strip's, so the start matches the tile
        // wherever the shelf is scrolled.
        Affine toStrip = strip->transform().localToWorld().inverse() * tile->transform().localToWorld();
        Vec2 a = toStrip.apply({r.x, r.y}), b = toStrip.apply({r.x + r.w, r.y + r.h});
        fromPos = (a + b) * 0.5f;
        Vec2 box{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        // One scale for both directions keeps the picture's shape: a 310 x 551 tile and a 720 x
        // 1280 picture give 0.43.
        float s = toSize.x > 0 && toSize.y > 0 ? std::min(box.x / toSize.x, box.y / toSize.y) : 0.5f;
        fromSize = toSize * s;
    }
    // t is the share of zoomSeconds that has passed; the floor avoids a division by zero. The test
    // for the end comes after the drawing, so the final state is really set.
    for (float t = 0;; t += Time::deltaTime() / std::max(0.01f, zoomSeconds)) {
        float s = ease(opening ? t : 1 - t);
        if (current) {
            current->transform().setAnchoredPosition(fromPos + (toPos - fromPos) * s);
            current->transform().setSizeDelta(fromSize + (toSize - fromSize) * s);
        }
        if (dim) dim->color.a = dimAlpha * s;
        if (t >= 1) break;
        co_await NextFrame();
    }
    bBusy = false;
    if (!opening) {
        closeNow();
        co_return;
    }
    // Brings the neighbours back, and the whole picture too if it arrived mid-zoom, when
    // wholeArrived leaves the image alone.
    showPictures();
    closeIfAsked();
}

void AlbumViewer::closeIfAsked() {
    if (!closeWhenDone_) return;
    // Cleared before Close is called. bBusy is already false here, so this time Close goes
    // through.
    closeWhenDone_ = false;
    Close();
}

void AlbumViewer::loadWhole() {
    // Only the picture shown now matters, so the load of the one before is cancelled.
    if (pending_) pending_->store(true);
    if (!shelf || !loader_ || index < 0 || index >= static_cast<int>(shelf->pictures().size())) return;
    // A copy, because the shelf's list can change while the worker reads the file.
    AlbumPicture pic = shelf->pictures()[static_cast<size_t>(index)];
    pending_ = loader_->post([this, pic]() -> BackgroundQueue::Completion {
        std::string error;
        std::shared_ptr<Texture2D> tex = LoadAlbumPicture(pic, error);
        if (tex) tex->bUploadOnly = true;  // only shown: the renderer's copy is enough
        return [this, pic, tex, error] { wholeArrived(pic.path, tex, error); };
    });
}

void AlbumViewer::WaitForPicture() {
    if (!loader_) return;
    // The whole picture comes first: if it fails, another index is shown and other neighbours are
    // wanted from the shelf.
    loader_->waitIdle();
    loader_->deliver();
    if (shelf) shelf->WaitForThumbnails();
    if (bOpen && !bBusy) showPictures();
}

void AlbumViewer::wholeArrived(const std::string& path, std::shared_ptr<Texture2D> tex,
                               const std::string& error) {
    if (!shelf || index < 0 || index >= static_cast<int>(shelf->pictures().size())) return;
    const AlbumPicture& pic = shelf->pictures()[static_cast<size_t>(index)];
    // A result for a picture already swiped away is dropped. The path is compared since an index
    // can mean another picture after a removal.
    if (pic.path != path) return;
    if (!tex) {
        LogSkipped(pic.name, error);
        pictureGone(path);
        return;
    }
    whole_ = std::move(tex);
    if (!bBusy) showPictures();
}

// The open picture is gone from the album: the next one comes, or the shelf.
void AlbumViewer::pictureGone(const std::string& path) {
    shelf->RemovePicture(path);
    const int n = static_cast<int>(shelf->pictures().size());
    if (n == 0) {
        closeNow();
        return;
    }
    // The removal moves the next picture into the same index. Losing the last of 5, index 4,
    // leaves n = 4 and shows index 3.
    showIndex(std::min(index, n - 1));
}

// The strip returns to 0 together with the change of index: the neighbour that glided to the
// middle is now the current picture, so nothing seems to jump.
void AlbumViewer::showIndex(int i) {
    index = i;
    shelf->keepNear(index);
    whole_.reset();
    setStripX(0);
    if (current) current->transform().setAnchoredPosition({0, 0});
    loadWhole();
    showPictures();
}

// A step of 1 or -1 changes the picture once the strip has arrived; 0 only brings the strip back,
// without a sound.
Routine AlbumViewer::Glide(float to, int step) {
    bBusy = true;
    if (step != 0) playSound(&SoundManager::ButtonClick2);
    float from = strip ? strip->transform().anchoredPosition().x : 0;
    for (float t = 0;; t += Time::deltaTime() / std::max(0.01f, glideSeconds)) {
        setStripX(from + (to - from) * ease(t));
        if (t >= 1) break;
        co_await NextFrame();
    }
    bBusy = false;
    if (step != 0) showIndex(index + step);
    closeIfAsked();
}

Routine AlbumViewer::HoldToDelete() {
    co_await WaitRealtime(holdSeconds);
    // Checked again after the wait, as the finger, the viewer or the pop-up may have changed since
    // the press.
    if (!pressed_ || dragging_ || !bOpen || bBusy || !deleteAllowed() || bDeleteShown) co_return;
    bDeleteShown = true;
    if (bin) bin->setActive(true);
    if (menuManager && deletePopUp) menuManager->ShowPopUpMenu(deletePopUp);
}

void AlbumViewer::ButtonDeleteYesClicked() {
    if (!bDeleteShown || !shelf || index < 0 || index >= static_cast<int>(shelf->pictures().size())) return;
    clickSound();
    if (menuManager && deletePopUp) menuManager->ClosePopUpMenu(deletePopUp);
    if (bin) bin->setActive(false);
    bDeleteShown = false;
    // A copy, because pictureGone erases the record from the shelf's list and the path is needed
    // until then.
    AlbumPicture pic = shelf->pictures()[static_cast<size_t>(index)];
    std::string error;
    // Only the app's own copy and its thumbnail: the gallery's copy is the family's.
    if (!removePlainFile(pic.path, error)) {
        Log::write("Album: not deleted " + pic.name + ": " + error);
        return;
    }
    // The picture itself is already deleted, so a thumbnail that stays behind is only logged and
    // the viewer moves on.
    if (!removePlainFile(ThumbnailPathFor(pic.path), error))
        Log::write("Album: thumbnail not deleted: " + error);
    Log::write("Album: deleted " + pic.name);
    pictureGone(pic.path);
}

void AlbumViewer::ButtonDeleteNoClicked() {
    if (!bDeleteShown) return;
    clickSound();
    if (menuManager && deletePopUp) menuManager->ClosePopUpMenu(deletePopUp);
    if (bin) bin->setActive(false);
    bDeleteShown = false;
}

void AlbumViewer::Update() {
    if (loader_) loader_->deliver();
    // Back closed the pop-up: the bin goes with it.
    if (bDeleteShown && deletePopUp && MenuManager::activeMenu != deletePopUp->name) {
        bDeleteShown = false;
        if (bin) bin->setActive(false);
    }
    // Thumbnails of the neighbours arrive while the picture is open.
    if (bOpen && !bBusy && !dragging_) showPictures();
}

void AlbumViewer::OnPointerDown(PointerEvent&) {
    if (!bOpen || bBusy || bDeleteShown) return;
    pressed_ = true;
    dragging_ = false;
    pressedAt_ = Time::unscaledTime();
    // An earlier hold is stopped first, so that two timers cannot run for one press.
    StopCoroutine("HoldToDelete");
    if (deleteAllowed()) StartCoroutine(HoldToDelete(), "HoldToDelete");
}

void AlbumViewer::OnPointerUp(PointerEvent&) {
    pressed_ = false;
    StopCoroutine("HoldToDelete");
}

void AlbumViewer::OnBeginDrag(PointerEvent&) {
    // A drag refused here leaves dragging_ false, and OnDrag and OnEndDrag then ignore the rest of
    // it.
    if (!bOpen || bBusy || bDeleteShown) return;
    dragging_ = true;
    dragX_ = velocity_ = 0;
    StopCoroutine("HoldToDelete");
}

void AlbumViewer::OnDrag(PointerEvent& e) {
    if (!dragging_ || !shelf) return;
    // Measured from the press point and not added up per event, so rounding cannot build up.
    float dx = toUnits(e.position.x - e.pressPosition.x);
    const int n = static_cast<int>(shelf->pictures().size());
    // Past the first or the last picture the strip only gives a little.
    if ((dx > 0 && index == 0) || (dx < 0 && index + 1 >= n)) dx *= edgeResistance;
    float dt = Time::unscaledDeltaTime();
    // Each event counts for half, which smooths out a single jerky one; a frame without elapsed
    // time is left out of the division.
    if (dt > 0) velocity_ = Lerp(velocity_, toUnits(e.delta.x) / dt, 0.5f);
    dragX_ = dx;
    showPictures();
    setStripX(dx);
}

void AlbumViewer::OnEndDrag(PointerEvent&) {
    if (!dragging_ || !shelf) return;
    dragging_ = false;
    const int n = static_cast<int>(shelf->pictures().size());
    const float w = stageWidth(), far = w + stripGap;
    // Moving left, to negative x, brings the next picture. Distance or speed is enough alone: with
    // a swipeShare of 0.25 on a 720 wide stage, a drag beyond -180 counts, and so does a short
    // quick flick. With no neighbour on that side the strip glides back.
    bool toNext = (dragX_ < -swipeShare * w || velocity_ < -flickSpeed) && index + 1 < n;
    bool toPrevious = (dragX_ > swipeShare * w || velocity_ > flickSpeed) && index > 0;
    if (toNext)
        StartCoroutine(Glide(-far, 1), "Glide");
    else if (toPrevious)
        StartCoroutine(Glide(far, -1), "Glide");
    else
        StartCoroutine(Glide(0, 0), "Glide");
}

void AlbumViewer::OnPointerClick(PointerEvent&) {
    // A swipe, a held press or the delete question is no tap.
    if (dragging_ || bDeleteShown || Time::unscaledTime() - pressedAt_ > tapSeconds) return;
    Close();
}

void AlbumViewer::Describe(ComponentInfo<AlbumViewer>& info) {
    info.field("shelf", &AlbumViewer::shelf)
        .field("dim", &AlbumViewer::dim)
        .field("current", &AlbumViewer::current)
        .field("previous", &AlbumViewer::previous)
        .field("next", &AlbumViewer::next)
        .field("strip", &AlbumViewer::strip)
        .field("bin", &AlbumViewer::bin)
        .field("deletePopUp", &AlbumViewer::deletePopUp)
        .field("menuManager", &AlbumViewer::menuManager)
        .field("zoomSeconds", &AlbumViewer::zoomSeconds)
        .field("dimAlpha", &AlbumViewer::dimAlpha)
        .field("stripGap", &AlbumViewer::stripGap)
        .field("swipeShare", &AlbumViewer::swipeShare)
        .field("flickSpeed", &AlbumViewer::flickSpeed)
        .field("glideSeconds", &AlbumViewer::glideSeconds)
        .field("edgeResistance", &AlbumViewer::edgeResistance)
        .field("tapSeconds", &AlbumViewer::tapSeconds)
        .field("holdSeconds", &AlbumViewer::holdSeconds)
        .handler("ButtonDeleteYesClicked", &AlbumViewer::ButtonDeleteYesClicked)
        .handler("ButtonDeleteNoClicked", &AlbumViewer::ButtonDeleteNoClicked);
}

}  // namespace fv
