#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderInternal.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace fv {

namespace {

using render::TexRef;

struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string name;
    bool vsync = false;
    uint64_t frame = 0;
    int drawCalls = 0, switches = 0, lastDrawCalls = 0, lastSwitches = 0;
    SDL_Texture* bound = nullptr;
    bool anyBound = false;

    // Quads waiting to go out in one submission: same texture, same blending.
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    SDL_Texture* batchTex = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;

    // World to pixels for the view being drawn, pixels per world unit, and the
    // pixel size of what we draw into: the window, or a camera's target (base).
    Affine toPixels;
    float pxPerUnit = 1;
    int outW = 1, outH = 1;
    SDL_Texture* base = nullptr;

    std::vector<SDL_Rect> clips;  // the innermost mask's clip is last
    // Mask targets, one per nesting depth; each is at least as large as any
    // picture drawn with it, so the window and smaller captures share them.
    std::vector<SDL_Texture*> targetPool;
    std::vector<SDL_Texture*> targets;  // shaped masks being drawn, innermost last
    std::vector<RenderTexture*> cameraTargets;  // with a GPU texture of ours

    SDL_BlendMode premultiplied = SDL_BLENDMODE_BLEND;
    SDL_BlendMode multiply = SDL_BLENDMODE_BLEND;
};

State g;
const std::string kNoName;

// ---- Submission ------------------------------------------------------------

void flush() {
    if (g.indices.empty()) return;
    if (g.batchTex) SDL_SetTextureBlendMode(g.batchTex, g.batchBlend);
    else SDL_SetRenderDrawBlendMode(g.renderer, g.batchBlend);
    if (SDL_RenderGeometry(g.renderer, g.batchTex, g.verts.data(), static_cast<int>(g.verts.size()),
                           g.indices.data(), static_cast<int>(g.indices.size())) != 0) {
        static bool logged = false;
        if (!logged) Log::Write(std::string("Renderer: drawing failed: ") + SDL_GetError());
        logged = true;
    }
    ++g.drawCalls;
    if (!g.anyBound || g.bound != g.batchTex) ++g.switches;
    g.anyBound = true;
    g.bound = g.batchTex;
    g.verts.clear();
    g.indices.clear();
}

void submit(SDL_Texture* tex, SDL_BlendMode blend, const SDL_Vertex* v, int nv, const int* ix, int ni) {
    if (!g.indices.empty() && (tex != g.batchTex || blend != g.batchBlend)) flush();
    g.batchTex = tex;
    g.batchBlend = blend;
    int base = static_cast<int>(g.verts.size());
    g.verts.insert(g.verts.end(), v, v + nv);
    for (int i = 0; i < ni; ++i) g.indices.push_back(base + ix[i]);
}

Uint8 to8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color vertexColor(Color c, bool premultiplied) {
    if (premultiplied) return {to8(c.r * c.a), to8(c.g * c.a), to8(c.b * c.a), to8(c.a)};
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

SDL_BlendMode blendFor(const TexRef& t) { return t.premultiplied ? g.premultiplied : SDL_BLENDMODE_BLEND; }

// Whether pixel points lie wholly outside the current drawing area.
bool offscreen(const SDL_Vertex* v, int n) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < n; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(g.outW), cy1 = static_cast<float>(g.outH);
    if (!g.clips.empty()) {
        const SDL_Rect& c = g.clips.back();
        cx0 = static_cast<float>(c.x);
        cy0 = static_cast<float>(c.y);
        cx1 = static_cast<float>(c.x + c.w);
        cy1 = static_cast<float>(c.y + c.h);
    }
    return x1 <= cx0 || y1 <= cy0 || x0 >= cx1 || y0 >= cy1;
}

// A rectangle in an element's local frame (y up); uv (u0, v0) is its top left.
void quad(SDL_Texture* tex, SDL_BlendMode blend, const Affine& m, Rect r, float u0, float v0, float u1, float v1,
          SDL_Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    Vec2 p[4] = {m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}), m.apply({r.x + r.w, r.y}),
                 m.apply({r.x, r.y})};
    float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    SDL_Vertex vs[4];
    for (int i = 0; i < 4; ++i) vs[i] = {{p[i].x, p[i].y}, c, {u[i], v[i]}};
    if (offscreen(vs, 4)) return;
    static const int ix[6] = {0, 1, 2, 0, 2, 3};
    submit(tex, blend, vs, 4, ix, 6);
}

