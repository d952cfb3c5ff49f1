#pragma once
#include "platform/core/Math.h"

namespace fv {

// Where a stage of the game's portrait shapes lies on a drawing surface, in
// the surface's pixels: the whole surface when its shape is between the
// narrowest and the widest portrait shape the scenes are laid out for, else
// the largest such stage that fits, centred (full height on a wider surface,
// full width on a narrower one).
struct StageRect {
    int x = 0, y = 0, width = 1, height = 1;
};
StageRect FitStage(int surfaceWidth, int surfaceHeight);

// The drawing surface (window, or the headless picture) and the stage on it.
// The canvases scale to the stage, so width() and height() are the stage's;
// pointer positions given to the engine are stage pixels too (y down), and
// the front end turns surface pixels into them with fromSurface.
class Screen {
public:
    // Portrait shapes the scenes fill: from 9:20 phones to 3:4 tablets.
    static constexpr float narrowestAspect = 9.0f / 20.0f;
    static constexpr float widestAspect = 3.0f / 4.0f;

    static int width() { return stage_.width; }
    static int height() { return stage_.height; }
    static float dpi() { return dpi_ > 0 ? dpi_ : 160.0f; }  // never 0
    // Sets the surface size; the stage follows.
    static void setSize(int w, int h) {
        surfaceW_ = w > 0 ? w : 1;
        surfaceH_ = h > 0 ? h : 1;
        stage_ = FitStage(surfaceW_, surfaceH_);
    }
    static void setDpi(float d) { dpi_ = d; }

    static int surfaceWidth() { return surfaceW_; }
    static int surfaceHeight() { return surfaceH_; }
    static const StageRect& stage() { return stage_; }
    static Vec2 fromSurface(Vec2 p) {
        return {p.x - static_cast<float>(stage_.x), p.y - static_cast<float>(stage_.y)};
    }
    static Vec2 toSurface(Vec2 p) {
        return {p.x + static_cast<float>(stage_.x), p.y + static_cast<float>(stage_.y)};
    }
    // Whether a position in stage pixels lies on the stage (not on the art
    // beside it or the bars above and below it).
    static bool onStage(Vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(stage_.width) &&
               p.y < static_cast<float>(stage_.height);
    }

private:
    static inline int surfaceW_ = 1080, surfaceH_ = 1920;
    static inline StageRect stage_{0, 0, 1080, 1920};
    static inline float dpi_ = 160.0f;
};

}  // namespace fv
