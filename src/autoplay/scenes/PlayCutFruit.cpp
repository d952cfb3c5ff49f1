#include <cmath>

#include "autoplay/ScenePlayers.h"
#include "autoplay/pages/CutFruitPage.h"
#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "scenes/preparation/CutFruitScene.h"

namespace fv {

using namespace CutFruitPage;

namespace {

// One stroke: take the knife by its handle and pull it down until it cuts.
// A fast swipe shoots past the bottom at once; the knife trails behind and
// cuts on one of the small movements that follow.
void cutStroke(PlayContext& c, CutFruitScene& scene, bool fast) {
    Vec3 knife = scene.knife->transform().position();
    Vec3 grip = knife + Vec3{c.between(0.15f, 0.4f), c.between(0.9f, 1.4f), 0};
    int cut = scene.cutNo;
    auto cutDone = [&] { return scene.cutNo != cut || Leaving(); };
    c.d.press(c.d.screenOfWorld(grip));
    c.d.step();
    Vec3 p = grip;
    if (fast) {
        for (int i = 1; i <= 3; ++i) {
            p.y = grip.y - 1.3f * static_cast<float>(i);
            c.d.move(c.d.screenOfWorld(p));
            c.d.step();
        }
    } else {
        float speed = c.between(0.03f, 0.06f);  // world units per frame
        for (int i = 0; i < 120 && !cutDone(); ++i) {
            p.y -= speed;
            p.x += c.between(-0.02f, 0.02f);  // a child's hand is never quite straight
            c.d.move(c.d.screenOfWorld(p));
            c.d.step();
        }
    }
    for (int i = 0; i < 120 && !cutDone(); ++i) {
        p.x += (i % 2 ? 0.02f : -0.02f);
        c.d.move(c.d.screenOfWorld(p));
        c.d.step();
    }
    c.d.release(c.d.screenOfWorld(p));
    c.d.step();
}

}  // namespace

void PlayCutFruit(PlayContext& c) {
    CutFruitScene* scene = Scene();
    if (!scene || !scene->knife) return;
    int strokes = 0;
    int fastStroke = 1 + c.pick(2);  // the second or third stroke is a fast swipe
    while (!Leaving()) {
        bool ready = c.d.runUntil([] { return KnifeReady() || Leaving(); }, 20);
        if (!ready || Leaving()) break;
        c.d.runFor(c.between(0.05f, 0.3f));
        cutStroke(c, *scene, strokes == fastStroke);
        ++strokes;
        if (strokes == 1) {
            c.d.runFor(0.35);  // the first slice falls apart
            c.moment("cut");
        }
        if (strokes == StrokesInAll()) {
            c.d.runFor(0.35);
            c.moment("all-cut");
        }
    }
}

}  // namespace fv