void solid(const Affine& m, Rect r, Color c) {
    quad(nullptr, SDL_BLENDMODE_BLEND, m, r, 0, 0, 1, 1, vertexColor(c, false));
}

void missing(const Affine& m, Rect r, float alpha) { solid(m, r, {1, 0, 1, alpha}); }

// ---- Elements --------------------------------------------------------------

Rect fitInside(Rect r, float aspect) {  // aspect = width / height, kept centred
    if (aspect <= 0 || r.h <= 0) return r;
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

float spriteAspect(const Sprite& s, const TexRef& t) {
    if (s.width > 0 && s.height > 0) return static_cast<float>(s.width) / static_cast<float>(s.height);
    return t.h > 0 ? static_cast<float>(t.w) / static_cast<float>(t.h) : 1.0f;
}

void sliced(const TexRef& t, const Affine& m, Rect r, const Sprite& s, float border, SDL_Color c) {
    // Sprites are one texel per UI unit, so the border is the same count of
    // source texels; it shrinks evenly when the rectangle is too small.
    float sw = s.width > 0 ? static_cast<float>(s.width) : static_cast<float>(t.w);
    float sh = s.height > 0 ? static_cast<float>(s.height) : static_cast<float>(t.h);
    float ub = std::min(border / sw, 0.5f), vb = std::min(border / sh, 0.5f);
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
    int ix[54], n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i, b = a + 1, d = a + 4, e = d + 1;
            if (xs[i + 1] - xs[i] <= 0 || ys[j] - ys[j + 1] <= 0) continue;
            int q[6] = {a, b, e, a, e, d};
            for (int k : q) ix[n++] = k;
        }
    if (n) submit(t.tex, blendFor(t), v, 16, ix, n);
}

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
    TexRef t = render::SpriteTexture(*img.sprite);
    if (!t.tex) {
        missing(m, r, alpha);
        return;
    }
    SDL_Color c = vertexColor(col, t.premultiplied);
    switch (img.type) {
        case Image::Type::Sliced:
            if (img.sliceBorder > 0) {
                sliced(t, m, r, *img.sprite, img.sliceBorder, c);
                return;
            }
            break;
        case Image::Type::Filled: {
            if (img.preserveAspect) r = fitInside(r, spriteAspect(*img.sprite, t));
            float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
            if (f <= 0) return;
            r.w *= f;
            quad(t.tex, blendFor(t), m, r, 0, 0, f, 1, c);
            return;
        }
        case Image::Type::Simple:
            break;
    }
    if (img.preserveAspect) r = fitInside(r, spriteAspect(*img.sprite, t));
    quad(t.tex, blendFor(t), m, r, 0, 0, 1, 1, c);
}

void drawRawImage(const GameObject& o, const RawImage& raw, float alpha) {
    Rect r = o.transform().localRect();
    if (r.w <= 0 || r.h <= 0) return;
    Color col = raw.color;
    col.a *= alpha;
    if (col.a <= 0) return;
    Affine m = g.toPixels * o.transform().localToWorld();
    TexRef t;
    if (raw.runtimeTexture) t = render::RuntimeTexture(raw.runtimeTexture);
    else if (raw.texture) t = render::SpriteTexture(*raw.texture);
    else {
        solid(m, r, col);
        return;
    }
    if (!t.tex) {
        missing(m, r, alpha);
        return;
    }
    quad(t.tex, blendFor(t), m, r, 0, 0, 1, 1, vertexColor(col, t.premultiplied));
}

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
    px = std::min(px, 400);  // larger text is drawn scaled up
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
        aspect = a > 0 ? 1 / a : 1;
        pivot = ps.sprite->pivot;
    }
    for (const auto& p : parts) {
        float f = p.life > 0 ? p.age / p.life : 1;
        float size = Lerp(p.size0, p.size1, f);
        Color col = lerpColor(ps.colorStart, ps.colorEnd, f);
        col.a *= alpha;
        if (size <= 0 || col.a <= 0) continue;
        Affine q = m * Affine::TRS(p.pos, p.rot, {size, size * aspect});
        Rect unit{-pivot.x, -pivot.y, 1, 1};
        if (!ps.sprite) solid(q, unit, col);
        else if (!t.tex) missing(q, unit, col.a);
        else quad(t.tex, blendFor(t), q, unit, 0, 0, 1, 1, vertexColor(col, t.premultiplied));
    }
}

