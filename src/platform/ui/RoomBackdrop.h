#pragma once
#include "platform/core/ComponentDecl.h"
#include "platform/core/Drawable.h"

namespace fv {

struct Sprite;

// A scene's background picture (the Image on the same element), shown at the
// full height of its parent and never zoomed or stretched. Where the stage is
// wider than the picture, and beside the stage in a landscape window, its side
// pictures continue the room outward as far as the window reaches, every other
// copy mirrored so each seam matches: a wider screen shows a wider room. The
// side pictures are drawn at the picture's scale, outside the stage's clip,
// and catch no touches.
//
// A band (bunting along the top, a shelf) keeps its own height and place on
// its parent instead, at its picture's width, and goes on beside the stage
// the same way.
class RoomBackdrop : public Component, public Drawable {
public:
    const Sprite* left = nullptr;   // continues the picture's left edge
    const Sprite* right = nullptr;  // continues its right edge
    // The side pictures start this many of the picture's pixels inside its
    // edges and cover them (its outermost strip, where shapes are cut off).
    float overlap = 0;
    bool band = false;
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
    void draw(const DrawContext& to) const override;
    bool drawsBesideStage() const override { return true; }
    static void Describe(ComponentInfo<RoomBackdrop>& info);
};

}  // namespace fv
