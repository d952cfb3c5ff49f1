#pragma once
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/ComponentDecl.h"
#include "platform/ui/UI.h"

namespace fv {

// A pop-up: plays its open and close animations and holds off input while
// they run (the animations end with MenuOpened / MenuClosed).
class Menu : public Component {
public:
    Animator* _animtor = nullptr;
    ObjectRef<CanvasGroup> BlockAll;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OpenMenu();
    void CloseMenu();
    void MenuOpened();
    void MenuClosed();
    void ResetObject();
    void DisableObject(const std::string& name);
    static void Describe(ComponentInfo<Menu>& info);

private:
    void setLayer(bool on);
    bool holding_ = false;
};

}  // namespace fv
