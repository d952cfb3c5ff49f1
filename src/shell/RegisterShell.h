#pragma once

namespace fv {
// Registers the shell's component types: start-up, curtain, menus, click
// blocking, back key, sound, home and the tutorial hand.
void RegisterShell();
}  // namespace fv
