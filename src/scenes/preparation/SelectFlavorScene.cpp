/*
 * Directs the flavour screen from two openings to its exits. StartScene blocks input and reads
 * GameData::bFillFlavor: when it is set, the background animation and the handlers for the
 * container's refill run first, otherwise the cup appears at once. Both ways meet in
 * WaitToStartGame, which frees the row and the input. From there CupFull leads to SlushDecoration
 * and LoadCutFruitScene to MakeIce, and both save the container list before the load.
 */
#include "scenes/preparation/SelectFlavorScene.h"

#include "platform/anim/Animator.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/fx/ParticleSystem.h"
#include "scenes/preparation/FillCup.h"
#include "scenes/preparation/SlushyFlavorsSlider.h"
#include "shell/EscapeButtonManager.h"
#include "shell/HomeConfirmation.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

void SelectFlavorScene::Awake() {
    // The row shows the levels in its own start, which may run before ours:
    // the stored list is in place before any start of the scene.
    GameData::GetFlavorsContainersList();
}

void SelectFlavorScene::Start() {
    StartCoroutine(StartScene(), "StartScene");
}

Routine SelectFlavorScene::StartScene() {
    blockAll(true);
    GameData::GetFlavorsContainersList();
    showScene();
    co_await EndOfFrame();
    // The row stays locked until WaitToStartGame enables it; meanwhile the slider's Update returns
    // early, so its opening snap waits too.
    if (SlushSlider) SlushSlider->EnableMove(false);
    co_await Wait(1.0);
    blockAll(true);
    // MixSlushScene sets this flag before loading this scene. The end of the refill clears it, so
    // the next visit opens with the cup.
    if (GameData::bFillFlavor) {
        // The rest of the refill show runs on the animations' events.
        if (animBG) animBG->play("SelectFlavorBGZoomIn");
    } else {
        playSound(&SoundManager::ShowCup);
        if (animCup) animCup->play("ShowCup");
        StartCoroutine(WaitToStartGame(), "WaitToStartGame");
    }
    co_await Wait(1.0);
    // This comes about two seconds after the start, which in the plain opening is about when
    // WaitToStartGame unblocks input.
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
    stopSoundOnExit(&SoundManager::FillCup);
    stopSoundOnExit(&SoundManager::FillFlavor);
}

void SelectFlavorScene::FillSlushContainer() {
    StartCoroutine(WaitToFillSlushContainer(), "WaitToFillSlushContainer");
}

// Finds the container by a path built from the stored choice, so flavour 3 ends in "Item03". If
// the object or its Animator is missing, the routine ends early, and the later handlers test
// activeSlushContainer before using it.
Routine SelectFlavorScene::WaitToFillSlushContainer() {
    std::string item = SlushyFlavorsSlider::ItemName(GameData::selectedFlavor);
    GameObject* box = World::get().find("FlavorsHolder/AnimationHolder/ScrollRect/Content/" + item);
    if (!box) co_return;
    activeSlushContainer = box->getComponent<Animator>();
    if (!activeSlushContainer) co_return;
    activeSlushContainer->setEnabled(true);
    ObjectRef<GameObject> slush = box->find("SlushyMask/Slushy");
    // Hidden for the frame in which the refill clip first places it.
    if (slush) slush->setActive(false);
    activeSlushContainer->play("OpenCover");
    co_await EndOfFrame();
    if (slush) slush->setActive(true);
}

void SelectFlavorScene::FillSlushContainerFinished() {
    // The animator goes off before the slider sets the slush position and sprites itself, so the
    // two do not drive the same container at once.
    if (activeSlushContainer) activeSlushContainer->setEnabled(false);
    if (SlushSlider) SlushSlider->FillSlushFlavorFinished();
    stopSound(&SoundManager::FillFlavor);
}

// Repeats the disabling and the flag reset done at the end of the fill. That changes nothing if
// the fill's handler ran first, and covers the case where it did not.
void SelectFlavorScene::SelectFlavorBGZoomOutFinished() {
    if (activeSlushContainer) activeSlushContainer->setEnabled(false);
    GameData::bFillFlavor = false;
    playSound(&SoundManager::ShowCup);
    if (animCup) animCup->play("ShowCup");
    StartCoroutine(WaitToStartGame(), "WaitToStartGame");
}

