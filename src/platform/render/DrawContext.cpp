// The drawing primitives that drawables outside the renderer use.
#include "platform/core/Drawable.h"
#include "platform/core/GameObject.h"
#include "platform/data/Assets.h"
#include "platform/render/RenderState.h"

namespace fv {

using namespace render;

namespace {

// Applied from right to left: the frame places the rectangle within the object, the object's
// transform takes it to the world, and the last matrix to pixels.
Affine toPixels(const DrawContext& to, const Affine& frame) {
    return g.toPixels * to.object().transform().localToWorld() * frame;
}

// Without a texture a placeholder is drawn, which takes the alpha but not the tint.
void textured(const TexRef& t, const Affine& m, Rect r, Color tint, float alpha) {
    if (!t.tex) {
        missing(m, r, alpha);
        return;
    }
    render::picture(t, m, r, 0, 0, 1, 1, vertexColor(tint, t.premultiplied));
}

}  // namespace

float DrawContext::pixelsPerWorldUnit() const {
    return g.pxPerUnit;
}

void DrawContext::solid(Rect r, Color c, const Affine& frame) const {
    // The colour is a copy, so the context's alpha fades this one call and not the caller's value.
    c.a *= alpha_;
    if (c.a <= 0) return;
    render::solid(toPixels(*this, frame), r, c);
}

void DrawContext::picture(const Sprite& s, Rect r, Color tint, const Affine& frame) const {
    tint.a *= alpha_;
    if (tint.a <= 0) return;
    const Affine m = toPixels(*this, frame);
    if (outOfView(m, r)) return;  // its picture is not even loaded
    textured(SpriteTexture(s), m, r, tint, alpha_);
}

void DrawContext::picture(const std::shared_ptr<Texture2D>& t, Rect r, Color tint,
                          const Affine& frame) const {
    tint.a *= alpha_;
    // A null pointer draws nothing at all, not even the placeholder a sprite without a texture
    // gets.
    if (tint.a <= 0 || !t) return;
    textured(RuntimeTexture(t), toPixels(*this, frame), r, tint, alpha_);
}

}  // namespace fv
