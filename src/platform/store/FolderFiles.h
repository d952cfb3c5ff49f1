#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fv {

// Reading folders that other programs (a file manager, a cable, a backup
// tool) may have changed: nothing here follows a symbolic link.

struct FolderEntry {
    enum class Kind { File, Folder, Link, Other };
    std::string name;
    Kind kind = Kind::Other;
    uint64_t size = 0;
    int64_t modifiedNs = 0;  // last change of the content, nanoseconds since 1970
};

// The entries of a folder, links listed as links and never followed. Fails
// when the path is missing, not a folder, or itself a link.
bool listFolder(const std::string& path, std::vector<FolderEntry>& out, std::string& error);
// What is at path itself (a link is reported as a link); false when nothing is.
bool entryAt(const std::string& path, FolderEntry& out);
// True when path is a folder and not a link to one.
bool isPlainFolder(const std::string& path);
// Reads a plain file, never through a link; at most maxBytes (the file's
// start when it is longer). Fails on a link, a folder, a device, a pipe.
bool readPlainFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   size_t maxBytes = SIZE_MAX);
// Removes a plain file or a link (never what the link points at, never a
// folder). Removing what is already gone succeeds.
bool removePlainFile(const std::string& path, std::string& error);

}  // namespace fv
