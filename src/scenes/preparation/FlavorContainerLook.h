#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

struct Sprite;

// Gives one container of the shared template its flavour: the colour of the
// slush inside ("SlushyMask/Slushy") and the fruit on its badge ("Badge").
// The glass itself stays clear, so an empty container reads as empty.
class FlavorContainerLook : public Component {
public:
    Color slushColor = Color::white();
    const Sprite* badge = nullptr;

    void Awake() override;
    static void Describe(ComponentInfo<FlavorContainerLook>& info);
};

}  // namespace fv
