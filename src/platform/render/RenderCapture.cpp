// Drawing through a camera into a target texture, and reading a target back
// into a picture: the capture camera's path beside the window's frame.
#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraPicture.h"
#include "platform/render/RenderInternal.h"
#include "platform/render/RenderState.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace fv {

using namespace render;

namespace {

// What drawing into a camera's target changes and puts back afterwards: our
// view and mask state, the recording under way, and the device's target and clip.
struct SavedDrawing {
    bool flushed;  // first: what is waiting goes to the current recording before anything is saved
    Affine toPixels;
    float pxPerUnit;
    int outW, outH;
    SDL_Texture* base;
    std::vector<SDL_Rect> clips;
    bool stageClipped;
    std::vector<SDL_Texture*> targets;
    Recording rec;
    SDL_Texture* deviceTarget;
    bool clipped;
    SDL_Rect clip;

    SavedDrawing()
        : flushed((flush(), true)),
          toPixels(g.toPixels),
          pxPerUnit(g.pxPerUnit),
          outW(g.outW),
          outH(g.outH),
          base(g.base),
          clips(g.clips),
          stageClipped(g.stageClipped),
          targets(g.targets),
          deviceTarget(SDL_GetRenderTarget(g.renderer)),
          clipped(SDL_RenderIsClipEnabled(g.renderer) == SDL_TRUE),
          clip{0, 0, 0, 0} {
        SDL_RenderGetClipRect(g.renderer, &clip);
        std::swap(rec, g.rec);
    }
    ~SavedDrawing() {
        g.verts.clear();
        g.indices.clear();
        std::swap(rec, g.rec);
        SDL_SetRenderTarget(g.renderer, deviceTarget);
        SDL_RenderSetClipRect(g.renderer, clipped ? &clip : nullptr);
        g.toPixels = toPixels;
        g.pxPerUnit = pxPerUnit;
        g.outW = outW;
        g.outH = outH;
        g.base = base;
        g.clips = std::move(clips);
        g.stageClipped = stageClipped;
        g.targets = std::move(targets);
    }
    SavedDrawing(const SavedDrawing&) = delete;
    SavedDrawing& operator=(const SavedDrawing&) = delete;
};

// The target's texture at its current size, made when missing or resized.
SDL_Texture* cameraTexture(RenderTexture& t) {
    if (auto* tex = static_cast<SDL_Texture*>(t.gpu)) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        if (w == t.width && h == t.height) return tex;
        releaseTargetNow(t);
    }
    SDL_Texture* tex = nullptr;
    if (g.spareTarget) {
        int w = 0, h = 0;
        SDL_QueryTexture(g.spareTarget, nullptr, nullptr, &w, &h);
        if (w == t.width && h == t.height) std::swap(tex, g.spareTarget);
    }
    if (!tex)
        tex = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.width,
                                t.height);
    if (!tex) {
        static bool logged = false;
        logOnce(logged, "cannot make a camera target");
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, g.premultiplied);  // what is drawn into it is premultiplied
    textureWritten(tex);
    t.gpu = tex;
    g.cameraTargets.push_back(&t);
    return tex;
}

}  // namespace

namespace render {

// A target's texture goes; the last one is kept aside for the next target of
// its size (a picture taken again soon).
void releaseTargetNow(RenderTexture& t) {
    std::erase(g.cameraTargets, &t);
    if (t.gpu && g.renderer) {
        releaseSpareTarget();
        g.spareTarget = static_cast<SDL_Texture*>(t.gpu);
    }
    t.gpu = nullptr;
}

void releaseSpareTarget() {
    destroyTexture(g.spareTarget);
    g.spareTarget = nullptr;
}

void releaseCameraTargets() {
    while (!g.cameraTargets.empty()) releaseTargetNow(*g.cameraTargets.back());
    releaseSpareTarget();
}

}  // namespace render

