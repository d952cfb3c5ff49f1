#pragma once
#include <functional>

#include "platform/app/Driver.h"
#include "platform/app/Engine.h"

namespace fv {

// Plays the game in a window (or fullscreen) until it quits or the window is
// closed: real time, mouse and touch input, the back key, focus, sound.
// A width of 0 opens the default window, fitted to the screen. Returns the
// process exit code.
int RunWindow(const EngineOptions& options, int width, int height, bool fullscreen);

// Runs a script (the autoplay player, say) on a simulated clock in a window,
// drawing every drawEvery-th frame as fast as the machine goes, so what a whole
// run costs in a real window can be measured (a width of 0: the default
// window). Returns the worse of the script's exit code and the window's.
int RunWindowScripted(const EngineOptions& options, int width, int height, int drawEvery,
                      const std::function<int(Driver&)>& script);

}  // namespace fv
