#include <algorithm>
#include <vector>

#include "autoplay/ScenePlayers.h"
#include "autoplay/pages/SelectFlavorPage.h"
#include "platform/anim/Animator.h"
#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "platform/host/Screen.h"
#include "platform/ui/UI.h"
#include "scenes/preparation/FillCup.h"
#include "scenes/preparation/SlushyFlavorsSlider.h"
#include "state/GameData.h"

namespace fv {

namespace {

using namespace SelectFlavorPage;

bool waitForRest(PlayContext& c) {
    return c.d.runUntil([] { return !Here() || Idle(); }, 10);
}

Vec2 rowPoint(PlayContext& c) {
    // A spot on the glass of the middle container, away from its handle.
    return RowCentre() + Vec2{c.between(-60, 60), c.between(-140, -40)} * PixelsPerUnit();
}

// A quick swipe: the row coasts on and snaps wherever it slows down.
void fling(PlayContext& c) {
    Vec2 from = rowPoint(c);
    float dir = c.pick(2) ? 1.0f : -1.0f;
    float span = c.between(300, 520) * PixelsPerUnit();
    c.d.drag(from, from + Vec2{dir * span, c.between(-20, 20)}, c.between(0.12f, 0.2f));
    waitForRest(c);
}

// A slow drag that lets go once the finger is still, so the row stops on
// container `target`.
void scrollTo(PlayContext& c, int target) {
    SlushyFlavorsSlider* r = Row();
    if (!r || r->selectedFlavor == target) return;
    float shift = static_cast<float>(target - r->selectedFlavor) * ContainerSpacing() + c.between(-50, 50);
    Vec2 from = rowPoint(c), to = from - Vec2{shift * PixelsPerUnit(), 0};
    c.d.press(from);
    c.d.step();
    int frames = std::max(10, static_cast<int>(std::abs(shift) / 400 * 60));
    for (int i = 1; i <= frames; ++i) {
        c.d.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        c.d.step();
    }
    c.d.runFor(0.35);  // hold still: the row's speed falls to nothing
    c.d.release(to);
    c.d.step();
    waitForRest(c);
}

Vec2 handlePoint(PlayContext& c) {
    SlushyFlavorsSlider* r = Row();
    Vec2 p = r && r->activeHandle ? Driver::screenOf(r->activeHandle->gameObject()) : Vec2{};
    return p + Vec2{c.between(-25, 25), c.between(-10, 10)} * PixelsPerUnit();
}

// Holds the handle until the cup is full, the container runs dry, or
// `seconds` have passed; keeps a picture once slush layers show in the cup.
void pour(PlayContext& c, double seconds, bool showPouring) {
    c.d.press(handlePoint(c));
    c.d.step();
    bool shown = !showPouring;
    c.d.runUntil(
        [&] {
            FillCup* f = Cup();
            if (!f || !Here()) return true;
            if (!shown && f->fillQuantity > f->maxFillQuantity / 3) {
                shown = true;
                c.moment("pouring");
            }
            return f->fillQuantity >= f->maxFillQuantity || !f->bAddSlushy;
        },
        seconds);
    c.d.release(handlePoint(c));
    c.d.step();
}

std::vector<int> containers(bool empty) {
    std::vector<int> out;
    for (int i = 1; i <= 10; ++i)
        if ((GameData::FlavorsContainersList[static_cast<size_t>(i - 1)] == 0) == empty) out.push_back(i);
    return out;
}

// Presses an empty container's handle: the scene leaves to make new slush.
void goMakeSlush(PlayContext& c, const std::vector<int>& empty) {
    scrollTo(c, empty[static_cast<size_t>(c.pick(static_cast<int>(empty.size())))]);
    c.d.tapAt(handlePoint(c));
}

void pourUntilFull(PlayContext& c) {
    pour(c, 30, true);
    FillCup* f = Cup();
    if (f && f->fillQuantity >= f->maxFillQuantity) {
        c.d.runFor(0.6);
        c.moment("full");
        if (GameData::SlushImage) c.recordPicture("SlushImage", *GameData::SlushImage);
    }
}

}  // namespace

void WatchSelectFlavorOpening(PlayContext& c) {
    if (!GameData::bFillFlavor) return;
    // Half-way through the refill: the new slush is rising in the container.
    c.d.runUntil(
        [] {
            SlushyFlavorsSlider* r = Row();
            GameObject* o = r ? r->Container(GameData::selectedFlavor) : nullptr;
            auto a = o ? o->getComponent<Animator>() : nullptr;
            return !Here() || (a && a->enabled() && a->isInState("OpenCover") && a->stateTime() >= 1.7f);
        },
        15);
    c.moment("refill");
}

void PlaySelectFlavor(PlayContext& c) {
    waitForRest(c);
    // Pressing an empty container chose a flavour for this drink: the new slush is back.
    bool cameBack = GameData::selectedFlavor >= 1;
    std::vector<int> empty = containers(true), full = containers(false);
    if (!cameBack && c.drink == 1 && !empty.empty()) {
        // First drink: swipe the row about, then make slush for whatever stands in the middle.
        fling(c);
        c.moment("scrolled");
        SlushyFlavorsSlider* r = Row();
        if (r && GameData::FlavorsContainersList[static_cast<size_t>(r->selectedFlavor - 1)] > 0)
            scrollTo(c, empty.front());
        c.d.tapAt(handlePoint(c));
        return;
    }
    if (!cameBack && !empty.empty() && !full.empty()) {
        // Later drinks: part of a cup from a flavour there is, then a new flavour on top.
        scrollTo(c, full[static_cast<size_t>(c.pick(static_cast<int>(full.size())))]);
        c.moment("scrolled");
        pour(c, c.between(2.5f, 4.0f), false);
        if (!Here() || (Cup() && Cup()->fillQuantity >= Cup()->maxFillQuantity)) return;
        c.d.runFor(0.4);
        goMakeSlush(c, containers(true));
        return;
    }
    // After the refill, or when every container has slush: pour until the cup is full,
    // moving on to another container whenever one runs dry.
    for (int tries = 0; tries < 12 && Here(); ++tries) {
        pourUntilFull(c);
        if (!Here() || !Cup() || Cup()->fillQuantity >= Cup()->maxFillQuantity) return;
        std::vector<int> left = containers(false);
        if (left.empty()) {
            goMakeSlush(c, containers(true));
            return;
        }
        if (std::find(left.begin(), left.end(), Row()->selectedFlavor) == left.end())
            scrollTo(c, left.front());
    }
}

}  // namespace fv
