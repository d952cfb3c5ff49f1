#include "shell/Menu.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "shell/BlockClicks.h"

namespace fv {

void Menu::Awake() {
    _animtor = gameObject().getComponent<Animator>();
    gameObject().transform().setOffsetsZero();
}

void Menu::Start() {
    if (GameObject* b = World::get().find("Canvas/BlockAll")) BlockAll = b->getComponent<CanvasGroup>();
}

void Menu::setLayer(bool on) {
    if (!BlockAll) {
        GameObject* b = World::get().find("Canvas/BlockAll");
        if (!b) b = World::get().find("BlockAll");
        BlockAll = b ? b->getComponent<CanvasGroup>() : nullptr;
    }
    holding_ = on;
    // Through the scene's click blocker when it owns this layer, so the end
    // of the animation leaves a block the scene has set in place.
    if (BlockClicks* b = BlockClicks::Instance; b && BlockAll && b->BlockAll == BlockAll)
        b->HoldForPopUp(on);
    else if (BlockAll)
        BlockAll->blocksRaycasts = on;
}

void Menu::OnDisable() {
    // Hidden mid-animation (its events will not come): the hold ends here.
    if (holding_) setLayer(false);
}

void Menu::OpenMenu() {
    if (_animtor) {
        _animtor->setTrigger("tOpen");
        _animtor->resetTrigger("tClose");
    }
    setLayer(true);
}

void Menu::CloseMenu() {
    if (_animtor) {
        _animtor->setTrigger("tClose");
        _animtor->resetTrigger("tOpen");
    }
    setLayer(true);
}

void Menu::MenuOpened() {
    setLayer(false);
}

void Menu::MenuClosed() {
    setLayer(false);
    gameObject().setActive(false);
}

void Menu::ResetObject() {
    gameObject().setActive(false);
}

void Menu::DisableObject(const std::string& name) {
    if (GameObject* o = World::get().find(name)) o->setActive(false);
}

void Menu::Describe(ComponentInfo<Menu>& info) {
    info.handler("OpenMenu", &Menu::OpenMenu)
        .handler("CloseMenu", &Menu::CloseMenu)
        .handler("MenuOpened", &Menu::MenuOpened)
        .handler("MenuClosed", &Menu::MenuClosed)
        .handler("ResetObject", &Menu::ResetObject)
        .handler("DisableObject", &Menu::DisableObject);
}

}  // namespace fv