// ---- Masks -----------------------------------------------------------------

void applyClip() {
    if (g.clips.empty()) SDL_RenderSetClipRect(g.renderer, nullptr);
    else SDL_RenderSetClipRect(g.renderer, &g.clips.back());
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
            SDL_DestroyTexture(t);
            t = nullptr;
            w = std::max(w, tw);
            h = std::max(h, th);
        }
    }
    if (!t) {
        t = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) {
            static bool logged = false;
            if (!logged) Log::Write(std::string("Renderer: no mask target: ") + SDL_GetError());
            logged = true;
            return nullptr;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, g.premultiplied);
    }
    return t;
}

void setTarget(SDL_Texture* t) {
    SDL_SetRenderTarget(g.renderer, t);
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

struct MaskScope {
    enum Kind { None, Clip, Shape } kind = None;
    SDL_Texture* target = nullptr;
    int targetW = 1, targetH = 1;
    TexRef shape;
    Affine m;
    Rect r;
};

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
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 0);
    SDL_RenderClear(g.renderer);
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
                v.push_back({{p.x, p.y}, {255, 255, 255, 255}, {std::clamp(p.x / tw, 0.0f, 1.0f),
                                                                std::clamp(p.y / th, 0.0f, 1.0f)}});
            std::vector<int> ix;
            for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) ix.insert(ix.end(), {0, i, i + 1});
            submit(s.target, g.premultiplied, v.data(), static_cast<int>(v.size()), ix.data(),
                   static_cast<int>(ix.size()));
            flush();
        }
    }
}

// ---- The tree --------------------------------------------------------------

void drawObject(const GameObject& o, float alpha) {
    for (auto& c : o.components()) {
        if (c->destroyed_ || !c->enabled()) continue;
        Component* p = c.get();
        if (auto img = dynamic_cast<Image*>(p)) drawImage(o, *img, alpha);
        else if (auto raw = dynamic_cast<RawImage*>(p)) drawRawImage(o, *raw, alpha);
        else if (auto txt = dynamic_cast<Text*>(p)) drawText(o, *txt, alpha);
        else if (auto ps = dynamic_cast<ParticleSystem*>(p)) drawParticles(o, *ps, alpha);
    }
}

void walk(const GameObject& o, float parentAlpha) {
    if (!o.activeSelf() || o.destroyed()) return;
    float alpha = parentAlpha;
    if (auto grp = o.GetComponent<CanvasGroup>(); grp && grp->enabled()) alpha *= grp->alpha;
    if (alpha <= 0) return;
    MaskScope scope;
    const Mask* mask = o.GetComponent<Mask>();
    if (mask && mask->enabled() && !beginMask(o, *mask, alpha, scope)) {
        if (scope.kind != MaskScope::None) endMask(scope);
        return;
    }
    drawObject(o, alpha);
    for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], alpha);
    if (scope.kind != MaskScope::None) endMask(scope);
}

bool underCanvas(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (auto c = p->GetComponent<Canvas>(); c) return true;
    return false;
}

// The root canvases on the layers of cullingMask, in sorting order.
void drawCanvases(unsigned cullingMask) {
    std::vector<const Canvas*> canvases;
    World::Get().ForEachObject(
        [&](GameObject& o) {
            if (auto c = o.GetComponent<Canvas>(); c && c->enabled() && !underCanvas(o) && o.activeInHierarchy() &&
                                                   ((cullingMask >> (o.layer & 31)) & 1u))
                canvases.push_back(c);
        },
        true);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* c : canvases) {
        const GameObject& root = c->gameObject();
        float above = root.parent() ? GroupAlpha(*root.parent()) : 1.0f;
        walk(root, above);
    }
    flush();
}

