#pragma once
#include "platform/app/Engine.h"

namespace fv {

// Plays the game in a window (or fullscreen) until it quits or the window is
// closed: real time, mouse and touch input, the back key, focus, sound.
// A width of 0 opens the default window, fitted to the screen. Returns the
// process exit code.
int RunWindow(const EngineOptions& options, int width, int height, bool fullscreen);

}  // namespace fv
