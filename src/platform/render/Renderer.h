#pragma once
#include <string>

namespace fv {

class Texture2D;

// Draws the main camera's view of the canvases into a window (visible, or
// hidden for headless pictures) through a GPU renderer. One renderer per
// process; everything is static.
class Renderer {
public:
    // Creates the window and an accelerated renderer (OpenGL ES 2, else
    // OpenGL; never the software one) and sets the screen size and density.
    static bool Open(int width, int height, bool visibleWindow, bool fullscreen, std::string& error);
    static bool isOpen();

    // Draws one frame to the back buffer: background, then the canvases in
    // sorting order. Present() shows it.
    static void DrawFrame();
    static void Present();

    // The back buffer as drawn by the last DrawFrame (call before Present),
    // rows top first; the picture takes the drawable size.
    static bool ReadPixels(Texture2D& out);
    // DrawFrame, read back and write a PNG file.
    static bool SaveScreenshot(const std::string& pngPath, std::string& error);

    static void Close();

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
    static void RefreshScreenSize();
};

}  // namespace fv
