#pragma once

namespace fv {

// Keeps every library loaded so far (the GL driver among them) in memory until
// the process ends, even after the renderer closes. A leak checker then still
// sees the driver's own allocations as reachable instead of reporting them.
void keepGraphicsDriverLoaded();

}  // namespace fv
