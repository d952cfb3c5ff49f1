#pragma once
// Engine contracts. FV_ASSERT(condition, "what must hold") ends the program
// with the file, the line and the message when the condition is false. It is
// on where faults are hunted (the sanitizer build and Debug builds, which
// define FV_ASSERTS) and compiles to nothing elsewhere; the condition must
// have no side effects.
#if defined(FV_ASSERTS)
#define FV_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::fv::contractBroken(#condition, message, __FILE__, __LINE__))
#else
#define FV_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0))
#endif

namespace fv {

[[noreturn]] void contractBroken(const char* condition, const char* message, const char* file, int line);

}  // namespace fv