// Both openings arrive here after starting "ShowCup". This is the one place in the class that
// unlocks the row and lifts the input block.
Routine SelectFlavorScene::WaitToStartGame() {
    co_await Wait(1.0);
    if (SlushSlider) SlushSlider->EnableMove(true);
    blockAll(false);
    showTutorial(tutorialPhase);
}

// A finger still on a handle can fill the cup under an open confirmation;
// once the scene is on its way out, that confirmation would only race the
// scene change.
void SelectFlavorScene::startLeaving() {
    HomeConfirmation::SceneLeaving(*this, PopupAreYouSure, false);
}

void SelectFlavorScene::CupFull() {
    startLeaving();
    StartCoroutine(LevelCompleted(), "LevelCompleted");
}

// The levels left after pouring are saved before the four seconds of celebration, not after them.
Routine SelectFlavorScene::LevelCompleted() {
    blockAll(true);
    stopTutorial();
    GameData::SetFlavorsContainersList();
    if (psLevelCompleted) {
        psLevelCompleted->gameObject().setActive(true);
        psLevelCompleted->play();
    }
    playSound(&SoundManager::ActionCompleted);
    co_await Wait(1.0);
    if (animCup) animCup->play("CupFull");
    co_await Wait(3.0);
    StopAllCoroutines();
    loadNext("SlushDecoration");
    blockAll(true);
}

// Despite its name this leads to "MakeIce"; the slider sends it when an empty container's handle
// is pressed. StopAllCoroutines has to come before StartCoroutine, or it would stop the load that
// was just started.
void SelectFlavorScene::LoadCutFruitScene() {
    startLeaving();
    if (auto filler = gameObject().getComponent<FillCup>()) filler->SaveSlushFillData();
    stopTutorial();
    GameData::SetFlavorsContainersList();
    StopAllCoroutines();
    StartCoroutine(LoadMakeIceScene(), "LoadMakeIceScene");
    blockAll(true);
}

// The one-second wait leaves time for the slider's ContainerPulse, whose movement lasts about half
// a second.
Routine SelectFlavorScene::LoadMakeIceScene() {
    GameData::SetFlavorsContainersList();
    co_await Wait(1.0);
    loadNext("MakeIce");
}

void SelectFlavorScene::ButtonHomeClicked() {
    HomeConfirmation::Clicked(*this, PopupAreYouSure, false);
}

void SelectFlavorScene::ButtonHomeYesClicked() {
    // Going home needs the save as well, because pouring changes the list only in memory.
    HomeConfirmation::Yes(*this, false, [] { GameData::SetFlavorsContainersList(); });
}

void SelectFlavorScene::ButtonHomeNoClicked() {
    HomeConfirmation::No(*this, PopupAreYouSure, false);
}

void SelectFlavorScene::Describe(ComponentInfo<SelectFlavorScene>& info) {
    info.field("animBG", &SelectFlavorScene::animBG)
        .field("animCup", &SelectFlavorScene::animCup)
        .field("SlushSlider", &SelectFlavorScene::SlushSlider)
        .field("psLevelCompleted", &SelectFlavorScene::psLevelCompleted)
        .field("PopupAreYouSure", &SelectFlavorScene::PopupAreYouSure)
        .field("tutorialPhase", &SelectFlavorScene::tutorialPhase)
        .handler("FillSlushContainer", &SelectFlavorScene::FillSlushContainer)
        .handler("FillSlushContainerFinished", &SelectFlavorScene::FillSlushContainerFinished)
        .handler("SelectFlavorBGZoomOutFinished", &SelectFlavorScene::SelectFlavorBGZoomOutFinished)
        .handler("CupFull", &SelectFlavorScene::CupFull)
        .handler("LoadCutFruitScene", &SelectFlavorScene::LoadCutFruitScene)
        .handler("ButtonHomeClicked", &SelectFlavorScene::ButtonHomeClicked)
        .handler("ButtonHomeYesClicked", &SelectFlavorScene::ButtonHomeYesClicked)
        .handler("ButtonHomeNoClicked", &SelectFlavorScene::ButtonHomeNoClicked)
        .routine("WaitToFillSlushContainer", &SelectFlavorScene::WaitToFillSlushContainer)
        .routine("WaitToStartGame", &SelectFlavorScene::WaitToStartGame)
        .routine("LevelCompleted", &SelectFlavorScene::LevelCompleted)
        .routine("LoadMakeIceScene", &SelectFlavorScene::LoadMakeIceScene);
}

}  // namespace fv
