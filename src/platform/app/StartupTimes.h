#pragma once
#include <string>

namespace fv::startup {

// How long the process took, from its start, to reach each step of starting
// up: "window" (made), "gl" (the GPU renderer ready), "audio" (the sound
// device open), "boot" (the engine and its first scene loaded), "first_logic"
// (its first frame run), "first_draw" (drawn), "first_frame" (presented).
void mark(const std::string& step);
double msSinceStart();
// Writes the marks to the log (when verbose) and as JSON to `jsonPath` (when
// not empty): {"window_ms": ..., "gl_ms": ..., ...}. False when the file
// cannot be written (logged).
bool report(bool verbose, const std::string& jsonPath);

}  // namespace fv::startup
