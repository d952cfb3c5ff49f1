#include "platform/host/Device.h"

#include "platform/core/Log.h"

namespace fv {

// The desktop build has no browser hand-over yet; the address is logged so a
// parent can copy it.
void Device::OpenURL(const std::string& url) {
    Log::Write("Open address: " + url);
}

}  // namespace fv
