/*
 * Reads the cutting scene's progress from the component on the main camera, the knife's shared
 * drag flag and the level transition.
 */
#include "autoplay/pages/CutFruitPage.h"

#include "platform/core/World.h"
#include "scenes/preparation/CutFruitScene.h"
#include "scenes/preparation/Knife.h"
#include "shell/LevelTransition.h"

namespace fv::CutFruitPage {

CutFruitScene* Scene() {
    GameObject* cam = World::get().mainCamera();
    return cam ? cam->getComponent<CutFruitScene>() : nullptr;
}

bool KnifeReady() {
    CutFruitScene* s = Scene();
    return s && Knife::bEnableDrag && s->bMoveKnife;
}

int StrokesInAll() {
    CutFruitScene* s = Scene();
    // Cuts per fruit times the number of fruits: 4 cuts on 3 fruits make 12. Without the scene it
    // is 0.
    return s ? s->maxCuts * CutFruitScene::maxFruits[static_cast<size_t>(s->selectedFruit)] : 0;
}

bool Leaving() {
    return LevelTransition::Instance && LevelTransition::Instance->bLoadScene;
}

}  // namespace fv::CutFruitPage
