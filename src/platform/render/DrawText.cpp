// Drawing text, sharp on whole pixels when it is not rotated.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderState.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"

namespace fv::render {

void drawText(const GameObject& o, const Text& text, float alpha) {
    if (text.text.empty() || text.fontSize <= 0) return;
    Color col = text.color;
    col.a *= alpha;
    if (col.a <= 0) return;
    Affine world = o.transform().localToWorld();
    Affine m = g.toPixels * world;
    float pxPerUnit = world.scale().y * g.pxPerUnit;
    int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pxPerUnit));
    if (px < 2) return;
    px = std::min(px, 400);                                                // larger text is drawn scaled up
    float k = static_cast<float>(px) / static_cast<float>(text.fontSize);  // texels per UI unit
    Rect r = o.transform().localRect();
    int align = text.alignment == "left" ? 0 : text.alignment == "right" ? 2 : 1;
    int wrap = r.w > 0 ? std::max(1, static_cast<int>(std::floor(r.w * k + 0.01f))) : 0;
    render::TextImage ti = render::RenderText(text.text, px, wrap, align);
    if (!ti.tex) return;
    float tw = static_cast<float>(ti.w) / k, th = static_cast<float>(ti.h) / k;
    float x = align == 0 ? r.x : align == 2 ? r.x + r.w - tw : r.x + (r.w - tw) / 2;
    float y = r.y + (r.h - th) / 2;
    // Unrotated text lands on whole pixels, so it stays sharp.
    if (std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a != 0 && m.d != 0) {
        Vec2 p = m.apply({x, y + th});
        x += (std::round(p.x) - p.x) / m.a;
        y += (std::round(p.y) - p.y) / m.d;
    }
    quad(ti.tex, SDL_BLENDMODE_BLEND, m, {x, y, tw, th}, 0, 0, 1, 1, vertexColor(col, false));
}

}  // namespace fv::render

namespace fv {

void Text::draw(const DrawContext& to) const {
    render::drawText(to.object(), *this, to.alpha());
}

}  // namespace fv
