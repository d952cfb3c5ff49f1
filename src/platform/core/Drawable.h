#pragma once
#include <memory>

#include "platform/core/Math.h"

namespace fv {

class GameObject;
struct Sprite;
class Texture2D;

// Declared in core so that what is drawn (ui, fx) never includes the renderer,
// which sits above them and implements DrawContext (render/DrawContext.cpp).
//
// What a drawable is handed to draw with. It draws in its object's local frame
// (UI units on a canvas) and every colour is multiplied by the alpha of the
// canvas groups above; `frame` places a shape inside that frame (a particle,
// say). Everything drawn goes into the frame's batches in the order drawn.
class DrawContext {
public:
    DrawContext(const GameObject& object, float alpha) : object_(object), alpha_(alpha) {}
    const GameObject& object() const { return object_; }
    float alpha() const { return alpha_; }
    // Pixels per world unit in the view being drawn, for choosing detail.
    float pixelsPerWorldUnit() const;

    // A rectangle of plain colour.
    void solid(Rect r, Color c, const Affine& frame = {}) const;
    // A picture stretched over r with a tint; a picture that cannot be shown
    // draws as a magenta box, so it is noticed.
    void picture(const Sprite& s, Rect r, Color tint, const Affine& frame = {}) const;
    void picture(const std::shared_ptr<Texture2D>& t, Rect r, Color tint, const Affine& frame = {}) const;

private:
    const GameObject& object_;
    float alpha_;
};

// A component the renderer draws for its object, in component order. A new
// kind of drawn element derives from Component and Drawable; the renderer
// needs no change for it.
class Drawable {
public:
    virtual void draw(const DrawContext& to) const = 0;
    // The window draws its object and everything under it past the stage's
    // edges too (a backdrop that continues the room beside the stage); every
    // other element is cut to the stage.
    virtual bool drawsBesideStage() const { return false; }

protected:
    ~Drawable() = default;
};

}  // namespace fv
