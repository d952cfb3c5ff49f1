#pragma once
#include <string>

namespace fv {

// Why the game cannot start (or had to end), for the person at the screen:
// always on standard error as "frostivo: REASON", and in a window run also in
// a message box, since a game started from the desktop menu has no terminal.
void reportStartFailure(const std::string& reason, bool window);

}  // namespace fv
