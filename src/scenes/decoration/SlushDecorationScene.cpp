/*
 * Runs the topping step, from the cup's entrance to the change to drinking. Start hands over to a
 * timed coroutine that lays the poured slush into the cup and blocks clicks until the cup has
 * arrived; after that Update turns fresh touches into toppings while placing is armed. Two presses
 * of Next drive the rest: the first runs ShowStarws, the second, with a straw in the cup, runs
 * LevelCompleted. The phases share activeMenu, bEnableCreateDec and bStraw, and what the next
 * scene needs travels in GameData.
 */
#include "scenes/decoration/SlushDecorationScene.h"

#include <cstdio>

#include "pictures/CaptureImage.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/host/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "scenes/decoration/SelectDecorationMenu.h"
#include "scenes/decoration/SlushShape.h"
#include "scenes/decoration/Straw.h"
#include "shell/EscapeButtonManager.h"
#include "shell/HomeConfirmation.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

// Name of the object whose collider takes toppings. Update compares the touched object with it and
// ShowStarws looks it up under the cup, so the object in the scene must carry exactly this name.
static const char* kPlaceArea = "CupCollider2D";

static void showSlush(RawImage* target, const std::shared_ptr<Texture2D>& slush) {
    if (!target || !slush) return;  // the scene's own slush stays
    target->runtimeTexture = slush;
    target->color = Color::white();
}

// The poured slush with its dome, or none when nothing was poured (a scene
// opened on its own) or the outline cannot be read.
std::shared_ptr<Texture2D> SlushDecorationScene::pouredSlush() const {
    if (!GameData::SlushImage) return nullptr;
    // With no outline set, or one that fails to load, the picture is shown as it was poured,
    // without the dome, so the cup is not left without its slush.
    if (!slushShape) return GameData::SlushImage;
    std::shared_ptr<Texture2D> outline;
    std::string error;
    if (!LoadPngFile(slushShape->file, outline, error)) {
        Log::write("Slush outline: " + error);
        return GameData::SlushImage;
    }
    // Fit builds a new texture of the outline's size and leaves the picture in GameData as it was.
    return SlushShape::Fit(*GameData::SlushImage, *outline, slushRimRow, slushBottomRow);
}

void SlushDecorationScene::Start() {
    StartCoroutine(StartScene(), "StartScene");
}

Routine SlushDecorationScene::StartScene() {
    // The image receives a bare pointer, so GameData has to go on owning the cup sprite for as
    // long as this image shows it.
    if (CupImage && GameData::FinishedCupSprite) CupImage->sprite = GameData::FinishedCupSprite.get();
    std::shared_ptr<Texture2D> slush = pouredSlush();
    showSlush(SlushImage, slush);
    showSlush(SlushImageCapture, slush);
    // Blocked from the first frame, not only once the curtain is open: a Next
    // pressed while the cup is still coming in would bring the straws under the intro.
    blockAll(true);
    showScene();
    co_await Wait(1.1);
    if (decorationsMenu) decorationsMenu->ShowMenu(activeMenu);
    if (animCup) animCup->play("ShowCup2");
    co_await Wait(1.5);
    // Input opens 2.6 s after showScene: 1.1 s before the menu and cup start, then 1.5 s for the
    // cup to come in.
    blockAll(false);
    showTutorial(0);
    // The handler is given by name, so the string must match the one registered in Describe.
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
}

void SlushDecorationScene::Update() {
    // Toppings count from 0: with a limit of 50 the last one is dec49, and at decCounter 50
    // further touches do nothing. An open pop-up also holds placing back, since this reads the raw
    // input and not a UI event.
    if (!bEnableCreateDec || decCounter >= decorationMaxCount || !MenuManager::activeMenu.empty()) return;
    if (!Input::getMouseButtonDown()) return;
    Vec3 p = EventSystem::screenToWorld(Input::mousePosition());
    Collider2D* hit = Physics2D::overlapPoint(p.xy());
    if (!hit || hit->gameObject().name != kPlaceArea) return;
    placeDecoration({p.x, p.y, 0});
}

// Builds one topping as a square UI image under the holder. It is called twice per touch, for the
// visible cup and for the capture copy, with the same name and size.
static GameObject* makeDecoration(const std::string& name, GameObject* holder, Vec3 at, float size,
                                  const Sprite* picture) {
    GameObject* dec = World::get().createObject(name, holder);
    // The layer is taken from the holder, so each of the two copies lands on the layer of its own
    // parent.
    dec->layer = holder->layer;
    Transform& t = dec->transform();
    t.makeRect();
    t.setSizeDelta({size, size});
    t.setPosition(at);
    // The world position goes in first and only then is the local depth flattened: this keeps x
    // and y under the finger while the topping lies in the holder's plane, whatever the holder's
    // own depth.
    Vec3 local = t.localPosition();
    t.setLocalPosition({local.x, local.y, 0});
    Image* img = dec->addComponent<Image>();
    img->sprite = picture;
    img->preserveAspect = true;
    // A topping must not catch UI presses meant for what lies beneath it.
    img->raycastTarget = false;
    return dec;
}

