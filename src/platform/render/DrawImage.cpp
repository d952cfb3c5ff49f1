// Drawing images and raw images: plain, sliced, filled, kept to their aspect.
#include <SDL.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/Assets.h"
#include "platform/render/RenderState.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace fv::render {

// A 200 × 100 rectangle with aspect 1 becomes 100 × 100, moved 50 to the right; a 100 × 200 one
// with aspect 2 becomes 100 × 50, moved up by 75.
Rect fitInside(Rect r, float aspect) {  // aspect = width / height, kept centred
    if (aspect <= 0 || r.h <= 0) return r;
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

// The sprite's own size goes before the texture's, and a texture without height counts as square.
float spriteAspect(const Sprite& s, const TexRef& t) {
    if (s.width > 0 && s.height > 0) return static_cast<float>(s.width) / static_cast<float>(s.height);
    return t.h > 0 ? static_cast<float>(t.w) / static_cast<float>(t.h) : 1.0f;
}

void sliced(const TexRef& t, const Affine& m, Rect r, const Sprite& s, float border, SDL_Color c) {
    // Sprites are one texel per UI unit, so the border is the same count of
    // source texels; it shrinks evenly when the rectangle is too small.
    float sw = s.width > 0 ? static_cast<float>(s.width) : static_cast<float>(t.w);
    float sh = s.height > 0 ? static_cast<float>(s.height) : static_cast<float>(t.h);
    // The border as a share of the source: 10 texels of 40 are 0.25. The cap at one half keeps
    // opposite borders from crossing.
    float ub = std::min(border / sw, 0.5f), vb = std::min(border / sh, 0.5f);
    // A border of 10 in a rectangle 12 wide shrinks to 6 on each side, leaving the middle column
    // empty.
    float bx = std::min(border, r.w / 2), by = std::min(border, r.h / 2);
    float xs[4] = {r.x, r.x + bx, r.x + r.w - bx, r.x + r.w};
    float ys[4] = {r.y + r.h, r.y + r.h - by, r.y + by, r.y};  // top row first
    float us[4] = {0, ub, 1 - ub, 1}, vs[4] = {0, vb, 1 - vb, 1};
    SDL_Vertex v[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            Vec2 p = m.apply({xs[i], ys[j]});
            v[j * 4 + i] = {{p.x, p.y}, c, {us[i], vs[j]}};
        }
    if (offscreen(v, 16)) return;
    // Nine cells of two triangles each need at most 54 indices; neighbouring cells share the 16
    // vertices.
    int ix[54], n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i, b = a + 1, d = a + 4, e = d + 1;
            // Columns or rows squeezed to nothing are left out.
            if (xs[i + 1] - xs[i] <= 0 || ys[j] - ys[j + 1] <= 0) continue;
            // Two triangles sharing the diagonal from top left (a) to bottom right (e).
            int q[6] = {a, b, e, a, e, d};
            for (int k : q) ix[n++] = k;
        }
    if (n) submit(t.tex, blendFor(t), v, 16, ix, n);
}

// The cheap ways out come before the texture is asked for. An image without a sprite is a plain
// rectangle in its colour.
void drawImage(const GameObject& o, const Image& img, float alpha) {
    Rect r = o.transform().localRect();
    if (r.w <= 0 || r.h <= 0) return;
    Color col = img.color;
    col.a *= alpha;
    if (col.a <= 0) return;
    Affine m = g.toPixels * o.transform().localToWorld();
    if (!img.sprite) {
        solid(m, r, col);
        return;
    }
    if (outOfView(m, r)) return;  // its picture is not even loaded
    TexRef t = render::SpriteTexture(*img.sprite);
    if (!t.tex) {
        missing(m, r, alpha);
        return;
    }
    SDL_Color c = vertexColor(col, t.premultiplied);
    switch (img.type) {
        case Image::Type::Sliced:
            // With no border the image is drawn like a simple one, which also heeds
            // preserveAspect; the sliced path fills the whole rectangle.
            if (img.sliceBorder > 0) {
                sliced(t, m, r, *img.sprite, img.sliceBorder, c);
                return;
            }
            break;
        case Image::Type::Filled: {
            // Fitted before the cut, so the fill is a share of the fitted picture and does not
            // change its shape.
            if (img.preserveAspect) r = fitInside(r, spriteAspect(*img.sprite, t));
            float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
            if (f <= 0) return;
            // Rectangle and texture are cut by the same share, so the picture is uncovered from
            // the left and not squeezed: 0.25 of a width of 200 draws 50 units with the first
            // quarter of the texture.
            r.w *= f;
            picture(t, m, r, 0, 0, f, 1, c);
            return;
        }
        case Image::Type::Simple:
            break;
    }
    if (img.preserveAspect) r = fitInside(r, spriteAspect(*img.sprite, t));
    picture(t, m, r, 0, 0, 1, 1, c);
}

void drawRawImage(const GameObject& o, const RawImage& raw, float alpha) {
    Rect r = o.transform().localRect();
    if (r.w <= 0 || r.h <= 0) return;
    Color col = raw.color;
    col.a *= alpha;
    if (col.a <= 0) return;
    Affine m = g.toPixels * o.transform().localToWorld();
    TexRef t;
    // A runtime texture goes before the asset texture. Only the asset is tested against the view
    // first, which spares asking for a picture nobody would see; with neither, the rectangle is
    // filled with the colour.
    if (raw.runtimeTexture)
        t = render::RuntimeTexture(raw.runtimeTexture);
    else if (raw.texture && outOfView(m, r))
        return;
    else if (raw.texture)
        t = render::SpriteTexture(*raw.texture);
    else {
        solid(m, r, col);
        return;
    }
    if (!t.tex) {
        missing(m, r, alpha);
        return;
    }
    picture(t, m, r, 0, 0, 1, 1, vertexColor(col, t.premultiplied));
}

}  // namespace fv::render

namespace fv {

void Image::draw(const DrawContext& to) const {
    render::drawImage(to.object(), *this, to.alpha());
}
void RawImage::draw(const DrawContext& to) const {
    render::drawRawImage(to.object(), *this, to.alpha());
}

}  // namespace fv
