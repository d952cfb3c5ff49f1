/*
 * Plays the mixing scene through simulated touches: one dish is lifted and let go, both are then
 * docked in a seeded order, and the crank is turned. Flags on the dishes, the scene and the handle
 * gate the stages, so a gesture starts once the last one has taken effect or its wait has timed
 * out. Each finger move is followed by a driver step, which lets the scene react before the next
 * position is worked out.
 */
#include <cmath>

#include "autoplay/ScenePlayers.h"
#include "autoplay/pages/MixSlushPage.h"
#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "scenes/preparation/BlenderHandle.h"
#include "scenes/preparation/DishScript.h"
#include "scenes/preparation/MixSlushScene.h"
#include "shell/LevelTransition.h"

namespace fv {

namespace {

bool leaving() {
    return LevelTransition::Instance && LevelTransition::Instance->bLoadScene;
}

// Carries a dish by its middle towards `to`, with a child's small wobbles,
// then lets go.
void carry(PlayContext& c, DishScript& dish, Vec3 to, bool stopWhenDocked) {
    Vec3 from = dish.transform().position();
    Vec3 p = from + Vec3{c.between(-0.15f, 0.15f), c.between(-0.1f, 0.1f), 0};
    c.d.press(c.d.screenOfWorld(p));
    c.d.step();
    int frames = static_cast<int>(c.between(45, 70));
    Vec3 start = p;
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        // The sine term lifts the path into an arc: nothing at the start, 0.3 units at t = 0.5,
        // and back to about zero at the end, so the finger still arrives at `to`.
        p = start + (to - start) * t + Vec3{0, 0.3f * std::sin(t * 3.14159f), 0};
        c.d.move(c.d.screenOfWorld(p));
        c.d.step();
        if (stopWhenDocked && dish.bIskoriscen) break;
    }
    // Hover over the jar until the dish docks (it trails the finger a little).
    for (int i = 0; stopWhenDocked && i < 90 && !dish.bIskoriscen; ++i) {
        // Alternate signs cancel every second frame, so the finger keeps moving without drifting
        // off the jar.
        p = p + Vec3{i % 2 ? 0.02f : -0.02f, 0, 0};
        c.d.move(c.d.screenOfWorld(p));
        c.d.step();
    }
    c.d.release(c.d.screenOfWorld(p));
    c.d.step();
}

// Turns the crank round by its knob, one way or back and forth.
void turnHandle(PlayContext& c, BlenderHandle& handle) {
    Vec3 pivot = handle.transform().position();
    float r = 0.68f;
    float a = handle.transform().rotation() * 3.14159f / 180.0f;
    // Angle 0 lies straight below the pivot and 90 degrees to its right; starting from the
    // handle's own rotation puts the press on the knob.
    auto at = [&](float ang) { return pivot + Vec3{r * std::sin(ang), -r * std::cos(ang), 0}; };
    c.d.press(c.d.screenOfWorld(at(a)));
    c.d.step();
    bool backAndForth = c.pick(3) == 0;
    float step = c.between(0.08f, 0.14f);  // radians per frame
    bool shown = false;
    for (int i = 0; i < 2400 && handle.enabled() && !leaving(); ++i) {
        // Back and forth flips direction every 40 frames: at 0.1 radians a frame, that is 4
        // radians each way.
        float dir = backAndForth && (i / 40) % 2 ? -1.0f : 1.0f;
        a += dir * step;
        c.d.move(c.d.screenOfWorld(at(a)));
        c.d.step();
        if (!shown && handle.mixingTime > 4) {
            shown = true;
            c.moment("mixing");
        }
    }
    c.d.release(c.d.screenOfWorld(at(a)));
    c.d.step();
}

}  // namespace

void PlayMixSlush(PlayContext& c) {
    MixSlushScene* scene = MixSlushPage::Scene();
    DishScript* dishes[2] = {MixSlushPage::FruitDish(), MixSlushPage::IceDish()};
    if (!scene || !dishes[0] || !dishes[1] || !scene->blenderHandle) return;
    int first = c.pick(2);
    DishScript* order[2] = {dishes[first], dishes[1 - first]};

    // One dish lifted and dropped far from the blender glides home again.
    carry(c, *order[0], order[0]->transform().position() + Vec3{c.between(-0.3f, 0.3f), 2.0f, 0}, false);
    c.d.runUntil([&] { return !order[0]->bMovingBack; }, 5);
    c.d.runFor(c.between(0.2f, 0.5f));

    for (int k = 0; k < 2; ++k) {
        DishScript& dish = *order[k];
        c.d.runUntil(MixSlushPage::DishesIdle, 10);
        carry(c, dish, dish.SnapPosition->transform().position(), true);
        if (k == 0) {
            c.d.runFor(1.6);
            c.moment("tipped");
        }
        // Each dish sets its own flag, so the wait must follow whichever dish the seed put at this
        // place in the order.
        c.d.runUntil([&] { return dish.dishNo() == 0 ? scene->bFruitDishUsed : scene->bIceDishUsed; }, 10);
    }
    // turnHandle's loop ends at once on a disabled handle, so it has to be enabled first.
    c.d.runUntil([&] { return scene->blenderHandle->enabled(); }, 10);
    c.d.runFor(0.3);
    c.moment("full");
    c.d.runFor(c.between(0.2f, 0.6f));
    turnHandle(c, *scene->blenderHandle);
    c.d.runUntil(leaving, 10);
}

}  // namespace fv
