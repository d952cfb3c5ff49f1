#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    static void Describe(ComponentInfo<CanvasGroup>& info);
};

// Combined alpha of the canvas groups above (and on) an object.
float GroupAlpha(const GameObject& o);

}  // namespace fv
