#include <algorithm>
#include <string>

#include "autoplay/ScenePlayers.h"
#include "autoplay/pages/Geometry.h"
#include "autoplay/pages/SlushDecorationPage.h"
#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/host/Screen.h"
#include "platform/ui/EventSystem.h"
#include "state/GameData.h"

namespace fv {

using namespace SlushDecorationPage;

namespace {

// Centre of an active object on screen, or the middle of the screen.
Vec2 screenOf(const std::string& path) {
    GameObject* o = World::get().find(path);
    return o ? Driver::screenOf(*o) : Vec2{};
}

void hold(PlayContext& c, const std::string& path, double seconds) {
    Vec2 at = screenOf(path);
    c.d.press(at);
    c.d.runFor(seconds);
    c.d.release(at);
    c.d.step();
}

// A topping button that lies fully inside the strip's window.
void tapVisibleTopping(PlayContext& c) {
    GameObject* view = World::get().find(kStrip);
    if (!view) return;
    Rect r = view->transform().localRect();
    Affine m = view->transform().localToWorld();
    float left = m.apply({r.x, 0}).x, right = m.apply({r.x + r.w, 0}).x;
    std::vector<std::string> shown;
    for (int i = 1; i <= kToppingButtons; ++i) {
        std::string path = ToppingButton(i);
        GameObject* b = World::get().find(path);
        if (!b) continue;
        float x = b->transform().position().x, half = b->transform().size().x / 2 * WorldPerUiUnit(*b);
        if (x - half >= left && x + half <= right) shown.push_back(path);
    }
    if (shown.empty()) return;
    c.d.tap(shown[static_cast<size_t>(c.pick(static_cast<int>(shown.size())))]);
    c.d.runFor(c.between(0.3f, 0.6f));
}

// Taps somewhere on the slush top, chosen by the seed.
void tapSlush(PlayContext& c) {
    GameObject* area = World::get().find(kSlushTop);
    if (!area) return;
    Vec3 centre = area->transform().position();
    Vec2 size = area->transform().size() * WorldPerUiUnit(*area);
    Vec3 at{centre.x + c.between(-0.45f, 0.45f) * size.x, centre.y + c.between(-0.4f, 0.4f) * size.y, 0};
    c.d.tapAt(Driver::screenOfWorld(at));
    c.d.runFor(c.between(0.25f, 0.5f));
}

void placeSome(PlayContext& c, int count) {
    tapVisibleTopping(c);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && c.pick(3) == 0) tapVisibleTopping(c);
        tapSlush(c);
    }
}
}  // namespace

// Pages the strip, tops the slush with fruit and candy, then drops one straw
// beside the cup (it slides back) and puts another one in.
void PlaySlushDecoration(PlayContext& c) {
    hold(c, kStripNextPage, c.between(0.4f, 0.8f));
    c.d.runFor(1.0);
    placeSome(c, 3 + c.pick(2));
    // A touch on the background places nothing.
    // Up at the left, inside the view on every screen shape (half the height
    // is 5 world units; the width follows the screen).
    const float halfWidth = 5.0f * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    c.d.tapAt(Driver::screenOfWorld({-std::min(2.3f, 0.85f * halfWidth), 3.0f, 0}));
    c.d.runFor(0.3);
    c.d.tap(kCandyButton);
    c.d.runFor(1.6);
    hold(c, kStripPrevPage, c.between(0.2f, 0.5f));
    c.d.runFor(1.0);
    placeSome(c, 3 + c.pick(3));
    c.moment("topped");

    c.d.tap(kNext);
    if (GameData::FinishedSlushSprite && GameData::FinishedSlushSprite->texture && c.recordPicture)
        c.recordPicture("FinishedSlushSprite", *GameData::FinishedSlushSprite->texture);
    c.d.runFor(3.6);
    c.moment("lid-and-straws");

    int first = c.pick(4) + 1, second = (first % 4) + 1;
    Vec2 from = screenOf(Straw(first));
    Vec2 aside = from + Vec2{from.x < screenOf(kSlushTop).x ? -40.0f : 40.0f, -260};
    c.d.drag(from, aside, 0.6);
    c.d.runFor(0.8);
    // Next comes back once a straw is in; a straw that missed is dragged again.
    for (int tries = 0; tries < 3 && !World::get().find(kNext); ++tries) {
        Vec2 start = screenOf(Straw(second));
        // The finger stops over the cup and stays a moment, as the straw
        // trails a little behind it.
        Vec2 over = screenOf(kCupTarget);
        c.d.press(start);
        c.d.step();
        const int frames = std::max(1, static_cast<int>(c.between(0.8f, 1.2f) / c.d.frameTime()));
        for (int i = 1; i <= frames; ++i) {
            c.d.move(start + (over - start) * (static_cast<float>(i) / static_cast<float>(frames)));
            c.d.step();
        }
        c.d.runFor(c.between(0.3f, 0.5f));
        c.d.release(over);
        c.d.runFor(2.0);
    }
    c.moment("straw-in-cup");
    c.d.tap(kNext);
}

}  // namespace fv
