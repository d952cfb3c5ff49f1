/*
 * Runs the blending step on two flags and a chain of coroutines. DishUsed collects the dish
 * reports in either order, and the one that completes the pair starts HideDishesAndShowBlender,
 * which later enables the handle. MixingOver starts LevelCompleted, which sets
 * GameData::bFillFlavor before it loads SelectFlavor; that scene reads the flag to choose its
 * refill opening.
 */
#include "scenes/preparation/MixSlushScene.h"

#include "platform/data/ComponentInfo.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/UI.h"
#include "scenes/preparation/BlenderHandle.h"
#include "shell/EscapeButtonManager.h"
#include "shell/HomeConfirmation.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

void MixSlushScene::Start() {
    if (imgSlush) {
        Color c = GameData::selectedFlavorColor;
        // Alpha 0 keeps the slush invisible at first, while its colour is already the chosen
        // flavour's.
        imgSlush->color = {c.r, c.g, c.b, 0};
    }
    showScene();
    showTutorial(0);
    // The string matches the handler name given in Describe, so rename the two together.
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
    stopSoundOnExit(&SoundManager::Blender);
}

void MixSlushScene::Update() {
    // The turning hint steps aside once the child has started turning.
    if (blenderHandle && blenderHandle->mixingTime > 0 && animTutorialRotate &&
        animTutorialRotate->isInState("ShowCircle") && animTutorialRotate->hasState("Hidden"))
        animTutorialRotate->play("Hidden");
}

// Either order works: dish 0 first leaves the ice hint on phase 0, dish 1 first leaves the fruit
// hint on phase 1. Any other number sets no flag.
void MixSlushScene::DishUsed(int dishNo) {
    if (dishNo == 1) bIceDishUsed = true;
    if (dishNo == 0) bFruitDishUsed = true;
    if (bFruitDishUsed && bIceDishUsed) {
        StartCoroutine(HideDishesAndShowBlender(), "HideDishesAndShowBlender");
        return;
    }
    // The hint points at the dish still to be tipped: phase 0 shows the ice
    // dish, phase 1 the fruit dish.
    showTutorial(bFruitDishUsed && !bIceDishUsed ? 0 : 1);
}

// The handle is enabled about three seconds after the second dish: one second before the base
// animation starts and two after.
Routine MixSlushScene::HideDishesAndShowBlender() {
    co_await Wait(1.0);
    if (animBlender) animBlender->play("ShowBlenderBase");
    co_await Wait(2.0);
    if (blenderHandle) blenderHandle->setEnabled(true);
    if (animTutorialRotate) animTutorialRotate->play("ShowCircle");
}

void MixSlushScene::MixingOver() {
    // The finger on the handle can finish the mix under an open confirmation.
    HomeConfirmation::SceneLeaving(*this, PopupAreYouSure, false);
    if (psLevelCompleted) {
        psLevelCompleted->gameObject().setActive(true);
        psLevelCompleted->play();
    }
    playSound(&SoundManager::ActionCompleted);
    StartCoroutine(LevelCompleted(), "LevelCompleted");
}

Routine MixSlushScene::LevelCompleted() {
    blockAll(true);
    GameData::bFillFlavor = true;
    co_await Wait(3.0);
    // No co_await follows the stop, so the load is requested in the same step and does not depend
    // on this routine being resumed.
    StopAllCoroutines();
    loadNext("SelectFlavor");
    blockAll(true);
}

void MixSlushScene::ButtonHomeClicked() {
    HomeConfirmation::Clicked(*this, PopupAreYouSure, false);
}

void MixSlushScene::ButtonHomeYesClicked() {
    HomeConfirmation::Yes(*this, false);
}

void MixSlushScene::ButtonHomeNoClicked() {
    HomeConfirmation::No(*this, PopupAreYouSure, false);
}

// The dish flags are not listed, being progress within one visit that starts from the header's
// false.
void MixSlushScene::Describe(ComponentInfo<MixSlushScene>& info) {
    info.field("animBlender", &MixSlushScene::animBlender)
        .field("animTutorialRotate", &MixSlushScene::animTutorialRotate)
        .field("blenderHandle", &MixSlushScene::blenderHandle)
        .field("imgSlush", &MixSlushScene::imgSlush)
        .field("psLevelCompleted", &MixSlushScene::psLevelCompleted)
        .field("PopupAreYouSure", &MixSlushScene::PopupAreYouSure)
        .handler("DishUsed", &MixSlushScene::DishUsed)
        .handler("MixingOver", &MixSlushScene::MixingOver)
        .routine("HideDishesAndShowBlender", &MixSlushScene::HideDishesAndShowBlender)
        .routine("LevelCompleted", &MixSlushScene::LevelCompleted)
        .handler("ButtonHomeClicked", &MixSlushScene::ButtonHomeClicked)
        .handler("ButtonHomeYesClicked", &MixSlushScene::ButtonHomeYesClicked)
        .handler("ButtonHomeNoClicked", &MixSlushScene::ButtonHomeNoClicked);
}

}  // namespace fv
