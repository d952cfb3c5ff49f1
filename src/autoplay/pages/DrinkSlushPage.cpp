/*
 * Finds the drinking scene on the main camera and tells its two pop-ups apart by MenuManager's one
 * active menu name, so they never both count as open.
 */
#include "autoplay/pages/DrinkSlushPage.h"

#include "platform/core/World.h"
#include "scenes/decoration/DrinkSlushScene.h"
#include "shell/MenuManager.h"

namespace fv::DrinkSlushPage {

DrinkSlushScene* Scene() {
    GameObject* cam = World::get().mainCamera();
    return cam ? cam->getComponent<DrinkSlushScene>() : nullptr;
}

bool MessageOpen() {
    return MenuManager::activeMenu == "PopUpMessage";
}

bool ReplyOpen() {
    return MenuManager::activeMenu == "PopUpReply";
}

}  // namespace fv::DrinkSlushPage
