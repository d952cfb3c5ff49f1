#include "shell/Menu.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void Menu::Awake() {
    _animtor = gameObject().GetComponent<Animator>();
    gameObject().transform().setOffsetsZero();
}

void Menu::Start() {
    if (GameObject* b = World::Get().Find("Canvas/BlockAll")) BlockAll = b->GetComponent<CanvasGroup>();
}

void Menu::setLayer(bool on) {
    if (!BlockAll || !GameObject::IsAlive(&BlockAll->gameObject())) {
        GameObject* b = World::Get().Find("Canvas/BlockAll");
        if (!b) b = World::Get().Find("BlockAll");
        BlockAll = b ? b->GetComponent<CanvasGroup>() : nullptr;
    }
    if (BlockAll) BlockAll->blocksRaycasts = on;
}

void Menu::OpenMenu() {
    if (_animtor) {
        _animtor->SetTrigger("tOpen");
        _animtor->ResetTrigger("tClose");
    }
    setLayer(true);
}

void Menu::CloseMenu() {
    if (_animtor) {
        _animtor->SetTrigger("tClose");
        _animtor->ResetTrigger("tOpen");
    }
    setLayer(true);
}

void Menu::MenuOpened() {
    setLayer(false);
}

void Menu::MenuClosed() {
    setLayer(false);
    gameObject().SetActive(false);
}

void Menu::ResetObject() {
    gameObject().SetActive(false);
}

void Menu::DisableObject(const std::string& name) {
    if (GameObject* o = World::Get().Find(name)) o->SetActive(false);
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
