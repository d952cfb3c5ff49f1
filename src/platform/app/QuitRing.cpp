/*
 * Builds the quit hold's disc and ring as coloured triangles and draws them in one call on the
 * window's SDL renderer. drawQuitRing cuts the full turn into equal steps, and addQuad turns each
 * step into a piece of disc and a piece of ring.
 */
#include "platform/app/QuitRing.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Renderer.h"

namespace fv {

namespace {

// Angles run clockwise from the top: sine gives x, and cosine is subtracted because y grows
// downwards. With r0 = 0 the inner corners meet at the centre and the quad becomes a wedge.
void addQuad(std::vector<SDL_Vertex>& v, float cx, float cy, float r0, float r1, float a0, float a1,
             SDL_Color c) {
    auto at = [&](float r, float a) {
        return SDL_Vertex{{cx + r * std::sin(a), cy - r * std::cos(a)}, c, {0, 0}};
    };
    const SDL_Vertex p0 = at(r0, a0), p1 = at(r1, a0), p2 = at(r1, a1), p3 = at(r0, a1);
    v.insert(v.end(), {p0, p1, p2, p0, p2, p3});
}

}  // namespace

void drawQuitRing(double progress) {
    if (progress <= 0) return;
    SDL_Renderer* r = SDL_GetRenderer(static_cast<SDL_Window*>(Renderer::nativeWindow()));
    if (!r) return;
    int w = 0, h = 0;
    Renderer::drawableSize(w, h);
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    const float outer = static_cast<float>(std::min(w, h)) * 0.18f, inner = outer * 0.72f;
    constexpr int kSteps = 96;
    constexpr float kTurn = 6.2831853f;
    std::vector<SDL_Vertex> v;
    // Progress 0.5 lights 48 of the 96 steps; clamping keeps the count within them.
    const int filled = static_cast<int>(std::lround(std::clamp(progress, 0.0, 1.0) * kSteps));
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = kTurn * static_cast<float>(i) / kSteps,
                    a1 = kTurn * static_cast<float>(i + 1) / kSteps;
        // The disc piece goes in before the ring piece, as later triangles are drawn over earlier
        // ones.
        addQuad(v, cx, cy, 0, outer * 1.08f, a0, a1, {0, 0, 0, 150});
        addQuad(v, cx, cy, inner, outer, a0, a1,
                i < filled ? SDL_Color{255, 255, 255, 255} : SDL_Color{255, 255, 255, 60});
    }
    // Without blending the alpha values would be ignored and the dim disc would be solid black.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace fv
