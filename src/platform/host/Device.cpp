#include "platform/host/Device.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace fv {

void Device::attachToWorld() {
    World::get().setFatalLoadHook([](const std::string& message) { quitWithError(message); });
}

// The desktop build has no browser hand-over yet; the address is logged so a
// parent can copy it.
void Device::openURL(const std::string& url) {
    Log::write("Open address: " + url);
}

}  // namespace fv
