#include <cmath>

#include "autoplay/ScenePlayers.h"
#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "scenes/preparation/CutFruitScene.h"
#include "scenes/preparation/Knife.h"
#include "shell/LevelTransition.h"

namespace fv {

namespace {

bool leaving() {
    return LevelTransition::Instance && LevelTransition::Instance->bLoadScene;
}

// One stroke: take the knife by its handle and pull it down until it cuts.
// A fast swipe shoots past the bottom at once; the knife trails behind and
// cuts on one of the small movements that follow.
void cutStroke(PlayContext& c, CutFruitScene& scene, bool fast) {
    Vec3 knife = scene.knife->transform().position();
    Vec3 grip = knife + Vec3{c.between(0.15f, 0.4f), c.between(0.9f, 1.4f), 0};
    int cut = scene.cutNo;
    auto cutDone = [&] { return scene.cutNo != cut || leaving(); };
    c.d.press(c.d.screenOfWorld(grip));
    c.d.Step();
    Vec3 p = grip;
    if (fast) {
        for (int i = 1; i <= 3; ++i) {
            p.y = grip.y - 1.3f * static_cast<float>(i);
            c.d.move(c.d.screenOfWorld(p));
            c.d.Step();
        }
    } else {
        float speed = c.between(0.03f, 0.06f);  // world units per frame
        for (int i = 0; i < 120 && !cutDone(); ++i) {
            p.y -= speed;
            p.x += c.between(-0.02f, 0.02f);  // a child's hand is never quite straight
            c.d.move(c.d.screenOfWorld(p));
            c.d.Step();
        }
    }
    for (int i = 0; i < 120 && !cutDone(); ++i) {
        p.x += (i % 2 ? 0.02f : -0.02f);
        c.d.move(c.d.screenOfWorld(p));
        c.d.Step();
    }
    c.d.release(c.d.screenOfWorld(p));
    c.d.Step();
}

}  // namespace

void PlayCutFruit(PlayContext& c) {
    GameObject* cam = World::get().mainCamera();
    CutFruitScene* scene = cam ? cam->getComponent<CutFruitScene>() : nullptr;
    if (!scene || !scene->knife) return;
    int strokes = 0;
    int fastStroke = 1 + c.pick(2);  // the second or third stroke is a fast swipe
    while (!leaving()) {
        bool ready = c.d.runUntil([&] { return (Knife::bEnableDrag && scene->bMoveKnife) || leaving(); }, 20);
        if (!ready || leaving()) break;
        c.d.runFor(c.between(0.05f, 0.3f));
        cutStroke(c, *scene, strokes == fastStroke);
        ++strokes;
        if (strokes == 1) {
            c.d.runFor(0.35);  // the first slice falls apart
            c.moment("cut");
        }
        if (strokes == scene->maxCuts * CutFruitScene::maxFruits[static_cast<size_t>(scene->selectedFruit)]) {
            c.d.runFor(0.35);
            c.moment("all-cut");
        }
    }
}

}  // namespace fv
