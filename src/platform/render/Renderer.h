#pragma once
#include <cstddef>
#include <string>

namespace fv {

class Camera;
class RenderTexture;
class Texture2D;

// Draws the main camera's view of the canvases into a window (visible, or
// hidden for headless pictures) through a GPU renderer. One renderer per
// process; everything is static.
class Renderer {
public:
    // Creates the window and an accelerated renderer (OpenGL ES 2, else
    // OpenGL; never the software one) and sets the screen size and density.
    static bool open(int width, int height, bool visibleWindow, bool fullscreen, std::string& error);
    static bool isOpen();

    // Draws one frame to the back buffer: background, then the canvases in
    // sorting order. present() shows it. A frame that would draw exactly what
    // the last one drawn did is not drawn again (false): the window still
    // shows that one, so it need not be presented either.
    static bool drawFrame();
    static void present();
    // The next drawFrame draws whatever it holds (the window was exposed or
    // resized, or a benchmark wants the whole cost).
    static void invalidate();
    // As invalidate, and what is kept between frames (the pictures of shaped
    // masks) is drawn again too: a frame made from nothing, to compare with.
    static void drawNextFromNothing();
    // Whether the last drawFrame drew (rather than keeping the frame before).
    static bool lastFrameSent();
    // Frames drawn only within the rectangle where they changed, since open.
    static int framesDrawnInPart();
    // Pixels the last frame drawn covered, counted in screens (overdraw included).
    static double pixelsDrawn();

    // The picture of the last DrawFrame (drawn again if it was kept) (call before Present),
    // rows top first; the picture takes the drawable size.
    static bool readPixels(Texture2D& out);
    // DrawFrame, read back and write a PNG file.
    static bool saveScreenshot(const std::string& pngPath, std::string& error);

    // Draws the root canvases on the camera's culling layers, seen from the
    // camera (2 × orthographicSize world units fill the target's height), into
    // the target, after clearing it to the camera's background colour, alpha
    // included. The target's GPU texture is made on first use and again after
    // a change of size. The window's picture, and the device's target and clip,
    // stay as they were. False when closed or when the GPU refuses.
    static bool renderCamera(const Camera& cam, RenderTexture& target);
    // A w × h part of the camera's view as a viewW × viewH target would hold
    // it, (x, y) its bottom left counted from the view's bottom left, read into
    // `out` all at once: a CameraPicture (CameraPicture.h, which says how it
    // is read) drawn band after band. False when closed or the GPU refuses.
    static bool renderCameraPart(const Camera& cam, int viewW, int viewH, int x, int y, int w, int h,
                                 Texture2D& out);
    // A w × h rectangle of a drawn target, (x, y) its bottom left counted from
    // the target's bottom left, with straight alpha; what lies outside the
    // target reads clear. False when it has no texture (never drawn, released,
    // or the renderer closed since).
    static bool readTarget(const RenderTexture& src, int x, int y, int w, int h, Texture2D& out);
    // Frees a target's GPU texture (RenderCamera makes it again). Close frees
    // those of all targets, and a target frees its own when it goes away.
    static void releaseTarget(RenderTexture& target);

    static void close();

    // The GPU copies of art files held now, in bytes. A scene's own go with it:
    // its first frame drawn frees every one that frame did not draw.
    static size_t artTextureBytes();
    // The GPU copies of run-time pictures, in bytes. One not drawn for a while
    // goes when it has its own pixels to come back from.
    static size_t runtimeTextureBytes();
    // The pictures kept for shaped masks, and the targets of cameras (the one
    // kept aside included), in bytes.
    static size_t keptMaskBytes();
    static size_t cameraTargetBytes();

    // Work of the last frame: geometry submissions and changes of bound texture.
    static int drawCalls();
    static int textureSwitches();

    // The renderer's name ("opengles2", "opengl"); "" when closed.
    static const std::string& name();
    // Whether presenting waits for the display's refresh.
    static bool vsync();

    // For the window front end: the native window (an SDL_Window*), the
    // window size in points and the drawable size in pixels.
    static void* nativeWindow();
    static void windowSize(int& w, int& h);
    static void drawableSize(int& w, int& h);
    // Copies the drawable size into Screen; after a resize.
    static void refreshScreenSize();
};

}  // namespace fv
