#include "platform/store/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/store/Files.h"

namespace fv {
namespace {

// Atomic: the preference file is written on the main thread while the note
// of a picture save is written on the file-work thread.
std::atomic<SafeWriteStop>& pendingStop() {
    static std::atomic<SafeWriteStop> stop{SafeWriteStop::None};
    return stop;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder and say so with EINVAL; there is
    // nothing more we could do on them.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

bool fail(std::string& error, const std::string& what, int err) {
    error = what + ": " + std::strerror(err);
    return false;
}

}  // namespace

bool writeFileSafely(const std::string& path, const void* data, size_t size, std::string& error) {
    const SafeWriteStop stop = pendingStop().exchange(SafeWriteStop::None);
    if (path.empty() || path.back() == '/') return fail(error, "writing \"" + path + "\"", EISDIR);

    struct stat target {};
    if (::lstat(path.c_str(), &target) == 0 && S_ISLNK(target.st_mode))
        return fail(error, "writing " + path, ELOOP);  // a link is never written through

    // A temp file left by an earlier crash, or a link planted under its name,
    // is removed (unlinking a link removes the link only). O_EXCL then refuses
    // anything that appears there again before the file is created.
    const std::string temp = path + ".tmp";
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return fail(error, "removing old " + temp, errno);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "creating " + temp, errno);

    const char* bytes = static_cast<const char*>(data);
    if (stop == SafeWriteStop::MidTempWrite) {
        writeAll(fd, bytes, size / 2);
        ::close(fd);
        error = "simulated crash while writing " + temp;
        return false;
    }
    const auto giveUp = [&](const std::string& what, bool open) {
        const int err = errno;
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        return fail(error, what, err);
    };
    if (!writeAll(fd, bytes, size)) return giveUp("writing " + temp, true);
    if (::fsync(fd) != 0) return giveUp("syncing " + temp, true);
    if (::close(fd) != 0) return giveUp("closing " + temp, false);
    if (stop == SafeWriteStop::AfterTempWrite) {
        error = "simulated crash before renaming " + temp;
        return false;
    }
    // rename() replaces whatever name is at path (a link that appeared since
    // the check above included) and never writes through it.
    if (::rename(temp.c_str(), path.c_str()) != 0) return giveUp("renaming " + temp + " to " + path, false);
    const std::string folder = folderOf(path);
    if (!syncFolder(folder)) return fail(error, "syncing folder " + folder, errno);
    return true;
}

void stopNextSafeWriteForTesting(SafeWriteStop stop) {
    pendingStop().store(stop);
}

void removeSafeFile(const std::string& path) {
    ::unlink(path.c_str());
    ::unlink((path + ".tmp").c_str());
}

}  // namespace fv
