// Rectangular clips and shaped masks (drawn through target textures).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/RenderState.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace fv::render {

// ---- Masks -----------------------------------------------------------------

void applyClip() {
    recordClip(g.clips.empty() ? nullptr : &g.clips.back());
}

// Pushes the clip of an element's pixel bounds (within the current clip);
// false when nothing of it is visible.
bool pushClip(const Affine& m, Rect r) {
    Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                 m.apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    SDL_Rect c;
    c.x = static_cast<int>(std::lround(std::max(x0, -1e6f)));
    c.y = static_cast<int>(std::lround(std::max(y0, -1e6f)));
    c.w = static_cast<int>(std::lround(std::min(x1, 1e6f))) - c.x;
    c.h = static_cast<int>(std::lround(std::min(y1, 1e6f))) - c.y;
    SDL_Rect area = g.clips.empty() ? SDL_Rect{0, 0, g.outW, g.outH} : g.clips.back();
    SDL_Rect out;
    if (!SDL_IntersectRect(&c, &area, &out)) return false;
    flush();
    g.clips.push_back(out);
    applyClip();
    return true;
}

void popClip() {
    flush();
    g.clips.pop_back();
    applyClip();
}

SDL_Texture* targetAt(size_t depth) {
    while (g.targetPool.size() <= depth) g.targetPool.push_back(nullptr);
    SDL_Texture*& t = g.targetPool[depth];
    int w = g.outW, h = g.outH;
    if (t) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        if (tw < w || th < h) {
            destroyTexture(t);
            t = nullptr;
            w = std::max(w, tw);
            h = std::max(h, th);
        }
    }
    if (!t) {
        t = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) {
            static bool logged = false;
            if (!logged) Log::write(std::string("Renderer: no mask target: ") + SDL_GetError());
            logged = true;
            return nullptr;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, g.premultiplied);
        textureChanged();
    }
    return t;
}

void setTarget(SDL_Texture* t) {
    recordTarget(t);
    applyClip();  // a change of target resets the clip
}

// Cuts a convex polygon to an axis-aligned box (one edge of the box at a time).
void clipPolygon(std::vector<Vec2>& poly, float x0, float y0, float x1, float y1) {
    auto cut = [&](auto inside, auto cross) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto atX = [](Vec2 a, Vec2 b, float x) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    auto atY = [](Vec2 a, Vec2 b, float y) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    cut([&](Vec2 p) { return p.x >= x0; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x0); });
    cut([&](Vec2 p) { return p.x <= x1; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x1); });
    cut([&](Vec2 p) { return p.y >= y0; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y0); });
    cut([&](Vec2 p) { return p.y <= y1; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y1); });
}

// Starts a mask on o; false when nothing under it can show.
bool beginMask(const GameObject& o, const Mask& mask, float alpha, MaskScope& s) {
    s.r = o.transform().localRect();
    s.m = g.toPixels * o.transform().localToWorld();
    if (s.r.w <= 0 || s.r.h <= 0) return false;
    if (!pushClip(s.m, s.r)) return false;
    s.kind = MaskScope::Clip;
    if (!mask.shape) return true;
    s.shape = render::SpriteTexture(*mask.shape);
    if (!s.shape.tex) return true;  // missing picture: a plain rectangle
    s.target = targetAt(g.targets.size());
    if (!s.target) return true;
    SDL_QueryTexture(s.target, nullptr, nullptr, &s.targetW, &s.targetH);
    s.kind = MaskScope::Shape;
    flush();
    g.targets.push_back(s.target);
    setTarget(s.target);
    // Only the mask's own area of the target is used, so only that is cleared.
    recordFill(g.clips.back(), {0, 0, 0, 0});
    if (mask.showMaskGraphic)
        quad(s.shape.tex, blendFor(s.shape), s.m, s.r, 0, 0, 1, 1,
             vertexColor({1, 1, 1, alpha}, s.shape.premultiplied));
    return true;
}

void endMask(MaskScope& s) {
    if (s.kind == MaskScope::Shape) {
        // Keep what was drawn only where the picture is opaque.
        quad(s.shape.tex, g.multiply, s.m, s.r, 0, 0, 1, 1, {255, 255, 255, 255});
        flush();
        g.targets.pop_back();
        setTarget(g.targets.empty() ? g.base : g.targets.back());
    }
    popClip();
    if (s.kind == MaskScope::Shape) {
        // The target is premultiplied; put back the mask's own area of it. The
        // area is cut to the target's bounds so texture coordinates stay in 0..1.
        Rect r = s.r;
        std::vector<Vec2> poly = {s.m.apply({r.x, r.y + r.h}), s.m.apply({r.x + r.w, r.y + r.h}),
                                  s.m.apply({r.x + r.w, r.y}), s.m.apply({r.x, r.y})};
        float w = static_cast<float>(g.outW), h = static_cast<float>(g.outH);
        float tw = static_cast<float>(s.targetW), th = static_cast<float>(s.targetH);
        clipPolygon(poly, 0, 0, w, h);
        if (poly.size() >= 3) {
            std::vector<SDL_Vertex> v;
            for (Vec2 p : poly)
                v.push_back({{p.x, p.y},
                             {255, 255, 255, 255},
                             {std::clamp(p.x / tw, 0.0f, 1.0f), std::clamp(p.y / th, 0.0f, 1.0f)}});
            std::vector<int> ix;
            for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) ix.insert(ix.end(), {0, i, i + 1});
            submit(s.target, g.premultiplied, v.data(), static_cast<int>(v.size()), ix.data(),
                   static_cast<int>(ix.size()));
            flush();
        }
    }
}

}  // namespace fv::render
