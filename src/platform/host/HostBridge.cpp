/*
 * Keeps the one current host of the process and implements two kinds: DesktopHost records requests
 * and reports success, NoHost refuses with one message. Callers reach the host through get() and
 * ask it for a utility object, which needs its context set before its other calls work.
 */
#include "platform/host/HostBridge.h"

#include "platform/core/Component.h"
#include "platform/core/Value.h"

namespace fv {

namespace {
std::unique_ptr<HostBridge>& current() {
    // Starts as NoHost, so get() has an object to return before Set is called.
    static std::unique_ptr<HostBridge> host = std::make_unique<NoHost>();
    return host;
}
const char* kNoHost = "no host activity can be reached";

// Owned by the asker, so it ends with it.
Routine RunSaveImageNextFrame(Component* asker) {
    co_await NextFrame();
    asker->handleMessage("SaveImage", {});
}
}  // namespace

HostBridge& HostBridge::get() {
    return *current();
}

void HostBridge::Set(std::unique_ptr<HostBridge> host) {
    // Null becomes NoHost, as get() dereferences without a test. The old host is destroyed here,
    // so a reference from get() must not be kept across this call.
    current() = host ? std::move(host) : std::make_unique<NoHost>();
}

void HostBridge::useDesktop(const std::string& galleryDir) {
    Set(std::make_unique<DesktopHost>(galleryDir));
}

void HostBridge::useNoHost() {
    Set(std::make_unique<NoHost>());
}

// Works by reference on the DesktopHost that made it, so it must not outlive that host.
class DesktopUtility : public HostUtility {
public:
    explicit DesktopUtility(DesktopHost& host) : host_(host) {}
    bool setContext(std::string&) override {
        bound_ = true;
        return true;
    }
    bool returnGalleryFolder(std::string& folder, std::string& error) override {
        if (!bound_) return unbound(error);
        folder = host_.gallery_;
        return true;
    }
    bool refreshGallery(const std::string& path, std::string& error) override {
        if (!bound_) return unbound(error);
        host_.rescans_.push_back(path);
        return true;
    }

private:
    static bool unbound(std::string& error) {
        error = "the utility object has no context";
        return false;
    }
    DesktopHost& host_;
    bool bound_ = false;
};

DesktopHost::DesktopHost(std::string galleryDir) : gallery_(std::move(galleryDir)) {
    // "/tmp/pics" becomes "/tmp/pics/". An empty path stays empty: it means no gallery, and a lone
    // slash would name the root folder.
    if (!gallery_.empty() && gallery_.back() != '/') gallery_ += '/';
}

bool DesktopHost::checkPermissionAndRun(Component& asker, std::string&) {
    // A desktop never asks: the permission is granted, and the save runs in
    // the next frame as it would after the phone's answer.
    ++permissionRequests_;
    asker.StartCoroutine(RunSaveImageNextFrame(&asker), "HostSaveImage");
    return true;
}

std::unique_ptr<HostUtility> DesktopHost::createInstance(std::string&) {
    return std::make_unique<DesktopUtility>(*this);
}

bool DesktopHost::startShareChooser(const ShareRequest& request, std::string&) {
    shares_.push_back(request);
    return true;
}

// No coroutine is started, so SaveImage isn't run after a refusal.
bool NoHost::checkPermissionAndRun(Component&, std::string& error) {
    error = kNoHost;
    return false;
}

std::unique_ptr<HostUtility> NoHost::createInstance(std::string& error) {
    error = kNoHost;
    return nullptr;
}

bool NoHost::startShareChooser(const ShareRequest&, std::string& error) {
    error = kNoHost;
    return false;
}

}  // namespace fv
