#pragma once

namespace fv {

// SIGTERM and SIGINT end a run cleanly: the handler only notes the signal; the
// front end sees it between frames, saves, releases the data folder and exits
// with 128 + the signal's number.
void catchStopSignals();
int stopSignal();  // 0 until a stop signal arrived

// Thrown by the headless driver between frames once a stop signal arrived, so
// a scripted run unwinds to the front end, which ends the run.
struct StopRequested {
    int signal;
};

}  // namespace fv
