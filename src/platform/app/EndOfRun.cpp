#include "platform/app/EndOfRun.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolderLock.h"

namespace fv {

namespace {

void endRun() {
    Engine::shutdown();
    unlockDataFolder();
}

int displayLost(Display*) {
    Log::write("Display: the connection to the display was lost; the game ends");
    return 0;  // Xlib then calls exit(1)
}

}  // namespace

void endRunAtExit() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    std::atexit(endRun);
}

void watchDisplay() {
    XSetIOErrorHandler(displayLost);
}

}  // namespace fv
