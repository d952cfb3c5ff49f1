#pragma once

namespace fv {

// Draws the kiosk quit hold's ring over the frame: a dim disc in the middle
// of the screen with a ring that fills clockwise from the top as `progress`
// goes from 0 to 1. Nothing for 0.
void drawQuitRing(double progress);

}  // namespace fv
