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
#include "platform/render/DriverMemory.h"
#include "platform/render/RenderState.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"

namespace fv::render {

// The state shared by the drawing functions here. submit() gathers triangles in an open batch
// (verts, indices, batchTex, batchBlend), flush() closes it into a command of the recording `rec`,
// and play() later carries a recording out on the renderer. The last entry of `clips` limits what
// counts as visible, and `written` maps a texture to the clock value of its last writing.
State g;

// ---- Recording ------------------------------------------------------------

bool Command::operator==(const Command& o) const {
    // The offsets count as well, so equal triangles stored at different places make unequal
    // commands; sameShape() and sameGeometry() compare without regard to place.
    return kind == o.kind && blend == o.blend && tex == o.tex && rect.x == o.rect.x && rect.y == o.rect.y &&
           rect.w == o.rect.w && rect.h == o.rect.h && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && firstVertex == o.firstVertex &&
           vertexCount == o.vertexCount && firstIndex == o.firstIndex && indexCount == o.indexCount;
}

void Recording::clear() {
    cmds.clear();
    verts.clear();
    indices.clear();
    pixels = 0;
}

bool Recording::operator==(const Recording& o) const {
    // Comparing bytes needs a vertex without padding: 8 bytes of position, 4 of colour and 8 of
    // texture coordinates make 20. The pixel estimate is left out of the comparison.
    static_assert(sizeof(SDL_Vertex) == 20, "vertices compare byte by byte");
    return cmds == o.cmds && verts.size() == o.verts.size() && indices == o.indices &&
           (verts.empty() ||
            std::memcmp(verts.data(), o.verts.data(), verts.size() * sizeof(SDL_Vertex)) == 0);
}

namespace {

// Only the last clip is used; it is not cut down here by the ones beneath it.
SDL_Rect drawArea() {
    return g.clips.empty() ? SDL_Rect{0, 0, g.outW, g.outH} : g.clips.back();
}

// Pixels a batch covers: each triangle's area, cut down by the share of its
// bounding box outside the drawing area.
double batchPixels(const std::vector<SDL_Vertex>& v, const std::vector<int>& ix) {
    SDL_Rect a = drawArea();
    double ax0 = a.x, ay0 = a.y, ax1 = a.x + a.w, ay1 = a.y + a.h, total = 0;
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        const SDL_FPoint &p = v[static_cast<size_t>(ix[i])].position,
                         &q = v[static_cast<size_t>(ix[i + 1])].position,
                         &r = v[static_cast<size_t>(ix[i + 2])].position;
        double area = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        double x0 = std::min({p.x, q.x, r.x}), x1 = std::max({p.x, q.x, r.x});
        double y0 = std::min({p.y, q.y, r.y}), y1 = std::max({p.y, q.y, r.y});
        double box = (x1 - x0) * (y1 - y0);
        // A triangle with no width or height covers nothing, and its box would be a division by
        // zero below.
        if (box <= 0) continue;
        double in = std::max(0.0, std::min(x1, ax1) - std::max(x0, ax0)) *
                    std::max(0.0, std::min(y1, ay1) - std::max(y0, ay0));
        // A right triangle filling half of a 100 x 100 box has area 5000; with a quarter of the
        // box inside the drawing area it counts as 1250. Overlapping triangles are each counted.
        total += area * std::min(1.0, in / box);
    }
    return total;
}

}  // namespace

void logOnce(bool& logged, const char* what) {
    // The flag belongs to the caller, so each place that fails is logged once, with the error SDL
    // holds at that moment.
    if (!logged) Log::write(std::string("Renderer: ") + what + ": " + SDL_GetError());
    logged = true;
}

void recordTarget(SDL_Texture* t) {
    // The open batch belongs to the target used so far, so it has to be recorded before the
    // switch. The other record functions flush first for the same reason: commands are played
    // strictly in order.
    flush();
    Command c;
    c.kind = Command::Target;
    c.tex = t;
    g.rec.cmds.push_back(c);
}

void recordClip(const SDL_Rect* r) {
    flush();
    Command c;
    c.kind = r ? Command::Clip : Command::NoClip;
    if (r) c.rect = *r;
    g.rec.cmds.push_back(c);
}

void recordClear(SDL_Color col) {
    flush();
    Command c;
    c.kind = Command::Clear;
    c.color = col;
    g.rec.cmds.push_back(c);
    // Counted as the whole output, whatever clip is set, since clearing ignores clips.
    g.rec.pixels += static_cast<double>(g.outW) * g.outH;
}

