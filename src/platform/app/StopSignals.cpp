#include "platform/app/StopSignals.h"

#include <SDL.h>

#include <csignal>

namespace fv {

namespace {
volatile std::sig_atomic_t g_signal = 0;

extern "C" void noteStopSignal(int sig) {
    g_signal = sig;
}
}  // namespace

void catchStopSignals() {
    // SDL would turn these into a quit event that only a window reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa = {};
    sa.sa_handler = noteStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int stopSignal() {
    return g_signal;
}

}  // namespace fv