void SlushDecorationScene::placeDecoration(Vec3 at) {
    // Both holders are required, so a topping cannot appear in the cup and be missing from the
    // picture taken of it.
    if (!decorationsHolder || !decorationsHolderCapture) return;
    char name[8];
    // "dec" and two digits with the closing zero take 6 of the 8 bytes; counter 7 gives dec07. The
    // buffer holds up to four digits, which matters if decorationMaxCount is raised a lot.
    std::snprintf(name, sizeof name, "dec%02d", decCounter);
    makeDecoration(name, decorationsHolder, at, decorationSize, sNewDecoration);
    // Moves the touch from the visible holder's frame to the capture holder's. With the holders at
    // x 0 and x 20, a touch at x 1.5 puts the copy at x 21.5.
    Vec3 shift = decorationsHolderCapture->transform().position() - decorationsHolder->transform().position();
    makeDecoration(name, decorationsHolderCapture, at + shift, decorationSize, sNewDecoration);
    ++decCounter;
    stopTutorial();
    restartSound(&SoundManager::Decoration);
}

void SlushDecorationScene::SetCreateDecoration(const Sprite* decoration) {
    sNewDecoration = decoration;
    // Placing stays armed after a topping lands, so one choice serves many touches; showKind and
    // ShowStarws disarm it.
    bEnableCreateDec = true;
}

void SlushDecorationScene::showKind(int menuNo) {
    clickSound();
    // Disarmed ahead of the check below, so pressing the button of the kind already on show also
    // ends placing until a topping is chosen again.
    bEnableCreateDec = false;
    // For fruit (0) the other kind is 1, so the swap goes on only when candy is on show. The -1
    // set by ShowStarws equals neither kind and stops both buttons.
    const int otherKind = menuNo == 0 ? 1 : 0;
    if (activeMenu != otherKind) return;  // that kind is on show already, or the straws are out
    if (decorationsMenu) {
        // A swap still under way would show the other kind's pictures after this one.
        decorationsMenu->StopCoroutine("ChangeMenu");
        // The swap runs on the menu component and not on this scene, which is why the stop above
        // is also asked of the menu.
        decorationsMenu->StartCoroutine(decorationsMenu->ChangeMenu(menuNo), "ChangeMenu");
    }
    activeMenu = menuNo;
    stopTutorial();
}

void SlushDecorationScene::ButtonDecorateFruit() {
    showKind(0);
}

void SlushDecorationScene::ButtonDecorateCandy() {
    showKind(1);
}

void SlushDecorationScene::ButtonNextClicked() {
    clickSound();
    if (!bStraw) {
        stopTutorial();
        blockAll(true);
        // Set at once and not cleared again here, so every later press takes the second branch,
        // which waits for a straw in the cup.
        bStraw = true;
        if (CaptureImage::Instance) CaptureImage::Instance->ScreenshotSlush();  // the toppings so far
        StartCoroutine(ShowStarws(), "ShowStarws");
    } else if (straw && straw->bStarwInCup && !IsCoroutineRunning("LevelCompleted")) {
        blockAll(true);
        StartCoroutine(LevelCompleted(), "LevelCompleted");
    }
}

Routine SlushDecorationScene::ShowStarws() {
    // From here showKind returns early for both kinds, so the menu being hidden cannot be brought
    // back.
    activeMenu = -1;
    bEnableCreateDec = false;
    if (decorationsMenu) decorationsMenu->HideMenu();
    if (animBottomMenu) animBottomMenu->setEnabled(true);
    co_await EndOfFrame();

    if (animBottomMenu) animBottomMenu->play("Hide");
    // Next stays hidden until the first straw is in: Straw::SnapToTarget switches it on again.
    if (straw && straw->ButtonNext) straw->ButtonNext->setActive(false);
    if (animCup) {
        animCup->play("CupClose");
        if (GameObject* area = animCup->gameObject().find(kPlaceArea)) area->setActive(false);
    }
    co_await Wait(1.0);

    // The live toppings give way to the finished picture of them.
    if (GameData::FinishedSlushSprite && SlushImage) {
        SlushImage->runtimeTexture = GameData::FinishedSlushSprite->texture;
        SlushImage->color = Color::white();
        // Hidden only when there is a finished picture to replace them; without one the live
        // toppings stay visible.
        if (decorationsHolder) decorationsHolder->setActive(false);
        if (decorationsHolderCapture && decorationsHolderCapture->parent())
            decorationsHolderCapture->parent()->setActive(false);
    }
    co_await Wait(1.0);

    if (animStrawCup) {
        animStrawCup->gameObject().setActive(true);
        animStrawCup->play("Show");
    }
    co_await Wait(1.0);

    blockAll(false);
    if (straw) {
        // The straw needs both switches: enabling the component lets its Update run, and bEnabled
        // passes the check at the top of that Update. LevelCompleted later clears only bEnabled.
        straw->setEnabled(true);
        straw->bEnabled = true;
    }
    showTutorial(2);
    // Switched off last, about three seconds after Hide began, so the animation is not cut short.
    if (animBottomMenu) animBottomMenu->gameObject().setActive(false);
}

