#include "autoplay/ScenePlayers.h"
#include "autoplay/pages/DrinkSlushPage.h"
#include "pictures/CaptureImage.h"
#include "platform/app/Driver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/decoration/DrinkSlushScene.h"

namespace fv {

using namespace DrinkSlushPage;

namespace {

// How far down the slush is: 0 full, 1 gone.
float drunk(const DrinkSlushScene& s) {
    return s.slushSizeY > 0 ? (s.rtSlushPos.y - s.rtSlush->localPosition().y) / s.slushSizeY : 1;
}

// Holds on the drink in seeded sips, with pauses, until it is all gone.
void drinkUp(PlayContext& c, bool showHalf) {
    DrinkSlushScene* s = Scene();
    GameObject* cup = World::get().find(kCup);
    if (!s || !cup || !s->rtSlush) return;
    bool halfShown = !showHalf;
    while (s->bEnableDrink) {
        Vec2 at = Driver::screenOf(*cup) + Vec2{c.between(-60, 60), c.between(-80, 80)};
        c.d.press(at);
        double hold = c.between(1.0f, 2.5f);
        c.d.runUntil([&] { return !s->bEnableDrink || (!halfShown && drunk(*s) >= 0.5f); }, hold);
        if (!halfShown && drunk(*s) >= 0.5f) {
            c.moment("half-drunk");
            halfShown = true;
            c.d.runUntil([&] { return !s->bEnableDrink; }, c.between(0.3f, 1.0f));
        }
        c.d.release(at);
        c.d.step();
        c.d.runFor(c.between(0.3f, 0.8f));
    }
}

// The save button, once per drink, while the cup is full: the message tells
// how it went, and its OK closes it.
void savePicture(PlayContext& c) {
    CaptureImage* capture = CaptureImage::Instance;
    if (!capture || !c.d.tap(kSave)) return;
    c.d.runUntil(MessageOpen, 2.0);
    c.d.runFor(0.6);
    c.moment("saved");
    // Only a file that was written is named: the gallery copy, else the
    // app's own, with a word in the log when the gallery copy failed.
    const PictureSave& save = capture->lastSave;
    if (!save.galleryFile.empty()) {
        c.keepPicture("Saved", save.galleryFile);
    } else if (!save.localFile.empty()) {
        if (save.result == PictureSave::Result::GalleryFailed)
            Log::write("Autoplay: the gallery copy failed; the picture is only in " + save.localFile);
        c.keepPicture("Saved", save.localFile);
    }
    c.d.tap(kMessageOk);
    c.d.runFor(c.between(0.8f, 1.2f));
}

}  // namespace

void PlayDrinkSlush(PlayContext& c) {
    c.d.runFor(c.between(0.2f, 0.6f));
    savePicture(c);
    drinkUp(c, true);
    c.moment("empty");
    c.d.runUntil(ReplyOpen, 3.0);
    c.d.runFor(0.6);
    c.moment("reply");
    if (c.pick(2) == 0) {
        // Once more from a full cup.
        c.d.tap(kReplay);
        c.d.runFor(c.between(0.8f, 1.2f));
        drinkUp(c, false);
        c.d.runUntil(ReplyOpen, 3.0);
        c.d.runFor(0.6);
    }
    c.d.tap(kNext);
}

}  // namespace fv
