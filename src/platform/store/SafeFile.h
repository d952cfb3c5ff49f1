#pragma once
#include <cstddef>
#include <string>

namespace fv {

// Writes a whole file so that a crash at any moment leaves either the old or
// the new complete content at path, never a mix: the bytes go to path + ".tmp"
// in the same folder (created fresh, never through a link), are synced, renamed
// over path, and the folder is synced.
//
// A symbolic link at path is never written through: the write fails and the
// link and whatever it points at are left alone. The folder must exist.
//
// Returns false with a reason in error (which names the step and the file) on
// any failure; the old file is then untouched and no temp file is left behind.
bool writeFileSafely(const std::string& path, const void* data, size_t size, std::string& error);

// Removes a file written by writeFileSafely() and the temp file a write cut
// short may have left beside it (a link is removed, not followed). A missing
// file is no failure.
void removeSafeFile(const std::string& path);

// For tests of what a crash leaves behind: the next writeFileSafely() stops at
// this point as if the process had died there (the temp file stays as it is)
// and returns false. Fires once.
enum class SafeWriteStop {
    None,
    MidTempWrite,    // half of the content written to the temp file
    AfterTempWrite,  // temp file complete and synced, not yet renamed
};
void stopNextSafeWriteForTesting(SafeWriteStop stop);

}  // namespace fv
