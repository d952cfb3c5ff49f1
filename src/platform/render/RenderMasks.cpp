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
#include "platform/render/DriverMemory.h"
#include "platform/render/RenderState.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"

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

namespace {

// A kept picture's texture, at least w × h (made again when smaller).
bool keptTexture(KeptMask& k, int w, int h) {
    if (k.tex && k.w >= w && k.h >= h) return true;
    w = std::max(w, k.w);
    h = std::max(h, k.h);
    // The new texture is made before the old one goes, so it never takes the old
    // one's address: the frame drawn with it then always differs from the last.
    SDL_Texture* grown =
        SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    destroyTexture(k.tex);
    k = KeptMask{};
    k.tex = grown;
    if (!k.tex) {
        static bool logged = false;
        if (!logged) Log::write(std::string("Renderer: no mask target: ") + SDL_GetError());
        logged = true;
        return false;
    }
    SDL_SetTextureScaleMode(k.tex, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(k.tex, g.premultiplied);
    textureWritten(k.tex);
    k.w = w;
    k.h = h;
    return true;
}

// The part of a kept picture that its drawing can touch: the bounds of all it
// draws but the last cut to the mask's shape, a pixel wider, within w × h.
// Outside it the picture is clear. Empty when only the cut is drawn.
SDL_Rect drawnArea(const Recording& r, int w, int h) {
    PixelBox box;
    size_t last = r.cmds.size();
    while (last > 0 && r.cmds[last - 1].kind != Command::Geometry) --last;
    for (size_t i = 0; i + 1 < last; ++i)
        if (r.cmds[i].kind == Command::Geometry) box.add(r, r.cmds[i]);
    return box.pixels(w, h);
}

}  // namespace

void releaseKeptMasks(uint64_t draws) {
    for (auto it = g.keptMasks.begin(); it != g.keptMasks.end();) {
        if (g.draws - it->second.lastUsed < draws) {
            ++it;
            continue;
        }
        destroyTexture(it->second.tex);
        it = g.keptMasks.erase(it);
    }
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

// Starts a mask on o; false when nothing under it can show. What a shaped
// mask shows is drawn into its own kept picture, sized to the mask's clip,
// and that picture is put on the one drawn; see endMask.
bool beginMask(const GameObject& o, const Mask& mask, float alpha, MaskScope& s) {
    s.r = o.transform().localRect();
    s.m = g.toPixels * o.transform().localToWorld();
    if (s.r.w <= 0 || s.r.h <= 0) return false;
    if (!pushClip(s.m, s.r)) return false;
    s.kind = MaskScope::Clip;
    if (!mask.shape) return true;
    s.shape = render::SpriteTexture(*mask.shape);
    if (!s.shape.tex) return true;  // missing picture: a plain rectangle
    s.area = g.clips.back();
    KeptMask& k = g.keptMasks[&mask];
    if (!keptTexture(k, s.area.w, s.area.h)) return true;
    k.lastUsed = g.draws;
    k.seenByWindow |= g.base == nullptr;
    s.kept = &k;
    s.kind = MaskScope::Shape;
    flush();
    // Nothing is drawn under the mask's clip in the picture drawn (only its
    // kept picture is), so the clip would only tie that picture to where it is.
    if (!g.rec.cmds.empty() && g.rec.cmds.back().kind == Command::Clip) g.rec.cmds.pop_back();
    s.outer = std::move(g.rec);
    g.rec.clear();
    s.outerToPixels = g.toPixels;
    s.outerW = g.outW;
    s.outerH = g.outH;
    s.outerClips = g.clips;
    s.outerStageClipped = g.stageClipped;
    Affine shift{1, 0, 0, 1, static_cast<float>(-s.area.x), static_cast<float>(-s.area.y)};
    g.toPixels = shift * g.toPixels;
    g.outW = s.area.w;
    g.outH = s.area.h;
    g.clips = {{0, 0, s.area.w, s.area.h}};
    g.stageClipped = false;
    g.targets.push_back(k.tex);
    s.inTarget = shift * s.m;
    setTarget(k.tex);
    recordFill(g.clips.back(), {0, 0, 0, 0});
    if (mask.showMaskGraphic)
        quad(s.shape.tex, blendFor(s.shape), s.inTarget, s.r, 0, 0, 1, 1,
             vertexColor({1, 1, 1, alpha}, s.shape.premultiplied));
    return true;
}

void endMask(MaskScope& s) {
    if (s.kind == MaskScope::Shape) {
        // Keep what was drawn only where the picture is opaque.
        quad(s.shape.tex, g.multiply, s.inTarget, s.r, 0, 0, 1, 1, {255, 255, 255, 255});
        flush();
        Recording drawn = std::move(g.rec);
        g.rec = std::move(s.outer);
        g.toPixels = s.outerToPixels;
        g.outW = s.outerW;
        g.outH = s.outerH;
        g.clips = std::move(s.outerClips);
        g.stageClipped = s.outerStageClipped;
        g.targets.pop_back();
        // The kept picture is drawn again only when it would come out
        // differently: other drawing, or a picture it uses written since.
        KeptMask& k = *s.kept;
        if (CollectingArt()) {
            k.valid = false;  // drawn without its pictures; nothing is sent
        } else if (!k.valid || !(drawn == k.rec) || writtenSince(drawn, k.written)) {
            k.used = drawnArea(drawn, s.area.w, s.area.h);
            k.clear = k.used.w <= 0 || k.used.h <= 0;
            if (!k.clear) {
                play(drawn);
                if (g.softwareRasterizer) WaitUntilDrawn(g.renderer);
                g.rec.pixels += drawn.pixels;
            }
            k.rec = std::move(drawn);
            k.valid = true;
            textureWritten(k.tex);
            k.written = g.writeClock;
        }
    }
    popClip();
    if (s.kind == MaskScope::Shape && !s.kept->clear) {
        // The kept picture is premultiplied; put the mask's own area of it on,
        // the area cut to the clip so texture coordinates stay inside it.
        Rect r = s.r;
        std::vector<Vec2> poly = {s.m.apply({r.x, r.y + r.h}), s.m.apply({r.x + r.w, r.y + r.h}),
                                  s.m.apply({r.x + r.w, r.y}), s.m.apply({r.x, r.y})};
        const SDL_Rect a{s.area.x + s.kept->used.x, s.area.y + s.kept->used.y, s.kept->used.w,
                         s.kept->used.h};
        float ox = static_cast<float>(s.area.x), oy = static_cast<float>(s.area.y);
        float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
        float tw = static_cast<float>(s.kept->w), th = static_cast<float>(s.kept->h);
        clipPolygon(poly, ax, ay, ax + static_cast<float>(a.w), ay + static_cast<float>(a.h));
        if (poly.size() >= 3) {
            std::vector<SDL_Vertex> v;
            for (Vec2 p : poly)
                v.push_back(
                    {{p.x, p.y},
                     {255, 255, 255, 255},
                     {std::clamp((p.x - ox) / tw, 0.0f, 1.0f), std::clamp((p.y - oy) / th, 0.0f, 1.0f)}});
            std::vector<int> ix;
            for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) ix.insert(ix.end(), {0, i, i + 1});
            submit(s.kept->tex, g.premultiplied, v.data(), static_cast<int>(v.size()), ix.data(),
                   static_cast<int>(ix.size()));
            flush();
        }
    }
}

}  // namespace fv::render
