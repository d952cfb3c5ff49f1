/*
 * Plays a scene that consists of a curtain, an optional hint and a Next button. Start runs
 * StartScene, which holds off touches while the curtain opens; btnNextClick runs MoveOn, which
 * saves what the scene's switches ask for and loads the next scene. GameData carries the
 * containers and the bFillFlavor mark from one scene to another.
 */
#include "shell/PlaceholderScene.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "shell/BlockClicks.h"
#include "shell/EscapeButtonManager.h"
#include "shell/HomeConfirmation.h"
#include "shell/LevelTransition.h"
#include "shell/SoundManager.h"
#include "shell/Tutorial.h"
#include "state/GameData.h"

namespace fv {

void PlaceholderScene::Start() {
    StartCoroutine(StartScene(), "StartScene");
}

Routine PlaceholderScene::StartScene() {
    // The flavour scene works on the stored list, as it is after a reset at home.
    if (bSavesContainers) GameData::GetFlavorsContainersList();
    // Touches stay blocked for one frame plus one second, while the curtain opens.
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    co_await EndOfFrame();
    if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
    co_await Wait(1.0);
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(false);
    // Added only after the wait, so this scene has no back-key entry of its own while the curtain
    // is opening.
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked");
    // Phase 0 is a real hint; the default of -1 means none.
    if (tutorialPhase >= 0 && Tutorial::Instance) Tutorial::Instance->ShowTutorial(tutorialPhase);
}

void PlaceholderScene::btnNextClick() {
    // leaving_ is not set back, so a second tap cannot start MoveOn again and save or load twice.
    if (leaving_) return;
    leaving_ = true;
    if (Tutorial::Instance) Tutorial::Instance->StopTutorial();
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    StartCoroutine(MoveOn(), "MoveOn");
}

Routine PlaceholderScene::MoveOn() {
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    std::string target = nextScene;
    // The mark is used up here: the first pass with it set goes to nextSceneWhenFilled, and the
    // next goes to nextScene unless the mark was set again.
    if (!nextSceneWhenFilled.empty() && GameData::bFillFlavor) {
        GameData::bFillFlavor = false;
        target = nextSceneWhenFilled;
    }
    // Comes after the test above, so a scene that sets the mark does not react to its own mark.
    if (bSetsFillFlavor) GameData::bFillFlavor = true;
    if (bSavesContainers) GameData::SetFlavorsContainersList();
    if (bEndsDrink) GameData::ResetSlushImages();
    SoundManager::PlayIfPresent(&SoundManager::ActionCompleted);
    co_await Wait(0.5);
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext(target);
}

void PlaceholderScene::ButtonHomeClicked() {
    HomeConfirmation::Clicked(*this, PopupAreYouSure, bPausesTime);
}

void PlaceholderScene::ButtonHomeYesClicked() {
    // Passes the save along as a callback, so the containers are also stored when the player
    // leaves for home.
    HomeConfirmation::Yes(*this, bPausesTime, [this] {
        if (bSavesContainers) GameData::SetFlavorsContainersList();
    });
}

void PlaceholderScene::ButtonHomeNoClicked() {
    HomeConfirmation::No(*this, PopupAreYouSure, bPausesTime);
}

void PlaceholderScene::Describe(ComponentInfo<PlaceholderScene>& info) {
    info.field("PopupAreYouSure", &PlaceholderScene::PopupAreYouSure)
        .field("bPausesTime", &PlaceholderScene::bPausesTime)
        .field("bSavesContainers", &PlaceholderScene::bSavesContainers)
        .field("nextScene", &PlaceholderScene::nextScene)
        .field("nextSceneWhenFilled", &PlaceholderScene::nextSceneWhenFilled)
        .field("bSetsFillFlavor", &PlaceholderScene::bSetsFillFlavor)
        .field("bEndsDrink", &PlaceholderScene::bEndsDrink)
        .field("tutorialPhase", &PlaceholderScene::tutorialPhase)
        .handler("btnNextClick", &PlaceholderScene::btnNextClick)
        .handler("ButtonHomeClicked", &PlaceholderScene::ButtonHomeClicked)
        .handler("ButtonHomeYesClicked", &PlaceholderScene::ButtonHomeYesClicked)
        .handler("ButtonHomeNoClicked", &PlaceholderScene::ButtonHomeNoClicked);
}

}  // namespace fv
