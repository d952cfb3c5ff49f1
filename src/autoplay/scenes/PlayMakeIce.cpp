#include <vector>

#include "autoplay/ScenePlayers.h"
#include "autoplay/pages/MakeIcePage.h"
#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "platform/host/Screen.h"
#include "platform/ui/EventSystem.h"
#include "scenes/preparation/DragItem.h"

namespace fv {

namespace {

GameObject* find(const std::string& path) {
    return World::get().find(path);
}

// Presses at `from`, nudges the finger just past the drag threshold (where
// the tool takes hold of it), moves on so that the tool travels by `to` -
// `from`, holds still while the carried tool catches up, and lifts.
void carry(PlayContext& c, Vec2 from, Vec2 to, double seconds, double hold) {
    c.d.press(from);
    c.d.step();
    Vec2 begin = from + Vec2{0, EventSystem::get().pixelDragThreshold + 4};
    c.d.move(begin);
    c.d.step();
    Vec2 end = begin + (to - from);
    int frames = std::max(1, static_cast<int>(seconds / c.d.frameTime()));
    for (int i = 1; i <= frames; ++i) {
        c.d.move(begin + (end - begin) * (static_cast<float>(i) / static_cast<float>(frames)));
        c.d.step();
    }
    c.d.runFor(hold);
    c.d.release(end);
    c.d.step();
}

}  // namespace

using namespace MakeIcePage;

// Browses the moulds with an arrow, taps one, pours water into every cavity
// (after one drop far away that glides back) and carries the mould into the
// freezer, then watches the water freeze.
void PlayMakeIce(PlayContext& c) {
    c.d.runUntil(Ready, 20);
    c.d.runFor(c.between(0.2f, 0.6f));

    // An arrow, held a moment; the row coasts on after the release.
    GameObject* arrow = find(c.pick(2) ? kScrollNext : kScrollPrev);
    if (arrow) {
        Vec2 at = Driver::screenOf(*arrow);
        c.d.press(at);
        c.d.runFor(c.between(0.2f, 1.5f));
        c.d.release(at);
        c.d.runFor(1.5);
    }

    // One of the moulds that can be seen in the row.
    std::vector<GameObject*> visible;
    if (GameObject* content = find(kRowContent))
        for (auto& entry : content->children()) {
            GameObject* picture = entry->find("Mold");
            if (!picture) continue;
            Vec2 at = Driver::screenOf(*picture);
            if (at.x > Screen::width() * 0.2f && at.x < Screen::width() * 0.8f) visible.push_back(picture);
        }
    if (visible.empty()) return;
    c.d.tapAt(Driver::screenOf(*visible[static_cast<size_t>(c.pick(static_cast<int>(visible.size())))]));
    c.d.runUntil(MoldChosen, 20);
    c.moment("mold-chosen");

    GameObject* mold = find(kMoldAtWork);
    DragItem* pitcher = Pitcher();
    if (!mold || !pitcher) return;
    auto grip = [&] { return Driver::screenOf(*pitcher->gameObject().find("PitcherImage")); };
    auto spout = [&] { return Driver::screenOfWorld(pitcher->TestPoint->transform().position()); };

    // A drop far from the mould: the pitcher glides back to where it was.
    Vec2 from = grip();
    carry(c, from, {Screen::width() * c.between(0.15f, 0.3f), Screen::height() * 0.25f}, 0.5, 0.3);
    c.d.runUntil(PitcherIdle, 5);

    bool first = true;
    for (auto& cavity : mold->children()) {
        Vec2 offset = grip() - spout();
        Vec2 over = Driver::screenOfWorld(cavity->transform().position());
        Vec2 jitter{c.between(-8, 8), c.between(-8, 8)};
        carry(c, grip(), over + offset + jitter, c.between(0.5f, 0.8f), 0.7);
        if (first) {
            c.d.runFor(1.2);
            c.moment("pouring");
            first = false;
        }
        c.d.runUntil(PitcherIdle, 8);
        if (DragItem::OneItemEnabledNo != 1) break;
    }
    c.moment("water-poured");

    // The freezer comes in; then the mould goes into it.
    c.d.runUntil([&] { return MoldReadyForFreezer(*mold); }, 10);
    c.d.runFor(c.between(0.2f, 0.5f));
    GameObject* shelf = find(kFreezerShelf);
    if (!shelf) return;
    carry(c, Driver::screenOf(*mold), Driver::screenOfWorld(shelf->transform().position()), 0.8, 0.6);
    c.d.runFor(1.0);
    c.moment("in-freezer");
    // The door opens 5 s after it shut and the mould comes out, large.
    c.d.runUntil(MoldOut, 10);
    c.d.runFor(0.3);
    c.moment("frozen");
}

}  // namespace fv
