#pragma once

namespace fv {

// The drawing surface the canvases scale to (window, or the headless picture).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_ > 0 ? dpi_ : 160.0f; }  // never 0
    static void setSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void setDpi(float d) { dpi_ = d; }

private:
    static inline int width_ = 1080, height_ = 1920;
    static inline float dpi_ = 160.0f;
};

}  // namespace fv
