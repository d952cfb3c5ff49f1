// Quads batched by texture and blending, and the helpers that make them.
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

State g;

// ---- Submission ------------------------------------------------------------

void flush() {
    if (g.indices.empty()) return;
    if (g.batchTex)
        SDL_SetTextureBlendMode(g.batchTex, g.batchBlend);
    else
        SDL_SetRenderDrawBlendMode(g.renderer, g.batchBlend);
    if (SDL_RenderGeometry(g.renderer, g.batchTex, g.verts.data(), static_cast<int>(g.verts.size()),
                           g.indices.data(), static_cast<int>(g.indices.size())) != 0) {
        static bool logged = false;
        if (!logged) Log::write(std::string("Renderer: drawing failed: ") + SDL_GetError());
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

Uint8 to8(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color vertexColor(Color c, bool premultiplied) {
    if (premultiplied) return {to8(c.r * c.a), to8(c.g * c.a), to8(c.b * c.a), to8(c.a)};
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

SDL_BlendMode blendFor(const TexRef& t) {
    return t.premultiplied ? g.premultiplied : SDL_BLENDMODE_BLEND;
}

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
void quad(SDL_Texture* tex, SDL_BlendMode blend, const Affine& m, Rect r, float u0, float v0, float u1,
          float v1, SDL_Color c) {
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

void missing(const Affine& m, Rect r, float alpha) {
    solid(m, r, {1, 0, 1, alpha});
}

}  // namespace fv::render
