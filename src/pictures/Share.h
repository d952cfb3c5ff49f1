#pragma once
#include <string>

namespace fv {

// The phone's gallery and share sheet, reached through the host. Where no
// host answers, the gallery folder is "" and the rest does nothing.
struct Share {
    // The gallery folder, ending in a separator, or "" when there is none.
    static std::string ReturnGalleryFolder();
    // Asks the gallery to pick up a new file (or folder); does not wait.
    static void RefreshGalleryFolder(const std::string& path);
    // Offers a saved picture to the apps that can take it.
    static void ShareScreenshot(const std::string& destination);
};

}  // namespace fv
