/*
 * Reaches the phone's gallery and share sheet through HostBridge. Each gallery call makes its own
 * HostUtility, while sharing passes a filled request straight to the bridge. Nothing is kept
 * between calls, and a failure reaches the log, not the caller as an error.
 */
#include "pictures/Share.h"

#include "platform/core/Log.h"
#include "platform/host/HostBridge.h"

namespace fv {

namespace {
// A fresh utility object bound to the host activity; none when the host does not answer.
std::unique_ptr<HostUtility> utility(std::string& error) {
    auto u = HostBridge::get().createInstance(error);
    // An object that could not be bound is dropped, so callers need to test only the pointer.
    if (u && !u->setContext(error)) u.reset();
    return u;
}
}  // namespace

std::string Share::ReturnGalleryFolder() {
    std::string error, folder;
    auto u = utility(error);
    if (!u || !u->returnGalleryFolder(folder, error)) {
        Log::write("No gallery folder: " + error);
        return "";
    }
    return folder;
}

void Share::RefreshGalleryFolder(const std::string& path) {
    std::string error;
    auto u = utility(error);
    if (!u || !u->refreshGallery(path, error)) Log::write("No gallery rescan: " + error);
}

void Share::ShareScreenshot(const std::string& destination) {
    ShareRequest r;
    r.action = "ACTION_SEND";
    r.stream = "file://" + destination;
    r.text = "Check out my new design!";
    r.subject = "Frostivo";
    r.type = "image/png";
    r.chooserTitle = "SHARE IMAGE USING:";
    std::string error;
    if (!HostBridge::get().startShareChooser(r, error)) Log::write("No share sheet: " + error);
}

}  // namespace fv
