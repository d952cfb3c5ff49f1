#pragma once
#include "platform/app/StartOptions.h"

namespace fv {

// A run without a window on the simulated clock: the autoplay player, or the
// game left alone for a while, with pictures of what happened when asked.
// Returns the exit status.
int RunHeadless(const StartOptions& options);
// The scripted player in a real window, for measuring what whole drinks cost.
int RunWindowAutoplay(const StartOptions& options);

}  // namespace fv