namespace {

// The first drawing of a scene that no window frame has drawn yet (a headless
// run) counts as that scene's first frame: the last scene's pictures go after it.
bool startCameraDrawing() {
    // Headless runs draw only through cameras, so pictures gone since are let go here too.
    render::SweepRuntimeTextures();
    const bool firstOfScene = World::get().loadCount() != g.sceneLoads;
    if (firstOfScene) {
        ++g.frame;
        render::releaseSpareTarget();
    }
    ++g.draws;
    return firstOfScene;
}

void endCameraDrawing(bool firstOfScene) {
    sweepKeptMasks();
    if (firstOfScene) {
        g.sceneLoads = World::get().loadCount();
        render::ReleaseArtNotDrawnThisFrame();
    }
}

// The camera's view as a viewW × viewH target would hold it, drawn into tex
// (texW × texH) with the view's pixel (left, top), counted from the top left,
// at the texture's top left.
void drawView(const Camera& cam, SDL_Texture* tex, int texW, int texH, int viewW, int viewH, int left,
              int top) {
    SavedDrawing saved;
    g.clips.clear();
    g.stageClipped = false;
    g.targets.clear();
    g.base = tex;
    g.outW = texW;
    g.outH = texH;
    recordTarget(tex);
    recordClip(nullptr);
    // Premultiplied like everything drawn into a target: a clear background is 0, 0, 0, 0.
    recordClear(vertexColor(cam.backgroundColor, true));

    // 2 × orthographicSize world units fill the view's height.
    Vec3 cp = cam.transform().position();
    float s = static_cast<float>(viewH) / (2 * cam.orthographicSize);
    g.pxPerUnit = s;
    g.toPixels = {s,
                  0,
                  0,
                  -s,
                  static_cast<float>(viewW) / 2 - cp.x * s - static_cast<float>(left),
                  static_cast<float>(viewH) / 2 + cp.y * s - static_cast<float>(top)};
    drawCanvases(cam.cullingMask);
    play(g.rec);
    textureWritten(tex);
}

// Reads part (device rows, counted from the top) of tex into rows of straight
// RGBA (or RGB, for `channels` 3) starting at `to`, `stride` bytes apart.
// `opaque` turns false at a pixel that is not.
bool readRows(SDL_Texture* tex, const SDL_Rect& part, uint8_t* to, size_t stride, int channels,
              bool& opaque) {
    // A band of rows at a time, in the target's own byte order so the device's
    // copy is a plain one: the device turns each read upside down in a buffer
    // of its own, which is then a band's size, not a whole picture's. Rows that
    // are not packed RGBA are read into a band of their own first.
    constexpr int kBandRows = 128;
    const size_t readStride = static_cast<size_t>(part.w) * 4;
    const bool packed = channels == 4 && stride == readStride;
    std::vector<uint8_t> staged(packed ? 0 : readStride * std::min(kBandRows, part.h));
    SavedDrawing saved;
    SDL_SetRenderTarget(g.renderer, tex);
    for (int first = 0; first < part.h; first += kBandRows) {
        const int rows = std::min(kBandRows, part.h - first);
        uint8_t* dest = to + static_cast<size_t>(first) * stride;
        uint8_t* read = packed ? dest : staged.data();
        SDL_Rect band{part.x, part.y + first, part.w, rows};
        if (SDL_RenderReadPixels(g.renderer, &band, SDL_PIXELFORMAT_BGRA32, read, part.w * 4) != 0) {
            static bool logged = false;
            logOnce(logged, "cannot read a camera target");
            return false;
        }
        // To red first and back to straight alpha (opaque pixels are the same either way).
        for (int j = 0; j < rows; ++j) {
            const uint8_t* from = read + static_cast<size_t>(j) * readStride;
            uint8_t* row = dest + static_cast<size_t>(j) * stride;
            for (int i = 0; i < part.w; ++i, from += 4, row += channels) {
                const uint8_t b = from[0], gr = from[1], r = from[2], a = from[3];
                if (a == 255) {
                    row[0] = r;
                    row[1] = gr;
                    row[2] = b;
                    if (channels == 4) row[3] = 255;
                    continue;
                }
                opaque = false;
                auto straight = [a](unsigned c) {
                    return a ? static_cast<uint8_t>(std::min(255u, (c * 255u + a / 2u) / a)) : uint8_t{0};
                };
                row[0] = straight(r);
                row[1] = straight(gr);
                row[2] = straight(b);
                if (channels == 4) row[3] = a;
            }
        }
    }
    return true;
}

}  // namespace

bool Renderer::renderCamera(const Camera& cam, RenderTexture& target) {
    if (!g.renderer || target.width <= 0 || target.height <= 0 || !(cam.orthographicSize > 0)) return false;
    const bool firstOfScene = startCameraDrawing();
    SDL_Texture* tex = cameraTexture(target);
    if (!tex) return false;
    drawView(cam, tex, target.width, target.height, target.width, target.height, 0, 0);
    endCameraDrawing(firstOfScene);
    return true;
}

bool Renderer::renderCameraPart(const Camera& cam, int viewW, int viewH, int x, int y, int w, int h,
                                Texture2D& out) {
    CameraPicture picture(cam, viewW, viewH, x, y, w, h, out);
    while (picture.drawNextBand()) {
    }
    return picture.whole();
}

// A band's target: a 1080 x 1920 picture is two bands, each drawn and read in
// about a third of the time the scene's own frame takes.
constexpr unsigned kBandBytes = 4u << 20;