// What drawing into a camera's target changes and puts back afterwards: our
// view and mask state, the counts of the frame, and the device's target and clip.
struct SavedDrawing {
    bool flushed;  // first: what is waiting goes to the current target before anything is saved
    Affine toPixels;
    float pxPerUnit;
    int outW, outH;
    SDL_Texture* base;
    std::vector<SDL_Rect> clips;
    std::vector<SDL_Texture*> targets;
    int drawCalls, switches;
    SDL_Texture* bound;
    bool anyBound;
    SDL_Texture* deviceTarget;
    bool clipped;
    SDL_Rect clip;

    SavedDrawing()
        : flushed((flush(), true)),
          toPixels(g.toPixels), pxPerUnit(g.pxPerUnit), outW(g.outW), outH(g.outH), base(g.base), clips(g.clips),
          targets(g.targets), drawCalls(g.drawCalls), switches(g.switches), bound(g.bound), anyBound(g.anyBound),
          deviceTarget(SDL_GetRenderTarget(g.renderer)), clipped(SDL_RenderIsClipEnabled(g.renderer) == SDL_TRUE),
          clip{0, 0, 0, 0} {
        SDL_RenderGetClipRect(g.renderer, &clip);
    }
    ~SavedDrawing() {
        flush();
        SDL_SetRenderTarget(g.renderer, deviceTarget);
        SDL_RenderSetClipRect(g.renderer, clipped ? &clip : nullptr);
        g.toPixels = toPixels;
        g.pxPerUnit = pxPerUnit;
        g.outW = outW;
        g.outH = outH;
        g.base = base;
        g.clips = std::move(clips);
        g.targets = std::move(targets);
        g.drawCalls = drawCalls;
        g.switches = switches;
        g.bound = bound;
        g.anyBound = anyBound;
    }
    SavedDrawing(const SavedDrawing&) = delete;
    SavedDrawing& operator=(const SavedDrawing&) = delete;
};

void logOnce(bool& logged, const std::string& what) {
    if (!logged) Log::Write("Renderer: " + what + ": " + SDL_GetError());
    logged = true;
}

void releaseTarget(RenderTexture& t) {
    std::erase(g.cameraTargets, &t);
    if (t.gpu && g.renderer) SDL_DestroyTexture(static_cast<SDL_Texture*>(t.gpu));
    t.gpu = nullptr;
}

// The target's texture at its current size, made when missing or resized.
SDL_Texture* cameraTexture(RenderTexture& t) {
    if (auto* tex = static_cast<SDL_Texture*>(t.gpu)) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        if (w == t.width && h == t.height) return tex;
        releaseTarget(t);
    }
    SDL_Texture* tex =
        SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.width, t.height);
    if (!tex) {
        static bool logged = false;
        logOnce(logged, "cannot make a camera target");
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, g.premultiplied);  // what is drawn into it is premultiplied
    t.gpu = tex;
    g.cameraTargets.push_back(&t);
    return tex;
}

}  // namespace

namespace render {
SDL_Renderer* Device() { return g.renderer; }
uint64_t FrameNumber() { return g.frame; }
}  // namespace render

