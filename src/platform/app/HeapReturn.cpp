#include "platform/app/HeapReturn.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fv {

void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // The library's own starting value; setting it also stops it from moving.
    constexpr int kLargeBlock = 128 * 1024;
    if (!std::getenv("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace fv
