/*
 * Keeps at most one data folder locked for this process, by holding open a descriptor with an
 * flock on its .lock file; the lock lasts as long as that descriptor.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fv {
namespace {

struct Held {
    int fd = -1;
    std::string dir;
};

Held& held() {
    static Held h;
    return h;
}

}  // namespace

bool lockDataFolder(const std::string& dir, std::string& error, bool* inUse) {
    if (inUse) *inUse = false;
    if (dir.empty()) {
        error = "the data folder name is empty";
        return false;
    }
    if (held().fd >= 0 && held().dir == dir) return true;
    // The old lock goes before the new one is tried. An flock belongs to one open of the file, so
    // the same folder spelled another way ("data" and "./data") would otherwise be refused because
    // of our own lock.
    unlockDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the data folder " + dir + ": " + ec.message();
        return false;
    }
    const std::string path = dir + "/.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept because close() may change errno.
        const int err = errno;
        ::close(fd);
        if (inUse) *inUse = err == EWOULDBLOCK;
        error = err == EWOULDBLOCK ? "another copy of the game is already using the data folder " + dir
                                   : "cannot lock " + path + ": " + std::strerror(err);
        return false;
    }
    held() = {fd, dir};
    return true;
}

void unlockDataFolder() {
    if (held().fd < 0) return;
    ::close(held().fd);  // closing releases the lock
    held() = {};
}

}  // namespace fv
