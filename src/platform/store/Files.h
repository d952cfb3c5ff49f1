#pragma once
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
// Creates the folder and its parents; true when it exists afterwards.
bool createFolders(const std::string& path, std::string& error);
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// Writes a whole file at `path`, never replacing anything there: fails when
// `path` exists, also when it appears during the write (then `taken` is set).
// A crash leaves either no file or the whole file.
bool writeFileNoReplace(const std::string& path, const void* data, size_t size, std::string& error,
                        bool* taken = nullptr);
// Copies a file to `to`, never replacing anything there: fails when `to`
// exists, also when it appears during the copy. A crash leaves either no
// `to` or the whole copy.
bool copyFileNoReplace(const std::string& from, const std::string& to, std::string& error);

}  // namespace fv
