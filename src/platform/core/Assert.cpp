/*
 * Prints the broken contract to stderr, flushes it, then aborts without running destructors or
 * exit handlers.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace fv {

void contractBroken(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine contract broken: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fv
