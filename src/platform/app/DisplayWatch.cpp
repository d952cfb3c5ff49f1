// Xlib's macros (None, Status, Bool, ...) would clash with the engine's
// names, so this file includes nothing of the engine but its own header.
#include <X11/Xlib.h>

#include "platform/app/EndOfRun.h"

namespace fv {

namespace {
int onDisplayLost(Display*) {
    displayLost();
    return 0;  // Xlib then calls exit(1)
}
}  // namespace

void watchDisplay() {
    XSetIOErrorHandler(onDisplayLost);
}

}  // namespace fv