void recordFill(const SDL_Rect& r, SDL_Color col) {
    flush();
    Command c;
    c.kind = Command::Fill;
    c.rect = r;
    c.color = col;
    g.rec.cmds.push_back(c);
    // replacesClearedArea() subtracts this same amount when it takes the fill back out.
    g.rec.pixels += static_cast<double>(r.w) * r.h;
}

void play(const Recording& r, SDL_Texture* window, const SDL_Rect* only) {
    // With `only`, every clip is cut down to it and clearing becomes filling
    // it; nothing is drawn while the cut leaves no area at all.
    bool nothing = false;
    // The cut takes effect at a Clip or NoClip command, not at the start of play(), so with `only`
    // a recording needs one of them ahead of its drawing.
    auto clipTo = [&](const SDL_Rect* want) {
        SDL_Rect cut;
        if (!only) {
            SDL_RenderSetClipRect(g.renderer, want);
            return;
        }
        // With `only` at 100, 100 sized 50 x 50, a wanted clip at 120, 0 sized 100 x 300 becomes
        // 120, 100 sized 30 x 50. When the two don't meet, the renderer keeps its old clip, and
        // the flag alone holds back drawing until the next clip command.
        nothing = !SDL_IntersectRect(want ? want : only, only, &cut);
        if (!nothing) SDL_RenderSetClipRect(g.renderer, &cut);
    };
    for (const Command& c : r.cmds) {
        switch (c.kind) {
            case Command::Geometry:
                if (nothing) break;
                // SDL takes the blend mode from the texture when there is one and from the
                // renderer's draw state otherwise.
                if (c.tex)
                    SDL_SetTextureBlendMode(c.tex, c.blend);
                else
                    SDL_SetRenderDrawBlendMode(g.renderer, c.blend);
                // Indices count from the command's own first vertex, so the vertex pointer has to
                // start there too.
                if (SDL_RenderGeometry(g.renderer, c.tex, &r.verts[static_cast<size_t>(c.firstVertex)],
                                       c.vertexCount, &r.indices[static_cast<size_t>(c.firstIndex)],
                                       c.indexCount) != 0) {
                    static bool logged = false;
                    logOnce(logged, "drawing failed");
                }
                break;
            case Command::Clip:
                clipTo(&c.rect);
                break;
            case Command::NoClip:
                clipTo(nullptr);
                break;
            case Command::Target:
                // A null texture in the command stands for the game's main target, which the
                // caller passes as `window`.
                SDL_SetRenderTarget(g.renderer, c.tex ? c.tex : window);
                break;
            case Command::Clear:
                if (nothing) break;
                SDL_SetRenderDrawColor(g.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                if (only) {  // clearing would ignore the clip
                    // Without blending, the fill writes the colour and its alpha as they are, just
                    // as clearing would. The null rectangle means the whole target, limited by the
                    // clip.
                    SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(g.renderer, nullptr);
                } else {
                    SDL_RenderClear(g.renderer);
                }
                break;
            case Command::Fill:
                if (nothing) break;
                SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(g.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRect(g.renderer, &c.rect);
                break;
        }
    }
}

namespace {

// Whether two commands have the same triangles (the same indices over as many
// vertices), wherever those vertices are.
bool sameShape(const Recording& a, const Command& ca, const Recording& b, const Command& cb) {
    // The counts are compared first, which keeps std::equal from reading past the second command's
    // indices.
    return ca.vertexCount == cb.vertexCount && ca.indexCount == cb.indexCount &&
           std::equal(a.indices.begin() + ca.firstIndex, a.indices.begin() + ca.firstIndex + ca.indexCount,
                      b.indices.begin() + cb.firstIndex);
}

// Grows the box by the triangles of two commands of the same shape that moved
// or changed colour, in both frames; false when the shapes differ, and only
// the whole of both commands will do.
bool growByChangedTriangles(PixelBox& box, const Recording& a, const Command& ca, const Recording& b,
                            const Command& cb) {
    // A false result may leave the box partly grown; changedArea() then adds both commands whole,
    // so nothing is lost.
    if (!sameShape(a, ca, b, cb)) return false;
    const SDL_Vertex* va = &a.verts[static_cast<size_t>(ca.firstVertex)];
    const SDL_Vertex* vb = &b.verts[static_cast<size_t>(cb.firstVertex)];
    const int* ix = &b.indices[static_cast<size_t>(cb.firstIndex)];
    for (int t = 0; t + 2 < cb.indexCount; t += 3) {
        bool changed = false;
        for (int k = 0; k < 3 && !changed; ++k) {
            const int v = ix[t + k];
            if (v < 0 || v >= cb.vertexCount) return false;
            // The whole vertex is compared, so a picture whose texture coordinates alone changed,
            // such as the next frame of an animation, counts as changed too.
            changed = std::memcmp(&va[v], &vb[v], sizeof(SDL_Vertex)) != 0;
        }
        if (!changed) continue;
        for (int k = 0; k < 3; ++k) {
            box.add(va[ix[t + k]].position);
            box.add(vb[ix[t + k]].position);
        }
    }
    return true;
}

bool sameGeometry(const Recording& a, const Command& ca, const Recording& b, const Command& cb) {
    // The shapes are compared first because the byte comparison relies on both commands having the
    // same number of vertices.
    return sameShape(a, ca, b, cb) &&
           std::memcmp(&a.verts[static_cast<size_t>(ca.firstVertex)],
                       &b.verts[static_cast<size_t>(cb.firstVertex)],
                       static_cast<size_t>(ca.vertexCount) * sizeof(SDL_Vertex)) == 0;
}

}  // namespace

bool writtenSince(const Recording& r, uint64_t clock) {
    const SDL_Texture* last = nullptr;
    for (const Command& c : r.cmds) {
        // Runs of commands with the same texture are looked up once.
        if (c.kind != Command::Geometry || !c.tex || c.tex == last) continue;
        last = c.tex;
        auto it = g.written.find(c.tex);
        // Only a later writing counts: with a clock of 7, a texture written at 7 is unchanged and
        // one written at 8 is not. A texture without an entry counts as unchanged.
        if (it != g.written.end() && it->second > clock) return true;
    }
    return false;
}

bool changedArea(const Recording& was, const Recording& now, uint64_t since, int w, int h, SDL_Rect& out) {
    // False means the two recordings differ in more than their triangles, so no smaller area can
    // be given, and `out` is left alone. True with an empty rectangle means that nothing changed.
    if (was.cmds.size() != now.cmds.size()) return false;
    PixelBox box;
    for (size_t i = 0; i < now.cmds.size(); ++i) {
        const Command &a = was.cmds[i], &b = now.cmds[i];
        if (a.kind != b.kind || a.tex != b.tex || a.blend != b.blend) return false;
        if (a.kind != Command::Geometry) {
            // Clips, targets, clears and fills must match exactly, because a change in one can
            // affect pixels far from the triangles collected in the box.
            if (!(a == b)) return false;
            continue;
        }
        auto written = b.tex ? g.written.find(b.tex) : g.written.end();
        bool rewritten = written != g.written.end() && written->second > since;
        // A rewritten texture shows new pixels through unchanged triangles, so such a batch skips
        // both shortcuts and is added whole.
        if (!rewritten && sameGeometry(was, a, now, b)) continue;
        // A batch in which only some pictures moved (a sparkle among still
        // ones) is redrawn where those were and are, not over the whole batch.
        if (!rewritten && growByChangedTriangles(box, was, a, now, b)) continue;
        box.add(was, a);
        box.add(now, b);
    }
    out = box.pixels(w, h);
    return true;
}

void PixelBox::add(const Recording& r, const Command& c) {
    for (int i = 0; i < c.vertexCount; ++i) add(r.verts[static_cast<size_t>(c.firstVertex + i)].position);
}

SDL_Rect PixelBox::pixels(int w, int h) const {
    if (empty()) return {0, 0, 0, 0};
    // The box is rounded outwards, widened by a pixel and cut to the target: with w = 100, x from
    // 10.4 to 20.2 gives 9 to 22, a width of 13. A box wholly outside ends up with no width or
    // height.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(w, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(h, static_cast<int>(std::ceil(y1)) + 1);
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

void destroyTexture(SDL_Texture* t) {
    if (!t) return;
    // A later texture may get the same address, and it must not inherit this one's clock.
    g.written.erase(t);
    // This has to come before SDL_DestroyTexture, while the texture can still be chosen as a
    // target.
    DetachTargetBeforeDestroy(g.renderer, t);
    SDL_DestroyTexture(t);
}

// ---- Submission ------------------------------------------------------------

void flush() {
    // Closes the open batch into one Geometry command. Indices are copied unchanged and stay
    // relative to firstVertex: if the recording already holds 40 vertices, firstVertex is 40 and
    // index 0 means vertex 40. The offsets must therefore be taken before the vertices and indices
    // are appended.
    if (g.indices.empty()) return;
    Recording& r = g.rec;
    Command c;
    c.kind = Command::Geometry;
    c.tex = g.batchTex;
    c.blend = g.batchBlend;
    c.firstVertex = static_cast<int>(r.verts.size());
    c.vertexCount = static_cast<int>(g.verts.size());
    c.firstIndex = static_cast<int>(r.indices.size());
    c.indexCount = static_cast<int>(g.indices.size());
    r.verts.insert(r.verts.end(), g.verts.begin(), g.verts.end());
    r.indices.insert(r.indices.end(), g.indices.begin(), g.indices.end());
    r.pixels += batchPixels(g.verts, g.indices);
    r.cmds.push_back(c);
    g.verts.clear();
    g.indices.clear();
}

void submit(SDL_Texture* tex, SDL_BlendMode blend, const SDL_Vertex* v, int nv, const int* ix, int ni) {
    // One command has one texture and one blend mode, so a change of either closes the batch.
    // Nothing is reordered, which keeps later pictures on top of earlier ones.
    if (!g.indices.empty() && (tex != g.batchTex || blend != g.batchBlend)) flush();
    g.batchTex = tex;
    g.batchBlend = blend;
    int base = static_cast<int>(g.verts.size());
    g.verts.insert(g.verts.end(), v, v + nv);
    // The caller's indices start at 0 and are moved past the vertices already in the batch: a
    // second quad's 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
    for (int i = 0; i < ni; ++i) g.indices.push_back(base + ix[i]);
}

Uint8 to8(float v) {
    // Clamping comes first, because a value above 1 would wrap round in eight bits. Halves round
    // up: 0.5 gives 127.5 and so 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color vertexColor(Color c, bool premultiplied) {
    // Premultiplied textures need their tint multiplied by alpha as well: 1, 0.5, 0 at alpha 0.5
    // becomes 128, 64, 0, 128. The product is taken before rounding.
    if (premultiplied) return {to8(c.r * c.a), to8(c.g * c.a), to8(c.b * c.a), to8(c.a)};
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

SDL_BlendMode blendFor(const TexRef& t) {
    return t.premultiplied ? g.premultiplied : SDL_BLENDMODE_BLEND;
}

// Whether pixel points lie wholly outside the current drawing area.
bool offscreen(const SDL_Vertex* v, int n) {
    PixelBox b;
    for (int i = 0; i < n; ++i) b.add(v[i].position);
    float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(g.outW), cy1 = static_cast<float>(g.outH);
    if (!g.clips.empty()) {
        const SDL_Rect& c = g.clips.back();
        cx0 = static_cast<float>(c.x);
        cy0 = static_cast<float>(c.y);
        cx1 = static_cast<float>(c.x + c.w);
        cy1 = static_cast<float>(c.y + c.h);
    }
    // Only the bounding box is tested, so a rotated shape near a corner may pass as visible, which
    // costs a draw but loses nothing. A box that merely touches the edge is outside.
    return b.x1 <= cx0 || b.y1 <= cy0 || b.x0 >= cx1 || b.y0 >= cy1;
}

bool outOfView(const Affine& m, Rect r) {
    Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
                 m.apply({r.x, r.y + r.h})};
    SDL_Vertex v[4];
    // Colour and texture coordinates stay zero, since offscreen() reads positions alone.
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, {0, 0, 0, 0}, {0, 0}};
    return offscreen(v, 4);
}

// Whether four pixel points make an upright rectangle covering x0..x1, y0..y1
// (the centre of every pixel in it, when `slack` is just under half a pixel).
bool coversBox(const SDL_Vertex* v, float x0, float y0, float x1, float y1, float slack = 0.01f) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    const SDL_FPoint &a = v[0].position, &b = v[1].position, &c = v[2].position, &d = v[3].position;
    // The points come in quad()'s order: top left, top right, bottom right, bottom left. A quad
    // turned by 90 degrees fails here, while a mirrored one passes, because the test below uses
    // the smaller and larger of each pair.
    if (!(near(a.y, b.y) && near(c.y, d.y) && near(a.x, d.x) && near(b.x, c.x))) return false;
    // With a slack of 0.45, a quad from 0.4 to 99.6 still covers a box from 0 to 100: the
    // outermost pixel centres, 0.5 and 99.5, lie inside it.
    return std::min(a.x, b.x) <= x0 + slack && std::min(a.y, d.y) <= y0 + slack &&
           std::max(a.x, b.x) >= x1 - slack && std::max(a.y, d.y) >= y1 - slack;
}

// Whether four pixel points cover the whole target, with nothing (no clip,
// no mask) between them and the target.
bool coversTarget(const SDL_Vertex* v) {
    return g.targets.empty() && g.clips.empty() &&
           coversBox(v, 0, 0, static_cast<float>(g.outW), static_cast<float>(g.outH));
}

// A quad that covers the whole of a mask's area just cleared is written over
// it as it is (what blending it over clear would give), and the clearing goes.
bool replacesClearedArea(const SDL_Vertex* v, SDL_BlendMode& blend) {
    // With a batch open, the last recorded command is not what lies directly beneath the quad, so
    // the clearing has to stay.
    if (!g.indices.empty() || g.rec.cmds.empty()) return false;
    const Command& last = g.rec.cmds.back();
    if (last.kind != Command::Fill || last.color.a != 0 ||
        (blend != SDL_BLENDMODE_BLEND && blend != g.premultiplied))
        return false;
    const SDL_Rect& r = last.rect;
    if (!coversBox(v, static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
                   static_cast<float>(r.y + r.h), 0.45f))
        return false;
    g.rec.pixels -= static_cast<double>(r.w) * r.h;
    g.rec.cmds.pop_back();
    // Over clear pixels, a premultiplied colour blends to itself and can be written without
    // blending. A straight one still has to be multiplied by its alpha, so it takes a mode of its
    // own. `blend` changes for the caller only when the clearing was removed.
    blend = blend == SDL_BLENDMODE_BLEND ? g.replaceStraight : SDL_BLENDMODE_NONE;
    return true;
}

// Everything recorded for the current target so far lies under an opaque
// cover: only the choice of target and clip is kept.
void dropCovered() {
    // The open batch is covered too; flushing moves it into the recording, where it is dropped
    // with the rest.
    flush();
    Recording& r = g.rec;
    size_t keep = 0;
    // Only the commands at the head are kept, up to the first of another kind. None of them uses
    // vertices or indices, so both lists can be emptied.
    while (keep < r.cmds.size() &&
           (r.cmds[keep].kind == Command::Target || r.cmds[keep].kind == Command::NoClip))
        ++keep;
    r.cmds.resize(keep);
    r.verts.clear();
    r.indices.clear();
    r.pixels = 0;
}

// A rectangle in an element's local frame (y up); uv (u0, v0) is its top left.
void quad(SDL_Texture* tex, SDL_BlendMode blend, const Affine& m, Rect r, float u0, float v0, float u1,
          float v1, SDL_Color c, bool opaque) {
    if (r.w <= 0 || r.h <= 0) return;
    // Local y points up, so the top edge is r.y + r.h. The order of the points is what
    // coversBox(), the texture coordinates and the area below rely on.
    Vec2 p[4] = {m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}), m.apply({r.x + r.w, r.y}),
                 m.apply({r.x, r.y})};
    float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    SDL_Vertex vs[4];
    for (int i = 0; i < 4; ++i) vs[i] = {{p[i].x, p[i].y}, c, {u[i], v[i]}};
    if (offscreen(vs, 4)) return;
    // The replacing blend mode already does the work; leaving `opaque` set could overwrite it
    // below.
    if (replacesClearedArea(vs, blend)) opaque = false;
    if (opaque && c.a == 255) {
        // Blending a fully opaque picture changes nothing, so a large one goes
        // without; one covering the whole target hides all drawn before it.
        if (coversTarget(vs)) dropCovered();
        float area = std::fabs((p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[3].x - p[0].x) * (p[1].y - p[0].y));
        // Large means at least a quarter of the output: on 1080 x 1920, 518,400 pixels or more. A
        // smaller quad keeps its blend mode and can still join a batch of blended ones.
        if (area * 4 >= static_cast<float>(g.outW) * static_cast<float>(g.outH)) blend = SDL_BLENDMODE_NONE;
    }
    // Two triangles that share the diagonal from top left to bottom right.
    static const int ix[6] = {0, 1, 2, 0, 2, 3};
    submit(tex, blend, vs, 4, ix, 6);
}

void picture(const TexRef& t, const Affine& m, Rect r, float u0, float v0, float u1, float v1, SDL_Color c) {
    quad(t.tex, blendFor(t), m, r, u0, v0, u1, v1, c, t.opaque);
}

void solid(const Affine& m, Rect r, Color c) {
    // Without a texture the colour's alpha alone decides, so `opaque` can be true: quad() still
    // checks that the alpha is 255.
    quad(nullptr, SDL_BLENDMODE_BLEND, m, r, 0, 0, 1, 1, vertexColor(c, false), true);
}

void missing(const Affine& m, Rect r, float alpha) {
    // Magenta marks a picture whose texture could not be had, at the strength the picture would
    // have had.
    solid(m, r, {1, 0, 1, alpha});
}

}  // namespace fv::render
