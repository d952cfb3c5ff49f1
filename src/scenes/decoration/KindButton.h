#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class SlushDecorationScene;

// The fruit or candy button under the slush: while the strip shows its kind
// of toppings, its "Selected" ring is on, so a child sees which kind is out.
class KindButton : public Component {
public:
    int kind = 0;  // the scene's activeMenu this button shows: 0 fruit, 1 candy
    GameObject* Selected = nullptr;

    void Start() override;
    void Update() override;
    static void Describe(ComponentInfo<KindButton>& info);

private:
    SlushDecorationScene* scene_ = nullptr;
};

}  // namespace fv
