#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// Scene data for the world itself: its gravity.
class PhysicsSettings2D : public Component {
public:
    Vec2 gravity{0, -9.81f};
    void Awake() override;
    static void Describe(ComponentInfo<PhysicsSettings2D>& info);
};

}  // namespace fv
