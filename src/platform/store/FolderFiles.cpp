/*
 * Looks at, lists, reads and removes entries by path, treating a symbolic link as an entry of its
 * own. Single entries are examined with lstat, and the opens carry O_NOFOLLOW, which refuses a
 * link as the last part of the path. Failures come back as false, and the functions that take an
 * error string also say why.
 */
#include "platform/store/FolderFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fv {

// Reads errno, so it must run before close() or another call can change it.
static std::string reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Seconds and fraction in one comparable number: 2 s and 5 ns give 2000000005.
static int64_t modifiedOf(const struct stat& st) {
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

static FolderEntry::Kind kindOf(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return FolderEntry::Kind::Link;
    if (S_ISDIR(st.st_mode)) return FolderEntry::Kind::Folder;
    if (S_ISREG(st.st_mode)) return FolderEntry::Kind::File;
    return FolderEntry::Kind::Other;
}

bool entryAt(const std::string& path, FolderEntry& out) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name; "x/a.png" gives
    // "a.png".
    out.name = path.substr(path.find_last_of('/') + 1);
    out.kind = kindOf(st);
    out.size = static_cast<uint64_t>(st.st_size);
    out.modifiedNs = modifiedOf(st);
    return true;
}

bool isPlainFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool listFolder(const std::string& path, std::vector<FolderEntry>& out, std::string& error) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = reason("cannot open the folder", path);
        return false;
    }
    // On success the DIR owns fd and closedir() closes it; only after a failure here is fd closed
    // by hand.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        error = reason("cannot read the folder", path);
        ::close(fd);
        return false;
    }
    while (dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry e;
        e.name = name;
        struct stat st;
        // Asked of the entry itself, relative to the folder just opened, so a
        // link is seen as a link however the folder's path is spelled.
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            e.kind = kindOf(st);
            e.size = static_cast<uint64_t>(st.st_size);
            e.modifiedNs = modifiedOf(st);
        }
        // An entry whose fstatat failed, say because it was just removed, is still listed, as
        // Other with size and time 0.
        out.push_back(std::move(e));
    }
    ::closedir(dir);
    return true;
}

bool readPlainFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   size_t maxBytes) {
    bytes.clear();
    // O_NONBLOCK: a pipe named like a picture must not hang the reader.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno == ELOOP ? "the file " + path + " is a link" : reason("cannot open", path);
        return false;
    }
    struct stat st;
    // Asked of the open descriptor, so the file checked is the file read even if path is replaced
    // meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "the file " + path + " is not a plain file";
        ::close(fd);
        return false;
    }
    // A 10 byte file with maxBytes 4 gives 4 bytes. The size is taken once, so bytes appended
    // during the read are left out.
    size_t want = std::min(static_cast<size_t>(st.st_size), maxBytes);
    bytes.resize(want);
    size_t got = 0;
    while (got < want) {
        ssize_t n = ::read(fd, bytes.data() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank while read keeps what was there.
    bytes.resize(got);
    return true;
}

bool removePlainFile(const std::string& path, std::string& error) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        error = reason("cannot see", path);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "the path " + path + " is a folder";
        return false;
    }
    // ENOENT here means the entry went away after the lstat, which is the result asked for.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = reason("cannot remove", path);
        return false;
    }
    return true;
}

}  // namespace fv
