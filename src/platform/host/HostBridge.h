#pragma once
#include <memory>
#include <string>
#include <vector>

namespace fv {

class Component;

// The phone's utility object: gallery folder and gallery rescan. A fresh one
// is made for each use and released after it; setContext binds it to the host
// activity and comes before every other call. Every call can fail, with a
// message; none throws.
class HostUtility {
public:
    virtual ~HostUtility() = default;
    virtual bool setContext(std::string& error) = 0;
    // The gallery folder's path, ending in a separator, or "" when there is none.
    virtual bool returnGalleryFolder(std::string& folder, std::string& error) = 0;
    // Asks the gallery to show a new file (or folder; may be ""). Posted to the
    // host's interface thread; nothing waits for it.
    virtual bool refreshGallery(const std::string& path, std::string& error) = 0;
};

// A send request for the system's share sheet.
struct ShareRequest {
    std::string action, stream, text, subject, type, chooserTitle;
};

// The host the game runs in: the phone's activity, a desktop stand-in, or no
// host at all. One is current for the whole process.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Returns at once. Once the app may write to shared storage, the host runs
    // the handler "SaveImage" of `asker` on the game thread in a later frame
    // (not at all if `asker` is gone by then).
    virtual bool checkPermissionAndRun(Component& asker, std::string& error) = 0;
    // A new utility object, or none (with a message) when the host has none.
    virtual std::unique_ptr<HostUtility> createInstance(std::string& error) = 0;
    // Shows the system's app chooser for a send request.
    virtual bool startShareChooser(const ShareRequest& request, std::string& error) = 0;

    static HostBridge& get();
    static void Set(std::unique_ptr<HostBridge> host);
    // The desktop stand-in: permission granted at once, the gallery is
    // galleryDir ("" for none).
    static void useDesktop(const std::string& galleryDir);
    // No host can be reached: every call fails.
    static void useNoHost();
};

// Stands in for the phone on a desktop. Rescans and share requests are only
// recorded (for tests and the log).
class DesktopHost : public HostBridge {
public:
    explicit DesktopHost(std::string galleryDir);
    bool checkPermissionAndRun(Component& asker, std::string& error) override;
    std::unique_ptr<HostUtility> createInstance(std::string& error) override;
    bool startShareChooser(const ShareRequest& request, std::string& error) override;

    const std::string& galleryFolder() const { return gallery_; }
    const std::vector<std::string>& rescans() const { return rescans_; }
    const std::vector<ShareRequest>& shares() const { return shares_; }
    int permissionRequests() const { return permissionRequests_; }

private:
    friend class DesktopUtility;
    std::string gallery_;  // with a trailing separator, or ""
    std::vector<std::string> rescans_;
    std::vector<ShareRequest> shares_;
    int permissionRequests_ = 0;
};

// No host: the game runs where the phone's bridge cannot be reached.
class NoHost : public HostBridge {
public:
    bool checkPermissionAndRun(Component& asker, std::string& error) override;
    std::unique_ptr<HostUtility> createInstance(std::string& error) override;
    bool startShareChooser(const ShareRequest& request, std::string& error) override;
};

}  // namespace fv