bool Renderer::Open(int width, int height, bool visibleWindow, bool fullscreen, std::string& error) {
    if (g.renderer) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= visibleWindow ? (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE) : SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g.window = SDL_CreateWindow("Frostivo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                                std::max(height, 1), flags);
    if (!g.window) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    std::string tried;
    for (const char* want : {"opengles2", "opengl"}) {
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, want) == 0) index = i;
        }
        if (index < 0) {
            tried += std::string(" ") + want + ": not built in;";
            continue;
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, want);
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (visibleWindow) rflags |= SDL_RENDERER_PRESENTVSYNC;
        SDL_Renderer* r = SDL_CreateRenderer(g.window, index, rflags);
        if (!r) {
            tried += std::string(" ") + want + ": " + SDL_GetError() + ";";
            continue;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(r, &info);
        if (std::strcmp(info.name, "software") == 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
            tried += std::string(" ") + want + ": gave " + info.name + " without render targets;";
            SDL_DestroyRenderer(r);
            continue;
        }
        g.renderer = r;
        g.name = info.name;
        g.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        break;
    }
    if (!g.renderer) {
        error = "no accelerated renderer (OpenGL ES 2 or OpenGL with render targets; the software renderer "
                "is not used):" + tried;
        SDL_DestroyWindow(g.window);
        g.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    g.premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                 SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                 SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    g.multiply = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                            SDL_BLENDOPERATION_ADD);
    Log::Write("Renderer: " + g.name);
    std::string terr;
    if (!render::InitText(terr)) Log::Write("Renderer: no text (" + terr + ")");
    RefreshScreenSize();
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(g.window);
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::SetDpi(ddpi);
    else Screen::SetDpi(160);
    g.frame = 0;
    g.anyBound = false;
    RenderTexture::releaseHook = releaseTarget;
    return true;
}

bool Renderer::isOpen() { return g.renderer != nullptr; }

void Renderer::RefreshScreenSize() {
    if (!g.renderer) return;
    int w = 0, h = 0;
    drawableSize(w, h);
    Screen::SetSize(w, h);
}

void Renderer::DrawFrame() {
    if (!g.renderer) return;
    ++g.frame;
    g.drawCalls = g.switches = 0;
    g.anyBound = false;
    g.verts.clear();
    g.indices.clear();
    g.clips.clear();
    g.targets.clear();
    g.base = nullptr;
    SDL_GetRendererOutputSize(g.renderer, &g.outW, &g.outH);
    g.outW = std::max(g.outW, 1);
    g.outH = std::max(g.outH, 1);
    SDL_SetRenderTarget(g.renderer, nullptr);
    SDL_RenderSetClipRect(g.renderer, nullptr);

    GameObject* camObj = World::Get().MainCamera();
    const Camera* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
    Vec3 cp = camObj ? camObj->transform().position() : Vec3{};
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    unsigned cullingMask = cam ? cam->cullingMask : 0xffffffffu;
    SDL_SetRenderDrawColor(g.renderer, to8(bg.r), to8(bg.g), to8(bg.b), 255);
    SDL_RenderClear(g.renderer);

    // The same mapping the hit tests use: 10 world units fill the screen's height.
    float s = static_cast<float>(Screen::height()) / 10.0f;
    g.pxPerUnit = s;
    g.toPixels = {s, 0, 0, -s, static_cast<float>(Screen::width()) / 2 - cp.x * s,
                  static_cast<float>(Screen::height()) / 2 + cp.y * s};
    drawCanvases(cullingMask);
    g.lastDrawCalls = g.drawCalls;
    g.lastSwitches = g.switches;
    render::SweepRuntimeTextures();
    render::EvictText(g.frame);
}

void Renderer::Present() {
    if (g.renderer) SDL_RenderPresent(g.renderer);
}

