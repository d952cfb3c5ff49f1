/*
 * Finds the mixing scene on the main camera and its dishes by path, giving null for whichever is
 * missing.
 */
#include "autoplay/pages/MixSlushPage.h"

#include "platform/core/World.h"
#include "scenes/preparation/DishScript.h"
#include "scenes/preparation/MixSlushScene.h"

namespace fv::MixSlushPage {

MixSlushScene* Scene() {
    GameObject* cam = World::get().mainCamera();
    return cam ? cam->getComponent<MixSlushScene>() : nullptr;
}

static DishScript* dish(const char* path) {
    GameObject* o = World::get().find(path);
    return o ? o->getComponent<DishScript>() : nullptr;
}

DishScript* FruitDish() {
    return dish(kFruitDish);
}

DishScript* IceDish() {
    return dish(kIceDish);
}

// The flag is static, shared by both dishes, so one moving dish makes both count as busy.
bool DishesIdle() {
    return !DishScript::bAnimationActive;
}

}  // namespace fv::MixSlushPage
