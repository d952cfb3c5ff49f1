#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

struct Sprite;

// Children are drawn (and hit) only inside this element; with a picture, only
// where the picture's alpha allows.
class Mask : public Component {
public:
    const Sprite* shape = nullptr;
    bool showMaskGraphic = false;
    static void Describe(ComponentInfo<Mask>& info);
};

}  // namespace fv
