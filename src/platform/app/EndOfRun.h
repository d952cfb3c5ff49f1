#pragma once

namespace fv {

// The engine's objects live in function statics, which exit() destroys in the
// reverse order they were made, not in the order components need (a component
// going away cancels its delayed calls on the scheduler). Every run therefore
// ends the engine itself first, wherever the process ends:
//
// - endRunAtExit() registers, once, a handler that runs before those statics
//   go: it shuts the engine down (saving the preferences) and releases the
//   data folder, whatever called exit().
// - watchDisplay() makes losing the X display (a logout, an unplugged or
//   stopped display) such an exit: Xlib's fatal-error hook logs a line and
//   lets Xlib end the process with status 1, through the handler above.
void endRunAtExit();
void watchDisplay();
// What watchDisplay's hook does before Xlib ends the process: logs, shuts
// the engine down and releases the data folder.
void displayLost();

}  // namespace fv
