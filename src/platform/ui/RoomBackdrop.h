#pragma once
#include "platform/core/ComponentDecl.h"
#include "platform/render/Drawable.h"

namespace fv {

struct Sprite;

// A scene's background picture (the Image on the same element), shown at the
// full height of its parent and never zoomed or stretched. Where the stage is
// wider than the picture, and beside the stage in a landscape window, its side
// pictures continue the room outward, repeated as far as the window reaches:
// a wider screen shows a wider room. The side pictures are drawn at the
// picture's scale, outside the stage's clip, and catch no touches.
class RoomBackdrop : public Component, public Drawable {
public:
    const Sprite* left = nullptr;   // continues the picture's left edge
    const Sprite* right = nullptr;  // continues its right edge
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
    void draw(const DrawContext& to) const override;
    bool drawsBesideStage() const override { return true; }
    static void Describe(ComponentInfo<RoomBackdrop>& info);
};

}  // namespace fv
