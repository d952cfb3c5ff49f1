#pragma once
#include <array>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/ComponentDecl.h"

namespace fv {

// The cut-fruit scene: fruits of the chosen flavour fly onto the board one
// after the other, and the child pulls the knife down through each stroke.
// After the last cut of the last fruit the scene goes on to "MixSlush".
class CutFruitScene : public Component {
public:
    // How many fruits are cut for each flavour (flavour number - 1).
    static constexpr std::array<int, 10> maxFruits{3, 2, 2, 5, 2, 5, 4, 2, 2, 2};

    std::vector<GameObject*> Fruits;
    GameObject* knife = nullptr;
    GameObject* fruitCutPosition = nullptr;
    GameObject* fruitHidePosition = nullptr;
    GameObject* PopupAreYouSure = nullptr;

    int selectedFruit = 0;
    GameObject* Fruit = nullptr;
    Animator* animFruit = nullptr;
    GameObject* startParent = nullptr;
    Vec3 fruitStartPos;
    int maxCuts = 0;
    std::vector<GameObject*> KnifeStartPosition;
    std::vector<GameObject*> KnifeEndPosition;

    int cutNo = 1;
    int fruitNo = 1;
    Vec3 startPos, endPos;
    float deltaPosY = 1;
    Vec3 knifeCurrentPos;
    bool bMoveKnife = false;

    void Start() override;
    void Update() override;
    void MoveKnife(float mousePosY);
    // The finger lifted at mousePosY: its last stretch of path may still cut.
    void ReleaseKnife(float mousePosY);
    Routine SetKnifeToStartPosition();
    Routine ShowFruit();
    Routine HideFruit();
    Routine LevelCompleted();
    void ButtonHomeClicked();
    void ButtonHomeYesClicked();
    void ButtonHomeNoClicked();
    static void Describe(ComponentInfo<CutFruitScene>& info);

    // The flavour index this scene cuts: the chosen flavour, or the first one
    // when the scene is entered without a choice.
    static int FruitIndexFor(int selectedFlavor);

private:
    Routine StartScene();
    Routine ReturnKnifeToFirstStroke();
    void SweepKnifeTo(float mousePosY);
    void Cut();
    void setKnife(Vec3 p);
    Vec3 knifePos() const;
};

}  // namespace fv