Routine SlushDecorationScene::LevelCompleted() {
    HomeConfirmation::SceneLeaving(*this, PopupAreYouSure, false);
    blockAll(true);
    // The straw reads the finger itself, past the click blocker: the one in the cup stays.
    if (straw) straw->bEnabled = false;
    if (animStrawCup) animStrawCup->play("Hide");
    co_await Wait(0.8);
    if (animCup) animCup->play("CupFinishDecorating");
    co_await Wait(1.0);
    if (psLevelCompleted) {
        psLevelCompleted->gameObject().setActive(true);
        psLevelCompleted->play();
    }
    playSound(&SoundManager::ActionCompleted);
    co_await Wait(2.0);
    // The cup straw's place and size are stored before loadNext, as this scene's objects hold them
    // until then. The index of the straw was already stored when it snapped in.
    if (straw && straw->strawCup) {
        Transform& cupStraw = straw->strawCup->transform();
        GameData::strawImgPos = cupStraw.localPosition();
        GameData::strawImgSize = cupStraw.size();
    }
    loadNext("DrinkSlush");
}

void SlushDecorationScene::ButtonHomeClicked() {
    HomeConfirmation::Clicked(*this, PopupAreYouSure, false);
}

void SlushDecorationScene::ButtonHomeYesClicked() {
    HomeConfirmation::Yes(*this, false);
}

void SlushDecorationScene::ButtonHomeNoClicked() {
    HomeConfirmation::No(*this, PopupAreYouSure, false);
}

// The strings are the names used for lookup, so renaming one also means changing its uses, such as
// "ButtonHomeClicked" above. Run state such as activeMenu, decCounter and bStraw is not listed and
// starts from the header's defaults.
void SlushDecorationScene::Describe(ComponentInfo<SlushDecorationScene>& info) {
    info.field("CupImage", &SlushDecorationScene::CupImage)
        .field("SlushImage", &SlushDecorationScene::SlushImage)
        .field("SlushImageCapture", &SlushDecorationScene::SlushImageCapture)
        .field("decorationsHolder", &SlushDecorationScene::decorationsHolder)
        .field("decorationsHolderCapture", &SlushDecorationScene::decorationsHolderCapture)
        .field("decorationsMenu", &SlushDecorationScene::decorationsMenu)
        .field("decorationMaxCount", &SlushDecorationScene::decorationMaxCount)
        .field("decorationSize", &SlushDecorationScene::decorationSize)
        .field("slushShape", &SlushDecorationScene::slushShape)
        .field("slushRimRow", &SlushDecorationScene::slushRimRow)
        .field("slushBottomRow", &SlushDecorationScene::slushBottomRow)
        .field("animCup", &SlushDecorationScene::animCup)
        .field("animBottomMenu", &SlushDecorationScene::animBottomMenu)
        .field("animStrawCup", &SlushDecorationScene::animStrawCup)
        .field("straw", &SlushDecorationScene::straw)
        .field("psLevelCompleted", &SlushDecorationScene::psLevelCompleted)
        .field("PopupAreYouSure", &SlushDecorationScene::PopupAreYouSure)
        .handler("SetCreateDecoration", &SlushDecorationScene::SetCreateDecoration)
        .handler("ButtonDecorateFruit", &SlushDecorationScene::ButtonDecorateFruit)
        .handler("ButtonDecorateCandy", &SlushDecorationScene::ButtonDecorateCandy)
        .handler("ButtonNextClicked", &SlushDecorationScene::ButtonNextClicked)
        .handler("ButtonHomeClicked", &SlushDecorationScene::ButtonHomeClicked)
        .handler("ButtonHomeYesClicked", &SlushDecorationScene::ButtonHomeYesClicked)
        .handler("ButtonHomeNoClicked", &SlushDecorationScene::ButtonHomeNoClicked)
        .routine("StartScene", &SlushDecorationScene::StartScene)
        .routine("ShowStarws", &SlushDecorationScene::ShowStarws)
        .routine("LevelCompleted", &SlushDecorationScene::LevelCompleted);
}

}  // namespace fv
