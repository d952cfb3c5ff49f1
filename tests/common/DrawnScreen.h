#pragma once
#include <cstdlib>
#include <string>

#include "platform/host/Screen.h"
#include "platform/render/DriverPin.h"
#include "platform/render/Renderer.h"

namespace fv {

// The real renderer on a small hidden window, for tests that read drawn
// pixels. Call UseOffscreenVideo before the engine boots, Open after the
// fixture's own set-up and Close after its tear-down; the screen gets its
// size back.
class DrawnScreen {
public:
    static void UseOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    bool Open(int w, int h, std::string& err) {
        if (!saved_) {
            savedW_ = Screen::width();
            savedH_ = Screen::height();
            saved_ = true;
        }
        if (Renderer::isOpen()) Renderer::close();
        if (!Renderer::open(w, h, false, false, err)) return false;
        // Once the GL driver is in, it stays for the run, so the leak checker still
        // sees its allocations as reachable after the renderer closes.
        static bool pinned = (keepGraphicsDriverLoaded(), true);
        (void)pinned;
        return true;
    }
    void Close() {
        if (Renderer::isOpen()) Renderer::close();
        if (saved_) Screen::setSize(savedW_, savedH_);
        saved_ = false;
    }

private:
    bool saved_ = false;
    int savedW_ = 0, savedH_ = 0;
};

}  // namespace fv
