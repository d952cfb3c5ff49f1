#pragma once
#include <string>
#include <utility>
#include <vector>

namespace fv::startup {

// How long the process took, from its start, to reach each step of starting
// up: "window" (made), "gl" (the GPU renderer ready), "audio" (the sound
// device open), "boot" (the engine and its first scene loaded), "first_logic"
// (its first frame run), "first_draw" (drawn), "first_frame" (presented).
void mark(const std::string& step);
double msSinceStart();
// The steps marked so far, in order, with their times in milliseconds.
const std::vector<std::pair<std::string, double>>& marks();

}  // namespace fv::startup
