#include "scenes/decoration/DrinkSlushScene.h"

#include "pictures/CaptureImage.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Ads.h"
#include "platform/host/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "shell/EscapeButtonManager.h"
#include "shell/HomeConfirmation.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

namespace {
MenuManager* menusOf(GameObject* popup) {
    if (popup && popup->parent() && popup->parent()->parent())
        if (auto m = popup->parent()->parent()->getComponent<MenuManager>()) return m;
    return MenuManager::Instance;
}
}  // namespace

void DrinkSlushScene::Start() {
    StartCoroutine(StartScene(), "StartScene");
}

// The cup, slush and straw of one copy of the drink, from the game state. A
// picture the record does not hold leaves the scene's own one in place.
void DrinkSlushScene::ShowDrink(Image* cup, Image* slush, Image* straw) {
    if (cup && cupPicture_) cup->sprite = cupPicture_.get();
    if (slush) {
        if (slushPicture_) slush->sprite = slushPicture_.get();
        slush->color = Color::white();
    }
    if (!straw) return;
    // The place is relative to the slush decoration's cup, which this cup
    // copies inside; a record that never had a straw put in keeps the
    // scene's own straw where the scene data stands it.
    bool placed = GameData::strawImgPos != GameData::Start::strawImgPos ||
                  GameData::strawImgSize != GameData::Start::strawImgSize;
    if (placed) {
        Transform& t = straw->transform();
        t.setLocalPosition(GameData::strawImgPos);
        t.setSizeDelta(GameData::strawImgSize);
    }
    int index = GameData::strawImgIndex;
    if (index >= 0 && index < static_cast<int>(strawSprites.size()) &&
        strawSprites[static_cast<size_t>(index)])
        straw->sprite = strawSprites[static_cast<size_t>(index)];
}

Routine DrinkSlushScene::StartScene() {
    blockAll(true);
    if (SlushImage) {
        rtSlush = &SlushImage->transform();
        rtSlushPos = rtSlush->localPosition().xy();
        slushSizeY = rtSlush->size().y;
    }
    cupPicture_ = GameData::FinishedCupSprite;
    slushPicture_ = GameData::FinishedSlushSprite;
    // Here the drink is only shown (and saved from the screen's copy): once
    // the renderer has the two pictures, their own pixels can go.
    for (const std::shared_ptr<Sprite>& picture : {cupPicture_, slushPicture_})
        if (picture && picture->texture) picture->texture->bUploadOnly = true;
    if (StrawCup) rtStrawCup = &StrawCup->transform();
    ShowDrink(CupImage, SlushImage, StrawCup);
    ShowDrink(SCCupImage, SCSlushImage, SCStrawCup);
    if (SCSlushImage) rtSCSlush = &SCSlushImage->transform();
    co_await EndOfFrame();
    showScene();
    co_await Wait(1.0);
    blockAll(false);
    bEnableDrink = true;
    showTutorial(0);
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked");
    stopSoundOnExit(&SoundManager::DrinkSlush);
}

void DrinkSlushScene::StopDrinking() {
    bDrink = false;
    stopSound(&SoundManager::DrinkSlush);
}

// The capture copy follows the slush's level, except while the save button's
// picture is being taken (over a few frames): then it holds still, so the
// picture shows one moment, and it catches up after.
void DrinkSlushScene::CopySlushLevel() {
    if (!rtSCSlush || !rtSlush) return;
    copyHeld_ = CaptureImage::Instance && CaptureImage::Instance->TakingPicture();
    if (!copyHeld_) rtSCSlush->setLocalPosition(rtSlush->localPosition());
}

void DrinkSlushScene::Update() {
    // The back key closes the reply like any pop-up, unanswered: it comes
    // back, so an empty cup never leaves the child without a way on.
    if (replyOpen_ && MenuManager::activeMenu.empty() && !leaving_) {
        replyOpen_ = false;
        Invoke("ShowPopUpReply", 1.0);
    }
    if (copyHeld_) CopySlushLevel();
    if (!bEnableDrink || !rtSlush) return;
    if (!MenuManager::activeMenu.empty()) {
        // A pop-up takes the finger: the sound stops with the drinking, and a
        // lift that the pop-up swallows cannot leave the straw sucking.
        if (bDrink) StopDrinking();
        return;
    }
    if (Input::getMouseButtonDown()) {
        stopTutorial();
        Vec2 world = EventSystem::screenToWorld(Input::mousePosition()).xy();
        if (Physics2D::overlapPoint(world)) {
            bDrink = true;
            playSound(&SoundManager::DrinkSlush);
        }
    }
    if (!bDrink) return;
    if (Input::getMouseButtonUp()) {
        StopDrinking();
        return;
    }
    Vec3 p = rtSlush->localPosition();
    if (p.y > -slushSizeY) {
        p.y -= slushSizeY * Time::deltaTime() * drinkRate;
        rtSlush->setLocalPosition(p);
        CopySlushLevel();
    } else {
        StopDrinking();
        Invoke("ShowPopUpReply", 1.0);
        bEnableDrink = false;
    }
}

