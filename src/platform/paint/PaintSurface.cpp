/*
 * Paints brush stamps into a byte picture held in memory and copies that picture into a texture
 * for display. Update turns the pointer into strokes: beginStroke saves the undo picture, settles
 * the lock area and lays the first stamp, strokeTo continues through segment, and all blending
 * happens in paintStamp. Code that changes pixels sets textureNeedsUpdate, and LateUpdate does the
 * copy. initializeEverything has to run first, on an active object, because strokes and stamps do
 * nothing while pixels is empty. Rows run bottom first here but top first in a Texture2D, so each
 * access to a texture's bytes flips the row.
 */
#include "platform/paint/PaintSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"

namespace fv {

namespace {

constexpr int kDefaultBrush = 16;    // texels across the round brush used before any is set
constexpr float kSimilarAlpha = 64;  // lock areas: alpha step (of 255) that ends a region
constexpr uint8_t kBlack = 26;       // channels at or below this count as black outline

// Alpha (0..255) of a picture at a surface texel, the picture stretched over
// a w x h surface.
uint8_t alphaAt(const Texture2D& t, int x, int y, int w, int h) {
    // Nearest texel by integer division: column 300 of a 512 wide surface reads column 150 of a
    // 256 wide picture.
    int sx = std::min(t.width - 1, x * t.width / w);
    int sy = std::min(t.height - 1, y * t.height / h);
    return t.rgba[(static_cast<size_t>(t.height - 1 - sy) * t.width + sx) * 4 + 3];
}

}  // namespace

// Running this again discards the painting, the undo picture and the lock area, but keeps the
// brush, the mask and the pattern.
void PaintSurface::initializeEverything() {
    if (!gameObject().activeInHierarchy()) return;
    // At least one texel each way, since later code divides by w_ and h_.
    w_ = std::max(1, static_cast<int>(std::lround(resolution.x)));
    h_ = std::max(1, static_cast<int>(std::lround(resolution.y)));
    pixels.assign(static_cast<size_t>(w_) * h_ * 4, 0);
    if (drawingTex_) copyPicture(*drawingTex_);
    tex = std::make_shared<Texture2D>(w_, h_);
    if (auto* raw = gameObject().getComponent<RawImage>()) raw->runtimeTexture = tex;
    lock_.clear();
    undo_.clear();
    stroking_ = false;
    // Has to be set before the call, which otherwise returns without copying.
    textureNeedsUpdate = true;
    updateTexture();
}

// Overwrites all four channels with the nearest source texel, without blending. pixels must
// already have its size, and the caller sets textureNeedsUpdate. An empty picture changes nothing.
void PaintSurface::copyPicture(const Texture2D& p) {
    if (p.width <= 0 || p.height <= 0) return;
    for (int y = 0; y < h_; ++y) {
        int sy = std::min(p.height - 1, y * p.height / h_);
        const uint8_t* srcRow = &p.rgba[static_cast<size_t>(p.height - 1 - sy) * p.width * 4];
        uint8_t* dst = &pixels[static_cast<size_t>(y) * w_ * 4];
        for (int x = 0; x < w_; ++x) {
            int sx = std::min(p.width - 1, x * p.width / w_);
            std::memcpy(dst + x * 4, srcRow + sx * 4, 4);
        }
    }
}

// Before initialization the picture is only kept for later; afterwards it replaces the painting at
// once. Null forgets the stored picture and leaves pixels as they are.
void PaintSurface::setDrawingTexture(std::shared_ptr<Texture2D> picture) {
    drawingTex_ = std::move(picture);
    if (drawingTex_ && !pixels.empty()) {
        copyPicture(*drawingTex_);
        textureNeedsUpdate = true;
    }
}

// Only the brush's alpha is copied out, so later changes to that texture have no effect, while the
// pattern is shared and read at each stamp.
void PaintSurface::setBitmapBrush(std::shared_ptr<Texture2D> brush, BrushType, bool additive,
                                  bool canDrawOnBlack, Color color, bool usesLockMasks, bool usesBrushAlpha,
                                  const std::shared_ptr<Texture2D>& pattern) {
    if (brush && brush->width > 0 && brush->height > 0) {
        brushW_ = brush->width;
        brushH_ = brush->height;
        brushAlpha_.resize(static_cast<size_t>(brushW_) * brushH_);
        for (int y = 0; y < brushH_; ++y)
            for (int x = 0; x < brushW_; ++x)
                brushAlpha_[static_cast<size_t>(y) * brushW_ + x] =
                    brush->rgba[(static_cast<size_t>(brushH_ - 1 - y) * brushW_ + x) * 4 + 3];
    } else {
        // An empty brushAlpha_ is what marks the round brush. brushW_ and brushH_ keep their old
        // values here, so test brushAlpha_ before using them.
        brushAlpha_.clear();  // the round default
    }
    useAdditiveColors = additive;
    canDrawOnBlack_ = canDrawOnBlack;
    color_ = color;
    if (usesLockMasks) useLockArea = true;
    usesBrushAlpha_ = usesBrushAlpha;
    pattern_ = pattern;
}

// The mask serves as the source for lock areas at once, but limits paint only after
// setMaskTextureMode. An existing lock area is not recomputed.
void PaintSurface::setDrawingMask(std::shared_ptr<Texture2D> mask) {
    maskTex = std::move(mask);
}

void PaintSurface::setMaskTextureMode() {
    maskMode_ = true;
}

// Does no bounds check, so x and y must lie on the surface. The mask is preferred even when mask
// mode is off.
float PaintSurface::lockSourceAlpha(int x, int y) const {
    if (maskTex && maskTex->width > 0 && maskTex->height > 0) return alphaAt(*maskTex, x, y, w_, h_);
    return pixels[(static_cast<size_t>(y) * w_ + x) * 4 + 3];
}

bool PaintSurface::lockAreaContains(int x, int y) const {
    if (lock_.empty() || x < 0 || y < 0 || x >= w_ || y >= h_) return false;
    return lock_[static_cast<size_t>(y) * w_ + x] != 0;
}

// A start outside the surface leaves no lock area at all, and a stroke begun there is not
// confined.
void PaintSurface::createAreaLockMask(int x, int y) {
    lock_.clear();
    if (pixels.empty() || x < 0 || y < 0 || x >= w_ || y >= h_) return;
    lock_.assign(static_cast<size_t>(w_) * h_, 0);
    // Neighbours are compared with this start value, not with each other, so a soft gradient
    // cannot lead the fill on step by step. From alpha 255 the region takes 191 and stops at 190.
    float seed = lockSourceAlpha(x, y);
    std::vector<int> todo{y * w_ + x};
    // Texels are marked when queued, not when taken out, so each enters the list at most once.
    lock_[static_cast<size_t>(todo.back())] = 1;
    while (!todo.empty()) {
        int i = todo.back();
        todo.pop_back();
        int cx = i % w_, cy = i / w_;
        // Diagonal neighbours do not connect, so even a one-texel diagonal line closes off a
        // region.
        const int next[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (auto& n : next) {
            // Must come before the index is formed: column -1 would otherwise land on the last
            // column of the row below.
            if (n[0] < 0 || n[1] < 0 || n[0] >= w_ || n[1] >= h_) continue;
            int j = n[1] * w_ + n[0];
            if (lock_[static_cast<size_t>(j)] ||
                std::fabs(lockSourceAlpha(n[0], n[1]) - seed) > kSimilarAlpha)
                continue;
            lock_[static_cast<size_t>(j)] = 1;
            todo.push_back(j);
        }
    }
}

void PaintSurface::updateTexture() {
    if (!textureNeedsUpdate || !tex) return;
    // On a size mismatch the flag stays set, so a later call tries again.
    if (tex->width != w_ || tex->height != h_ || pixels.size() != tex->rgba.size()) return;
    size_t row = static_cast<size_t>(w_) * 4;
    for (int y = 0; y < h_; ++y)  // texture rows are stored top first
        std::memcpy(&tex->rgba[static_cast<size_t>(h_ - 1 - y) * row], &pixels[static_cast<size_t>(y) * row],
                    row);
    tex->apply();
    textureNeedsUpdate = false;
}

// There is one level of undo: the saved picture is used up here, and a second call does nothing
// until another stroke has saved one.
void PaintSurface::undo() {
    if (undo_.size() != pixels.size() || undo_.empty()) return;
    pixels = undo_;
    undo_.clear();
    textureNeedsUpdate = true;
}

// Goes from screen to world to the element's local frame, then takes the fraction of its
// rectangle. The result is not clamped, and an element without area gives (-1, -1), which is off
// the surface.
Vec2 PaintSurface::texelAt(Vec2 screen) const {
    Vec2 world = EventSystem::screenToWorld(screen).xy();
    const Transform& t = transform();
    Vec2 local = t.localToWorld().inverse().apply(world);
    Rect r = t.localRect();
    if (r.w <= 0 || r.h <= 0) return {-1, -1};
    // With r.x = -100, r.w = 200 and 512 texels, local x 50 gives 150 / 200 * 512 = 384.
    return {(local.x - r.x) / r.w * static_cast<float>(w_), (local.y - r.y) / r.h * static_cast<float>(h_)};
}

namespace {

// 0..1 to 0..255, rounded, without a call into the maths library.
inline uint8_t round8(float v) {
    // The clamp comes first because converting a float outside the byte's range is undefined.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// The tables depend on the colour's alpha alone, so a change of hue or brush does not rebuild
// their 65536 entries.
void PaintSurface::prepareBlend() {
    if (blendAlpha_ == color_.a && !coverage_.empty()) return;
    blendAlpha_ = color_.a;
    coverage_.resize(256);
    for (int s = 0; s < 256; ++s)
        coverage_[static_cast<size_t>(s)] = static_cast<float>(s) / 255.0f * color_.a;
    // 1 / the alpha after painting, for each brush value and alpha under it.
    inverseAlpha_.resize(256 * 256);
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) {
            // With colour alpha 0.5 and brush value 255, a is 0.5: over an empty texel outA is 0.5
            // and the entry 2, over an opaque one both are 1. outA is 0 only when paint and texel
            // are both clear.
            float a = coverage_[static_cast<size_t>(s)], da = static_cast<float>(d) / 255.0f;
            float outA = a + da * (1 - a);
            inverseAlpha_[static_cast<size_t>(s) * 256 + static_cast<size_t>(d)] = outA > 0 ? 1 / outA : 0;
        }
}

void PaintSurface::paintStamp(Vec2 c) {
    if (pixels.empty()) return;
    bool round = brushAlpha_.empty();
    int bw = round ? kDefaultBrush : brushW_, bh = round ? kDefaultBrush : brushH_;
    // The stamp is centred on c: at c.x = 100 a 16-texel brush covers columns 92 to 107.
    int ox = static_cast<int>(std::lround(c.x - static_cast<float>(bw) / 2));
    int oy = static_cast<int>(std::lround(c.y - static_cast<float>(bh) / 2));
    // Only the brush's rectangle, clipped to the surface, is visited.
    int i0 = std::max(0, -ox), j0 = std::max(0, -oy);
    // These bounds count within the brush. With ox = -5 and a 16-texel brush, i runs from 5 to 15
    // and paints columns 0 to 10.
    int i1 = std::min(bw, w_ - ox), j1 = std::min(bh, h_ - oy);
    if (i0 >= i1 || j0 >= j1) return;
    prepareBlend();
    // strokeLocked_ keeps its value after the release, so stamps made from code then still obey
    // the last stroke's area.
    bool locked = strokeLocked_ && !lock_.empty();
    bool patterned = pattern_ && pattern_->width > 0 && pattern_->height > 0;
    const Texture2D* mask =
        maskMode_ && maskTex && maskTex->width > 0 && maskTex->height > 0 ? maskTex.get() : nullptr;
    // Where the stamp's columns fall in the mask and the pattern, worked out
    // once a stamp rather than once a texel.
    maskColumn_.resize(static_cast<size_t>(bw));
    patternColumn_.resize(static_cast<size_t>(bw));
    for (int i = i0; i < i1; ++i) {
        int x = ox + i;
        if (mask) maskColumn_[static_cast<size_t>(i)] = std::min(mask->width - 1, x * mask->width / w_);
        // The clipping keeps x at 0 or above, so the remainder is a valid column. Counting from
        // the surface's edge, not the stamp's, makes the pattern line up between overlapping
        // stamps.
        if (patterned) patternColumn_[static_cast<size_t>(i)] = x % pattern_->width;
    }
    const float col[3] = {color_.r, color_.g, color_.b};
    constexpr float k1 = 1.0f / 255.0f;
    for (int j = j0; j < j1; ++j) {
        int y = oy + j;
        const uint8_t* maskRow = nullptr;
        if (mask) {
            int sy = std::min(mask->height - 1, y * mask->height / h_);
            maskRow = &mask->rgba[static_cast<size_t>(mask->height - 1 - sy) * mask->width * 4];
        }
        const uint8_t* patternRow =
            patterned ? &pattern_->rgba[static_cast<size_t>(pattern_->height - 1 - y % pattern_->height) *
                                        pattern_->width * 4]
                      : nullptr;
        // Distances are taken from texel centres, hence the half.
        float dy = static_cast<float>(j) + 0.5f - static_cast<float>(bh) / 2;
        for (int i = i0; i < i1; ++i) {
            int x = ox + i;
            int shape;
            if (round) {
                float dx = static_cast<float>(i) + 0.5f - static_cast<float>(bw) / 2;
                // For 16 texels the limit is 64: an offset of (-7.5, -0.5) gives 56.5 and is
                // painted, the corner (-7.5, -7.5) gives 112.5 and is not.
                shape = dx * dx + dy * dy <= static_cast<float>(bw * bw) / 4 ? 255 : 0;
            } else {
                shape = usesBrushAlpha_ ? brushAlpha_[static_cast<size_t>(j) * bw + i] : 255;
            }
            float a = coverage_[static_cast<size_t>(shape)];
            if (a <= 0) continue;
            size_t k = static_cast<size_t>(y) * w_ + x;
            if (locked && !lock_[k]) continue;
            if (maskRow && maskRow[maskColumn_[static_cast<size_t>(i)] * 4 + 3] <= 127) continue;
            uint8_t* p = &pixels[k * 4];
            // The alpha test matters because a cleared surface is all zero bytes: transparent
            // black must still take paint.
            if (!canDrawOnBlack_ && p[3] > 127 && p[0] <= kBlack && p[1] <= kBlack && p[2] <= kBlack)
                continue;
            float src[3] = {col[0], col[1], col[2]};
            if (patternRow) {
                const uint8_t* q = &patternRow[patternColumn_[static_cast<size_t>(i)] * 4];
                for (int ch = 0; ch < 3; ++ch) src[ch] *= static_cast<float>(q[ch]) * k1;
            }
            if (useAdditiveColors) {
                // Adds to the colour already there and saturates at 255. Alpha only rises to the
                // paint's own and is never lowered.
                for (int ch = 0; ch < 3; ++ch) p[ch] = round8(static_cast<float>(p[ch]) * k1 + src[ch] * a);
                p[3] = std::max(p[3], round8(a));
                continue;
            }
            // Alpha-over in straight alpha.
            float da = static_cast<float>(p[3]) * k1;
            // Weight of the old colour; k1 is folded in so that the byte p[ch] can be multiplied
            // directly.
            float under = da * (1 - a) * k1;
            // White at a = 0.5 over opaque black gives 0.5 * 1, so 128 with alpha 255. Over an
            // empty texel it gives 0.5 * 2, so full white with alpha 128 and no dark fringe.
            float inv = inverseAlpha_[static_cast<size_t>(shape) * 256 + p[3]];
            for (int ch = 0; ch < 3; ++ch)
                p[ch] = round8((src[ch] * a + static_cast<float>(p[ch]) * under) * inv);
            p[3] = round8(a + da * (1 - a));
        }
    }
    textureNeedsUpdate = true;
}

float PaintSurface::spacing() const {
    int bw = brushAlpha_.empty() ? kDefaultBrush : brushW_,
        bh = brushAlpha_.empty() ? kDefaultBrush : brushH_;
    // The shorter side counts, so 16 by 40 texels step by 4. The floor of 1 keeps tiny brushes
    // from multiplying the stamps in segment.
    return std::max(1.0f, static_cast<float>(std::min(bw, bh)) / 4);
}

// Leaves out the stamp at from, which the caller has already laid; a second one would darken
// translucent paint. A length of 10 at spacing 4 gives n = 3, with stamps at one third, two thirds
// and the end. Zero length gives none.
void PaintSurface::segment(Vec2 from, Vec2 to) {
    int n = static_cast<int>(std::ceil((to - from).length() / spacing()));
    for (int k = 1; k <= n; ++k)
        paintStamp(from + (to - from) * (static_cast<float>(k) / static_cast<float>(n)));
}

void PaintSurface::paintLine(Vec2 from, Vec2 to) {
    paintStamp(from);
    segment(from, to);
}

void PaintSurface::beginStroke(Vec2 screen) {
    stroking_ = false;
    if (!drawEnabled || pixels.empty()) return;
    Vec2 t = texelAt(screen);
    // Has to precede the first stamp, or undo would leave that stamp behind.
    if (undoEnabled) undo_ = pixels;
    strokeLocked_ = false;
    if (useLockArea) {
        // floor, not a plain cast, which would turn -0.5 into column 0 and count a press just
        // outside as inside.
        int x = static_cast<int>(std::floor(t.x)), y = static_cast<int>(std::floor(t.y));
        // A press inside the present area reuses it, including one prepared by code through
        // createAreaLockMask.
        if (!lockAreaContains(x, y)) createAreaLockMask(x, y);
        strokeLocked_ = !lock_.empty();
    }
    stroking_ = true;
    paintStamp(t);
    last_ = t;
}

void PaintSurface::strokeTo(Vec2 screen) {
    if (!stroking_) return;
    if (!drawEnabled || pixels.empty()) {
        stroking_ = false;
        return;
    }
    Vec2 to = texelAt(screen);
    segment(last_, to);
    // Moves on even when the point is off the surface, so a stroke that leaves and returns enters
    // along the pointer's real path.
    last_ = to;
}

// Walks from the top-most element up through its parents, so a child of the surface or of a listed
// element counts too. With nothing under the pointer the loop does not run and the press is
// refused.
bool PaintSurface::takesPressAt(Vec2 screen) const {
    GameObject* top = EventSystem::get().raycast(screen);
    for (GameObject* o = top; o; o = o->parent()) {
        if (o == &gameObject()) return true;
        for (GameObject* through : strokesThrough)
            if (o == through) return true;
    }
    return false;
}

void PaintSurface::Update() {
    if (Input::getMouseButtonDown() && drawEnabled && !pixels.empty() && takesPressAt(Input::mousePosition()))
        beginStroke(Input::mousePosition());
    else if (stroking_ && (Input::getMouseButton() || Input::getMouseButtonUp()))
        strokeTo(Input::mousePosition());  // the release point too
    // Comes after strokeTo so that the release point is painted. The second test also ends a
    // stroke when the button is no longer held and no release was reported.
    if (Input::getMouseButtonUp() || !Input::getMouseButton()) stroking_ = false;
}

// Without this, enabling the surface again with the button held would draw a line from the old
// last_ to the pointer.
void PaintSurface::OnDisable() {
    stroking_ = false;
}

void PaintSurface::LateUpdate() {
    if (textureNeedsUpdate) updateTexture();
}

void PaintSurface::Describe(ComponentInfo<PaintSurface>& info) {
    info.field("resolution", &PaintSurface::resolution)
        .field("strokesThrough", &PaintSurface::strokesThrough)
        .field("undoEnabled", &PaintSurface::undoEnabled)
        .field("multitouchEnabled", &PaintSurface::multitouchEnabled)
        .field("useLockArea", &PaintSurface::useLockArea)
        .field("useAdditiveColors", &PaintSurface::useAdditiveColors)
        .field("drawEnabled", &PaintSurface::drawEnabled)
        .handler("InitializeEverything", &PaintSurface::initializeEverything)
        .handler("SetMaskTextureMode", &PaintSurface::setMaskTextureMode)
        .handler("UpdateTexture", &PaintSurface::updateTexture)
        .handler("Undo", &PaintSurface::undo);
}

}  // namespace fv
