#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// Scales its element down, keeping its proportions, so that `width` UI units
// of it (its own rectangle's width when 0) fit across the screen with
// `margin` to spare at each side; on a screen wide enough it keeps scale 1.
// Bars, palettes and pop-up panels laid out for one shape of phone so stay
// whole on a narrower one. It owns its object's scale: put it on an element
// whose scale no animation drives.
class ShrinkToFitScreen : public Component {
public:
    float width = 0;
    float margin = 0;
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
    static void Describe(ComponentInfo<ShrinkToFitScreen>& info);
};

}  // namespace fv