// Leaving the app mid-sip: the lift may never arrive, so the sip ends here.
void DrinkSlushScene::OnApplicationFocus(bool focus) {
    if (!focus && bDrink) StopDrinking();
}

void DrinkSlushScene::ShowPopUpReply() {
    if (leaving_ || replyOpen_) return;
    // Opened over the home confirmation it would hide it and take over the
    // back key; it waits for the answer instead.
    if (!MenuManager::activeMenu.empty()) {
        Invoke("ShowPopUpReply", 0.1);
        return;
    }
    blockAllFor(0.5f);
    if (MenuManager* m = menusOf(PopUpReply)) m->ShowPopUpMenu(PopUpReply);
    replyOpen_ = true;
}

void DrinkSlushScene::ButtonReplayClicked() {
    if (leaving_) return;
    replyOpen_ = false;
    blockAllFor(0.5f);
    clickSound();
    if (MenuManager* m = menusOf(PopUpReply)) m->ClosePopUpMenu(PopUpReply);
    if (rtSlush) rtSlush->setLocalPosition({rtSlushPos.x, rtSlushPos.y, 0});
    CopySlushLevel();
    bEnableDrink = true;
    Ads::request("interstitial");
}

void DrinkSlushScene::ButtonNextClicked() {
    if (leaving_) return;
    leaving_ = true;
    HomeConfirmation::SceneLeaving(*this, PopupAreYouSure, false);
    blockAll(true);
    clickSound();
    StartCoroutine(LevelCompleted(), "LevelCompleted");
    Ads::request("interstitial");
}

Routine DrinkSlushScene::LevelCompleted() {
    blockAll(true);
    GameData::ResetSlushImages();
    co_await Wait(2.0);
    loadNext("HomeScene");
}

void DrinkSlushScene::ButtonHomeClicked() {
    HomeConfirmation::Clicked(*this, PopupAreYouSure, false);
}

void DrinkSlushScene::ButtonHomeYesClicked() {
    HomeConfirmation::Yes(*this, false, [this] {
        leaving_ = true;
        StopDrinking();
    });
}

void DrinkSlushScene::ButtonHomeNoClicked() {
    HomeConfirmation::No(*this, PopupAreYouSure, false);
}

void DrinkSlushScene::Describe(ComponentInfo<DrinkSlushScene>& info) {
    info.field("CupImage", &DrinkSlushScene::CupImage)
        .field("SlushImage", &DrinkSlushScene::SlushImage)
        .field("StrawCup", &DrinkSlushScene::StrawCup)
        .field("strawSprites", &DrinkSlushScene::strawSprites)
        .field("SCCupImage", &DrinkSlushScene::SCCupImage)
        .field("SCSlushImage", &DrinkSlushScene::SCSlushImage)
        .field("SCStrawCup", &DrinkSlushScene::SCStrawCup)
        .field("PopUpReply", &DrinkSlushScene::PopUpReply)
        .field("PopupAreYouSure", &DrinkSlushScene::PopupAreYouSure)
        .field("drinkRate", &DrinkSlushScene::drinkRate)
        .handler("ShowPopUpReply", &DrinkSlushScene::ShowPopUpReply)
        .handler("ButtonReplayClicked", &DrinkSlushScene::ButtonReplayClicked)
        .handler("ButtonNextClicked", &DrinkSlushScene::ButtonNextClicked)
        .handler("ButtonHomeClicked", &DrinkSlushScene::ButtonHomeClicked)
        .handler("ButtonHomeYesClicked", &DrinkSlushScene::ButtonHomeYesClicked)
        .handler("ButtonHomeNoClicked", &DrinkSlushScene::ButtonHomeNoClicked);
}

}  // namespace fv
