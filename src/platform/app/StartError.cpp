#include "platform/app/StartError.h"

#include <SDL.h>

#include <cstdio>

namespace fv {

void reportStartFailure(const std::string& reason, bool window) {
    std::fprintf(stderr, "frostivo: %s\n", reason.c_str());
    if (!window) return;
    // Without a display the box cannot open either; standard error has it.
    const std::string text = "Frostivo cannot start:\n\n" + reason;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Frostivo", text.c_str(), nullptr);
}

}  // namespace fv
