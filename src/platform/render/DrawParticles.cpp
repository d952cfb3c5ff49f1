// Drawing a particle system's particles.
#include "platform/core/GameObject.h"
#include "platform/data/Assets.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/RenderState.h"
#include "platform/render/Texture.h"

namespace fv::render {

Color lerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void drawParticles(const GameObject& o, const ParticleSystem& ps, float alpha) {
    const auto& parts = ps.particles();
    if (parts.empty()) return;
    Affine m = g.toPixels * o.transform().localToWorld();
    TexRef t;
    float aspect = 1;  // height / width
    Vec2 pivot{0.5f, 0.5f};
    if (ps.sprite) {
        t = render::SpriteTexture(*ps.sprite);
        float a = spriteAspect(*ps.sprite, t);
        // Height follows the sprite's shape: an `a` of 2 gives an aspect of 0.5, so a particle of
        // size 10 is 10 wide and 5 high. A result of zero or less falls back to a square.
        aspect = a > 0 ? 1 / a : 1;
        pivot = ps.sprite->pivot;
    }
    for (const auto& p : parts) {
        // A particle without a positive life counts as finished: f is 1, which takes size1 and
        // colorEnd and avoids dividing by zero.
        float f = p.life > 0 ? p.age / p.life : 1;
        float size = Lerp(p.size0, p.size1, f);
        Color col = lerpColor(ps.colorStart, ps.colorEnd, f);
        col.a *= alpha;
        if (size <= 0 || col.a <= 0) continue;
        Affine q = m * Affine::trs(p.pos, p.rot, {size, size * aspect});
        // The rectangle is shifted by the pivot, so p.pos is where the pivot lands and rotation
        // turns about it; a pivot of 0.5, 0.5 spans -0.5 to 0.5 each way.
        Rect unit{-pivot.x, -pivot.y, 1, 1};
        if (!ps.sprite)
            solid(q, unit, col);
        else if (!t.tex)
            missing(q, unit, col.a);
        else
            quad(t.tex, blendFor(t), q, unit, 0, 0, 1, 1, vertexColor(col, t.premultiplied));
    }
}

}  // namespace fv::render

namespace fv {

void ParticleSystem::draw(const DrawContext& to) const {
    render::drawParticles(to.object(), *this, to.alpha());
}

}  // namespace fv
