#pragma once
#include <memory>

#include "platform/core/ComponentDecl.h"

namespace fv {

class Animator;
class Image;
class ParticleSystem;
class RawImage;
class SelectDecorationMenu;
class Straw;
class Texture2D;
struct Sprite;

// Topping the slush: a topping button arms placing, every fresh touch on the
// slush then puts that topping there, in the visible cup and in the capture
// copy. Next freezes the toppings into a picture, closes the cup and brings
// the straws; Next again, with a straw in, moves on to drinking.
class SlushDecorationScene : public Component {
public:
    Image* CupImage = nullptr;
    RawImage* SlushImage = nullptr;
    RawImage* SlushImageCapture = nullptr;
    GameObject* decorationsHolder = nullptr;
    GameObject* decorationsHolderCapture = nullptr;
    SelectDecorationMenu* decorationsMenu = nullptr;
    int activeMenu = 0;  // 0 fruit, 1 candy, -1 none (the straws are out)
    bool bEnableCreateDec = false;
    const Sprite* sNewDecoration = nullptr;
    int decorationMaxCount = 50;
    int decCounter = 0;
    float decorationSize = 100;  // UI units, each side
    // The outline the poured slush is laid into, and where the cup's rim and
    // bottom cross it (rows from its top).
    const Sprite* slushShape = nullptr;
    float slushRimRow = 0, slushBottomRow = 0;
    Animator* animCup = nullptr;
    Animator* animBottomMenu = nullptr;
    Animator* animStrawCup = nullptr;
    Straw* straw = nullptr;
    bool bStraw = false;
    ParticleSystem* psLevelCompleted = nullptr;
    GameObject* PopupAreYouSure = nullptr;

    void Start() override;
    void Update() override;

    void SetCreateDecoration(const Sprite* decoration);
    void ButtonDecorateFruit();
    void ButtonDecorateCandy();
    void ButtonNextClicked();
    void ButtonHomeClicked();
    void ButtonHomeYesClicked();
    void ButtonHomeNoClicked();
    Routine StartScene();
    Routine ShowStarws();
    Routine LevelCompleted();

    static void Describe(ComponentInfo<SlushDecorationScene>& info);

private:
    std::shared_ptr<Texture2D> pouredSlush() const;
    void placeDecoration(Vec3 at);
    void showKind(int menuNo);
};

}  // namespace fv
