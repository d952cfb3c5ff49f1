#pragma once
#include <memory>

namespace fv {

class Camera;
class RenderTexture;
class Texture2D;

// A part of a camera's view taken a band of rows at a time through a target
// of the part's width, so a tall picture never needs a target of its own
// size, and its drawing can be spread over several frames. What the camera
// sees should not change between bands: each shows the moment it is drawn.
//
// The part is w × h pixels of the view as a viewW × viewH target would hold
// it, (x, y) its bottom left counted from the view's bottom left, read into
// `out` with straight alpha. An `out` of 3 channels is read without alpha
// while every pixel is opaque; at the first one that is not, the picture
// starts again with 4. What lies beyond the view reads clear, so a part
// reaching past it keeps its alpha from the start.
//
// The camera and `out` must outlive the picture. The band target, and the
// pictures of masks that only a camera sees, go once the picture is whole,
// fails or is dropped unfinished.
class CameraPicture {
public:
    CameraPicture(const Camera& cam, int viewW, int viewH, int x, int y, int w, int h, Texture2D& out);
    ~CameraPicture();
    CameraPicture(const CameraPicture&) = delete;
    CameraPicture& operator=(const CameraPicture&) = delete;

    // Draws and reads the next band. True while bands are left to draw; false
    // once the picture is whole (then applied) or has failed (no renderer,
    // the GPU refusing).
    bool drawNextBand();
    bool whole() const { return state_ == State::Whole; }

private:
    enum class State { Drawing, Whole, Failed };
    void start();
    void finish(State end);
    void letGoOfDrawing();

    const Camera& cam_;
    int viewW_, viewH_, x_, w_, h_;
    Texture2D& out_;
    int top_;      // the part's top row, counted from the view's top
    bool beyond_;  // the part reaches past the view
    int bandRows_;
    int row_ = 0;  // the next band's first row of the part
    bool opaque_ = true;
    State state_ = State::Drawing;
    std::unique_ptr<RenderTexture> band_;
};

}  // namespace fv
