#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/ComponentDecl.h"

namespace fv {

class BlenderHandle;
class Image;
class ParticleSystem;

// The mix scene: the child tips the fruit dish and the ice dish into the
// blender, then turns its handle. When mixing is over the chosen flavour's
// container is marked for refilling and the scene goes back to "SelectFlavor".
class MixSlushScene : public Component {
public:
    Animator* animBlender = nullptr;
    Animator* animTutorialRotate = nullptr;
    BlenderHandle* blenderHandle = nullptr;
    Image* imgSlush = nullptr;
    ParticleSystem* psLevelCompleted = nullptr;
    GameObject* PopupAreYouSure = nullptr;
    bool bFruitDishUsed = false;  // dish 0
    bool bIceDishUsed = false;    // dish 1

    void Start() override;
    void Update() override;
    void DishUsed(int dishNo);
    void MixingOver();
    Routine HideDishesAndShowBlender();
    Routine LevelCompleted();
    void ButtonHomeClicked();
    void ButtonHomeYesClicked();
    void ButtonHomeNoClicked();
    static void Describe(ComponentInfo<MixSlushScene>& info);
};

}  // namespace fv
