#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

struct Sprite;

// Gives one container of the shared template its flavour: a pale tint of its
// glass ("GlassBack"), the colour of the slush inside ("SlushyMask/Slushy")
// and the fruit on its badge ("Badge").
class FlavorContainerLook : public Component {
public:
    Color tint = Color::white();
    Color slushColor = Color::white();
    const Sprite* badge = nullptr;

    void Awake() override;
    static void Describe(ComponentInfo<FlavorContainerLook>& info);
};

}  // namespace fv
