#pragma once

namespace fv {

// A window's place on the desktop: its top-left corner and size, in points.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window the game opens in when no size is asked for: the game's portrait
// shape (9:16) at the largest size that fits the display's usable area (the
// desktop less its panels and taskbars) with a margin all round, left for the
// window manager's title bar and frame, never larger than 1080 × 1920, and
// centred in that area.
WindowPlace DefaultWindowPlace(const WindowPlace& usable);

}  // namespace fv
