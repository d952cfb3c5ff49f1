#include "platform/host/Device.h"

#include "platform/core/Log.h"

namespace fv {

// The desktop build has no browser hand-over yet; the address is logged so a
// parent can copy it.
void Device::openURL(const std::string& url) {
    Log::write("Open address: " + url);
}

}  // namespace fv
