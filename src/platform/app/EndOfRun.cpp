#include "platform/app/EndOfRun.h"

#include <cstdlib>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/World.h"
#include "platform/store/DataFolderLock.h"

namespace fv {

namespace {

void endRun() {
    Engine::shutdown();
    unlockDataFolder();
}

}  // namespace

void endRunAtExit() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // exit() runs this handler before it destroys any static made before it
    // was registered: so the objects the engine's end needs are made first.
    Scheduler::get();
    World::get();
    Log::lines();
    std::atexit(endRun);
}

void displayLost() {
    Log::write("Display: the connection to the display was lost; the game ends");
    // Everything the engine owns goes now, while every static is still there.
    endRun();
}

}  // namespace fv
