#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// Scales its rectangle to the screen: the reference height in UI units fills
// the screen's pixel height.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    float referenceHeight = 1400;
    bool raycast = true;  // left out of hit testing when false
    // The camera whose view the canvas fills (a capture camera's canvas);
    // none: the scene's main camera.
    ObjectRef<GameObject> worldCamera;
    float scaleFactor() const;
    void Awake() override { Layout(); }
    void LateUpdate() override { Layout(); }
    void Layout();
    static void Describe(ComponentInfo<Canvas>& info);
};

}  // namespace fv
