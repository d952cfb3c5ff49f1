#pragma once
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace fv {

class Animator;
class Image;
class ScrollRect;
class SlushDecorationScene;
struct Sprite;

// The strip of topping buttons under the cup: fruit or candy toppings, paged
// sideways by two arrows with a gliding stop, swapped with a hide-and-show
// animation. A topping button arms the scene to place that topping.
class SelectDecorationMenu : public Component {
public:
    SlushDecorationScene* slushDecorationScene = nullptr;
    ScrollRect* viewport = nullptr;
    GameObject* content = nullptr;
    std::vector<Image*> btnImage;
    std::vector<const Sprite*> fruits, candies;
    GameObject* buttonNativeAd = nullptr;  // the advertising slot; shows nothing
    Animator* animMenu = nullptr;
    float speed = 1;    // normalised units per second while an arrow is held
    float inertia = 1;  // gliding speed, positive to the right
    bool bNext = false, bPrev = false;
    bool bTutorialOver = false;

    void Start() override;
    void Update() override;

    void ShowMenu(int menuNo);
    void HideMenu();
    Routine ChangeMenu(int menuNo);
    void MenuButtonClick(int btnNo);
    void ButtonPrevDown();
    void ButtonPrevUp();
    void ButtonNextDown();
    void ButtonNextUp();
    void MenuChanged();

    // One frame of arrow scrolling and gliding from position p; returns the new one.
    float Scroll(float p, float dt);

    static void Describe(ComponentInfo<SelectDecorationMenu>& info);

private:
    const Sprite* toppingOf(int btnNo) const;
};

}  // namespace fv