CameraPicture::CameraPicture(const Camera& cam, int viewW, int viewH, int x, int y, int w, int h,
                             Texture2D& out)
    : cam_(cam),
      viewW_(viewW),
      viewH_(viewH),
      x_(x),
      w_(w),
      h_(h),
      out_(out),
      top_(viewH - y - h),
      beyond_(x < 0 || top_ < 0 || x + w > viewW || top_ + h > viewH),
      bandRows_(w > 0 && h > 0 ? std::clamp(static_cast<int>(kBandBytes / (static_cast<unsigned>(w) * 4)),
                                            std::min(64, h), h)
                               : 0) {
    if (!g.renderer || viewW <= 0 || viewH <= 0 || w <= 0 || h <= 0 || !(cam.orthographicSize > 0)) {
        state_ = State::Failed;
        return;
    }
    // What lies beyond the view reads clear, so such a part keeps its alpha.
    if (beyond_) out.channels = 4;
    band_ = std::make_unique<RenderTexture>(w, bandRows_);
    start();
}

CameraPicture::~CameraPicture() {
    letGoOfDrawing();
}

void CameraPicture::start() {
    row_ = 0;
    opaque_ = true;
    out_.width = w_;
    out_.height = h_;
    out_.rgba.assign(static_cast<size_t>(w_) * h_ * out_.channels, 0);
}

bool CameraPicture::drawNextBand() {
    if (state_ != State::Drawing) return false;
    if (!g.renderer) {
        finish(State::Failed);
        return false;
    }
    const bool firstOfScene = startCameraDrawing();
    const int n = std::min(bandRows_, h_ - row_);
    const size_t rowBytes = static_cast<size_t>(w_) * out_.channels;
    SDL_Texture* tex = cameraTexture(*band_);
    bool ok = tex != nullptr;
    if (ok) {
        drawView(cam_, tex, w_, bandRows_, viewW_, viewH_, x_, top_ + row_);
        ok = readRows(tex, {0, 0, w_, n}, &out_.rgba[static_cast<size_t>(row_) * rowBytes], rowBytes,
                      out_.channels, opaque_);
    }
    endCameraDrawing(firstOfScene);
    if (!ok) {
        finish(State::Failed);
        return false;
    }
    if (out_.channels == 3 && !opaque_) {
        // A picture with see-through pixels keeps its alpha: it is taken again with it.
        out_.channels = 4;
        start();
        return true;
    }
    row_ += n;
    if (row_ < h_) return true;
    // What lies beyond the view reads clear, as it would from a target of the view's size.
    const int channels = out_.channels;
    for (int j = 0; j < h_ && beyond_; ++j)
        for (int i = 0; i < w_; ++i)
            if (top_ + j < 0 || top_ + j >= viewH_ || x_ + i < 0 || x_ + i >= viewW_)
                std::fill_n(&out_.rgba[(static_cast<size_t>(j) * w_ + static_cast<size_t>(i)) * channels],
                            channels, uint8_t{0});
    out_.apply();
    finish(State::Whole);
    return false;
}

void CameraPicture::finish(State end) {
    state_ = end;
    letGoOfDrawing();
}

// A band is only for this picture: its target goes now rather than being
// kept aside, and so do the pictures of masks only a camera sees.
void CameraPicture::letGoOfDrawing() {
    if (!band_) return;
    std::erase(g.cameraTargets, band_.get());
    destroyTexture(static_cast<SDL_Texture*>(band_->gpu));
    band_->gpu = nullptr;
    band_.reset();
    std::erase_if(g.keptMasks, [](auto& kept) {
        if (kept.second.seenByWindow) return false;
        destroyTexture(kept.second.tex);
        return true;
    });
}

bool Renderer::readTarget(const RenderTexture& src, int x, int y, int w, int h, Texture2D& out) {
    auto* tex = static_cast<SDL_Texture*>(src.gpu);
    if (!g.renderer || !tex || w <= 0 || h <= 0) return false;
    out.channels = 4;
    bool opaque = true;
    out.width = w;
    out.height = h;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // The device counts rows from the top; what lies outside the target stays clear.
    int top = th - y - h;
    SDL_Rect want{x, top, w, h}, all{0, 0, tw, th}, part;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_IntersectRect(&want, &all, &part) &&
        !readRows(tex, part, &out.rgba[(static_cast<size_t>(part.y - top) * w + (part.x - x)) * 4],
                  static_cast<size_t>(w) * 4, 4, opaque))
        return false;
    out.apply();
    return true;
}

void Renderer::releaseTarget(RenderTexture& target) {
    releaseTargetNow(target);
}

}  // namespace fv
