#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class Animator;
class ParticleSystem;
class SlushyFlavorsSlider;

// "SelectFlavor": the decorated cup stands before the row of containers; the
// player pours until the cup is full, or presses an empty container and goes
// off to make new slush, and on coming back first sees that container refilled.
class SelectFlavorScene : public Component {
public:
    Animator* animBG = nullptr;
    Animator* animCup = nullptr;
    SlushyFlavorsSlider* SlushSlider = nullptr;
    ParticleSystem* psLevelCompleted = nullptr;
    GameObject* PopupAreYouSure = nullptr;
    Animator* activeSlushContainer = nullptr;
    int tutorialPhase = 0;  // the hand presses and holds the handle once pouring may start

    void Awake() override;
    void Start() override;
    void FillSlushContainer();
    void FillSlushContainerFinished();
    void SelectFlavorBGZoomOutFinished();
    void CupFull();
    void LoadCutFruitScene();
    void ButtonHomeClicked();
    void ButtonHomeYesClicked();
    void ButtonHomeNoClicked();

    Routine StartScene();
    Routine WaitToFillSlushContainer();
    Routine WaitToStartGame();
    Routine LevelCompleted();
    Routine LoadMakeIceScene();

    static void Describe(ComponentInfo<SelectFlavorScene>& info);

private:
    void startLeaving();
};

}  // namespace fv
