#include "autoplay/ScenePlayers.h"
#include "autoplay/pages/CupDecorationPage.h"
#include "autoplay/pages/Geometry.h"
#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "scenes/decoration/DecorationTransform.h"
#include "state/GameData.h"

namespace fv {

using namespace CupDecorationPage;

namespace {

// A screen point on the cup, given in UI units of the cup's own layout from
// its centre (the cup is shown scaled).
Vec2 onCup(float x, float y) {
    GameObject* cup = World::get().find(kCup);
    Vec3 c = cup ? cup->transform().position() : Vec3{};
    float unit = cup ? cup->transform().localScale().x * WorldPerUiUnit(*cup) : 0;
    return Driver::screenOfWorld({c.x + x * unit, c.y + y * unit, 0});
}

void openAndChoose(PlayContext& c, const char* opener, const std::string& choice,
                   const char* moment = nullptr) {
    c.d.tap(opener);
    c.d.runFor(0.7 + c.between(0, 0.2f));
    if (moment) c.moment(moment);
    c.d.tap(choice);
    c.d.runFor(0.6 + c.between(0, 0.2f));
}

void addSticker(PlayContext& c, const char* moment = nullptr) {
    openAndChoose(c, kStickersButton, Sticker(c.pick(12) + 1), moment);
}

// Presses at `from` and sweeps to `to` in a few big jumps, as a quick finger does.
void swipe(PlayContext& c, Vec2 from, Vec2 to, int steps) {
    c.d.press(from);
    c.d.step();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        c.d.move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        c.d.step();
    }
    c.d.release(to);
    c.d.step();
}

}  // namespace

// Decorates the cup the way a child would: a pattern, three stickers (one
// moved, one turned and grown with the frame's handle, one taken off again
// with the cross), a painted stroke in two colours, then Next.
void PlayCupDecoration(PlayContext& c) {
    openAndChoose(c, kPatternsButton, Pattern(c.pick(8) + 1), "patterns");
    c.moment("pattern");

    addSticker(c, "stickers");
    if (GameObject* s = SelectedSticker()) {
        Vec2 from = Driver::screenOf(*s);
        c.d.drag(from, onCup(c.between(-90, 90), c.between(120, 170)), 0.8);
        c.d.runFor(0.6);
    }

    addSticker(c);
    c.d.runFor(0.3);  // the frame is fully in and its handle takes drags
    if (GameObject* handle = World::get().find(kFrameScale)) {
        Vec2 from = Driver::screenOf(*handle);
        c.d.drag(from, {from.x + c.between(30, 70), from.y - c.between(-80, -20)}, 0.6);
        c.d.runFor(0.2);
        c.moment("transform");
    }

    addSticker(c);
    c.d.runFor(0.3);
    c.d.tap(kFrameDelete);
    c.d.runFor(0.5);

    c.d.tap(kPaintButton);
    c.d.runFor(0.8);
    c.d.tap(Colour(c.pick(4) + 1));
    c.d.runFor(0.2);
    // Low on the cup, where the stickers (placed near the middle) leave room to start a stroke.
    swipe(c, onCup(-120, c.between(-235, -215)), onCup(120, c.between(-200, -170)), 4);
    c.d.tap(Colour(c.pick(4) + 5));
    c.d.runFor(0.2);
    swipe(c, onCup(c.between(-110, -70), -235), onCup(c.between(60, 120), 180), 5);
    c.moment("painting");
    c.d.tap(kAcceptPainting);
    c.d.runFor(0.8);
    c.moment("decorated");

    c.d.tap(kNext);
    c.d.step();
    if (GameData::FinishedCupSprite && GameData::FinishedCupSprite->texture && c.recordPicture)
        c.recordPicture("FinishedCupSprite", *GameData::FinishedCupSprite->texture);
}

}  // namespace fv
