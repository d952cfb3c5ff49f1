#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fv {

// File operations of the app's storage and the gallery. None throws or ends
// the program: failures return false with a message.

// A name that can only ever mean an entry inside its folder: not empty, not
// "." (the folder itself), no path separator, no "..", no NUL.
bool isPlainName(const std::string& name);
bool pathExists(const std::string& path);
// Creates the folder and its parents (following links: for the folders the
// user names); true when it exists afterwards. Albums use AlbumFolder.
bool createFolders(const std::string& path, std::string& error);
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// Writes all `size` bytes to an open file, going on after interruptions and
// short writes. False with errno set on failure (ENOSPC when nothing more fits).
bool writeAll(int fd, const void* data, size_t size);
}  // namespace fv
