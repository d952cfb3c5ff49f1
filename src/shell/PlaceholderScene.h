#pragma once
#include <string>

#include "platform/core/ComponentDecl.h"

namespace fv {

// Stands in for a play scene that is not built yet: it opens the curtain,
// offers the home confirmation, may show its hint, and a Next button moves on
// along the road of one drink.
class PlaceholderScene : public Component {
public:
    GameObject* PopupAreYouSure = nullptr;
    bool bPausesTime = false;
    bool bSavesContainers = false;
    std::string nextScene;
    std::string nextSceneWhenFilled;  // the flavour scene goes here after a refill
    bool bSetsFillFlavor = false;     // the mix scene marks a fresh slush
    bool bEndsDrink = false;          // the drink scene ends the drink
    int tutorialPhase = -1;

    void Start() override;
    void btnNextClick();
    void ButtonHomeClicked();
    void ButtonHomeYesClicked();
    void ButtonHomeNoClicked();
    static void Describe(ComponentInfo<PlaceholderScene>& info);

private:
    Routine StartScene();
    Routine MoveOn();
    bool leaving_ = false;
};

}  // namespace fv
