#pragma once

namespace fv {

// Large blocks (pictures read or saved, a driver's textures) are given back to
// the system as soon as they are freed. The C library otherwise raises the size
// it serves from its own heap after each large free, so later pictures land
// between small blocks there and their pages stay with the process after they
// go. A threshold the user set (MALLOC_MMAP_THRESHOLD_) is left as it is.
void ReturnLargeBlocksToTheSystem();

}  // namespace fv
