/*
 * Fills the topping buttons with one of two picture lists, passes the pressed button's picture to
 * the scene and scrolls the strip. The arrow handlers only set flags and inertia; Update then
 * reads the viewport's position, moves it through Scroll and writes it back. Start finds the scene
 * on the main camera and has MenuChanged work out the speed that the arrows and the glide use.
 */
#include "scenes/decoration/SelectDecorationMenu.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"
#include "scenes/decoration/SlushDecorationScene.h"
#include "shell/ArrowScroll.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"

namespace fv {

void SelectDecorationMenu::Start() {
    if (GameObject* cam = World::get().mainCamera())
        slushDecorationScene = cam->getComponent<SlushDecorationScene>();
    MenuChanged();
}

// Needs calling again when the strip or its view changes width, as speed depends on both.
void SelectDecorationMenu::MenuChanged() {
    if (!viewport || !content) return;
    GameObject* view = viewport->viewportObject();
    float w = content->transform().size().x;
    float v = view ? view->transform().size().x : 0;
    // The strip travels about 35 % of its own width per second, whatever its length.
    speed = 0.35f * w / (w - v + 1);
}

// Kind 1 means candies and any other number fruits. Buttons beyond the end of the list keep their
// former picture.
void SelectDecorationMenu::ShowMenu(int menuNo) {
    const std::vector<const Sprite*>& pictures = menuNo == 1 ? candies : fruits;
    for (size_t i = 0; i < btnImage.size(); ++i)
        if (btnImage[i] && i < pictures.size()) btnImage[i]->sprite = pictures[i];
    if (animMenu) animMenu->play("ShowMenu");
}

void SelectDecorationMenu::HideMenu() {
    if (animMenu) animMenu->play("HideMenu");
}

// The pictures are swapped a second after the hiding starts, so the old kind stays on the buttons
// meanwhile.
Routine SelectDecorationMenu::ChangeMenu(int menuNo) {
    HideMenu();
    co_await Wait(1.0);
    ShowMenu(menuNo);
}

// The topping of button n is the picture it shows: while the strip is still
// swapping kinds it shows the old kind, and the child gets what they pressed.
const Sprite* SelectDecorationMenu::toppingOf(int btnNo) const {
    // Buttons count from 1, the lists from 0.
    if (btnNo < 1) return nullptr;
    const size_t i = static_cast<size_t>(btnNo - 1);
    if (i < btnImage.size() && btnImage[i] && btnImage[i]->sprite) return btnImage[i]->sprite;
    // Reached when the button has no picture of its own. The scene must be set here;
    // MenuButtonClick checks that before calling.
    const std::vector<const Sprite*>& pictures = slushDecorationScene->activeMenu == 1 ? candies : fruits;
    return i < pictures.size() ? pictures[i] : nullptr;
}

void SelectDecorationMenu::MenuButtonClick(int btnNo) {
    if (slushDecorationScene)
        if (const Sprite* topping = toppingOf(btnNo)) slushDecorationScene->SetCreateDecoration(topping);
    playSound(&SoundManager::ButtonClick2);
    // Stopped before the next hint is shown, or it would stop that one too. The second hint
    // follows the first press only.
    stopTutorial();
    if (!bTutorialOver) showTutorial(1);
    bTutorialOver = true;
}

// The latest arrow wins, and clearing the inertia keeps an earlier glide from adding to the held
// movement.
void SelectDecorationMenu::ButtonPrevDown() {
    playSound(&SoundManager::ButtonClick2);
    bNext = false;
    bPrev = true;
    inertia = 0;
}

void SelectDecorationMenu::ButtonPrevUp() {
    bNext = bPrev = false;
    // The glide starts at the held speed, negative for leftwards, so letting go causes no jolt.
    inertia = -speed;
}

void SelectDecorationMenu::ButtonNextDown() {
    playSound(&SoundManager::ButtonClick2);
    bPrev = false;
    bNext = true;
    inertia = 0;
}

void SelectDecorationMenu::ButtonNextUp() {
    bNext = bPrev = false;
    inertia = speed;
}

float SelectDecorationMenu::Scroll(float p, float dt) {
    ArrowScroll(p, inertia, bPrev, bNext, speed, dt);
    // The strip stops at its ends; a glide that got there keeps its inertia.
    return std::clamp(p, 0.0f, 1.0f);
}

void SelectDecorationMenu::Update() {
    if (!viewport) return;
    // Read afresh each frame, so a move made by other means is carried on from, and an unchanged
    // position is not written back.
    float p = viewport->horizontalNormalizedPosition();
    float next = Scroll(p, Time::deltaTime());
    if (next != p) viewport->setHorizontalNormalizedPosition(next);
}

// speed is listed, but MenuChanged replaces its value at Start when viewport and content are both
// set.
void SelectDecorationMenu::Describe(ComponentInfo<SelectDecorationMenu>& info) {
    info.field("viewport", &SelectDecorationMenu::viewport)
        .field("content", &SelectDecorationMenu::content)
        .field("btnImage", &SelectDecorationMenu::btnImage)
        .field("fruits", &SelectDecorationMenu::fruits)
        .field("candies", &SelectDecorationMenu::candies)
        .field("buttonNativeAd", &SelectDecorationMenu::buttonNativeAd)
        .field("animMenu", &SelectDecorationMenu::animMenu)
        .field("speed", &SelectDecorationMenu::speed)
        .field("inertia", &SelectDecorationMenu::inertia)
        .handler("ShowMenu", &SelectDecorationMenu::ShowMenu)
        .handler("HideMenu", &SelectDecorationMenu::HideMenu)
        .routine("ChangeMenu", &SelectDecorationMenu::ChangeMenu)
        .handler("MenuButtonClick", &SelectDecorationMenu::MenuButtonClick)
        .handler("ButtonPrevDown", &SelectDecorationMenu::ButtonPrevDown)
        .handler("ButtonPrevUp", &SelectDecorationMenu::ButtonPrevUp)
        .handler("ButtonNextDown", &SelectDecorationMenu::ButtonNextDown)
        .handler("ButtonNextUp", &SelectDecorationMenu::ButtonNextUp)
        .handler("MenuChanged", &SelectDecorationMenu::MenuChanged);
}

}  // namespace fv