bool Renderer::ReadPixels(Texture2D& out) {
    if (!g.renderer) return false;
    flush();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(g.renderer, &w, &h);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        Log::Write(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
        return false;
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the screen is opaque
    out.Apply();
    return true;
}

bool Renderer::RenderCamera(const Camera& cam, RenderTexture& target) {
    if (!g.renderer || target.width <= 0 || target.height <= 0 || !(cam.orthographicSize > 0)) return false;
    SDL_Texture* tex = cameraTexture(target);
    if (!tex) return false;
    SavedDrawing saved;
    g.clips.clear();
    g.targets.clear();
    g.base = tex;
    g.outW = target.width;
    g.outH = target.height;
    SDL_SetRenderTarget(g.renderer, tex);
    SDL_RenderSetClipRect(g.renderer, nullptr);
    // Premultiplied like everything drawn into a target: a clear background is 0, 0, 0, 0.
    SDL_Color clear = vertexColor(cam.backgroundColor, true);
    SDL_SetRenderDrawColor(g.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(g.renderer);

    // 2 × orthographicSize world units fill the target's height.
    Vec3 cp = cam.transform().position();
    float s = static_cast<float>(target.height) / (2 * cam.orthographicSize);
    g.pxPerUnit = s;
    g.toPixels = {s, 0, 0, -s, static_cast<float>(target.width) / 2 - cp.x * s,
                  static_cast<float>(target.height) / 2 + cp.y * s};
    drawCanvases(cam.cullingMask);
    return true;
}

bool Renderer::ReadTarget(const RenderTexture& src, int x, int y, int w, int h, Texture2D& out) {
    auto* tex = static_cast<SDL_Texture*>(src.gpu);
    if (!g.renderer || !tex || w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // The device counts rows from the top; what lies outside the target stays clear.
    int top = th - y - h;
    SDL_Rect want{x, top, w, h}, all{0, 0, tw, th}, part;
    if (SDL_IntersectRect(&want, &all, &part)) {
        std::vector<uint8_t> px(static_cast<size_t>(part.w) * part.h * 4);
        int rc;
        {
            SavedDrawing saved;
            SDL_SetRenderTarget(g.renderer, tex);
            rc = SDL_RenderReadPixels(g.renderer, &part, SDL_PIXELFORMAT_RGBA32, px.data(), part.w * 4);
        }
        if (rc != 0) {
            static bool logged = false;
            logOnce(logged, "cannot read a camera target");
            return false;
        }
        // Back to straight alpha.
        for (int j = 0; j < part.h; ++j) {
            const uint8_t* from = &px[static_cast<size_t>(j) * part.w * 4];
            uint8_t* to = &out.rgba[(static_cast<size_t>(part.y - top + j) * w + (part.x - x)) * 4];
            for (int i = 0; i < part.w * 4; i += 4) {
                unsigned a = from[i + 3];
                for (int k = 0; k < 3; ++k)
                    to[i + k] = a ? static_cast<uint8_t>(std::min(255u, (from[i + k] * 255u + a / 2) / a)) : 0;
                to[i + 3] = static_cast<uint8_t>(a);
            }
        }
    }
    out.Apply();
    return true;
}

void Renderer::ReleaseTarget(RenderTexture& target) { releaseTarget(target); }

bool Renderer::SaveScreenshot(const std::string& pngPath, std::string& error) {
    if (!g.renderer) {
        error = "the renderer is not open";
        return false;
    }
    DrawFrame();
    Texture2D shot(1, 1);
    if (!ReadPixels(shot)) {
        error = std::string("cannot read the picture back: ") + SDL_GetError();
        return false;
    }
    std::vector<uint8_t> png = EncodePng(shot);
    if (png.empty()) {
        error = "cannot encode the picture";
        return false;
    }
    std::ofstream f(pngPath, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!f) {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}

void Renderer::Close() {
    if (!g.renderer) return;
    g.verts.clear();
    g.indices.clear();
    render::ReleaseText();
    render::ReleaseTextures();
    for (SDL_Texture* t : g.targetPool)
        if (t) SDL_DestroyTexture(t);
    g.targetPool.clear();
    g.targets.clear();
    while (!g.cameraTargets.empty()) releaseTarget(*g.cameraTargets.back());
    g.base = nullptr;
    g.clips.clear();
    SDL_DestroyRenderer(g.renderer);
    g.renderer = nullptr;
    if (g.window) SDL_DestroyWindow(g.window);
    g.window = nullptr;
    g.name.clear();
    g.vsync = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Renderer::drawCalls() { return g.lastDrawCalls; }
int Renderer::textureSwitches() { return g.lastSwitches; }
const std::string& Renderer::name() { return g.renderer ? g.name : kNoName; }
bool Renderer::vsync() { return g.vsync; }
void* Renderer::nativeWindow() { return g.window; }

void Renderer::windowSize(int& w, int& h) {
    w = h = 0;
    if (g.window) SDL_GetWindowSize(g.window, &w, &h);
}

void Renderer::drawableSize(int& w, int& h) {
    w = h = 0;
    if (g.renderer) SDL_GetRendererOutputSize(g.renderer, &w, &h);
}

}  // namespace fv
