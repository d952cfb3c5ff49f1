/*
 * Keeps one album folder open as a descriptor and reads, writes, copies and cleans up files
 * relative to it, so a later rename of the path does not lead the work elsewhere. open() or
 * openExisting() comes first; on a closed folder the other operations fail or report nothing. A
 * write builds a complete part file under a name carrying the process id, then gives it the final
 * name without replacing anything. Parts left by processes that have ended are found by that id
 * and deleted by removeStaleParts.
 */
#include "platform/store/AlbumFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/store/Files.h"

namespace fv {
namespace {

// Returns false in every case, so a caller can report and leave in one statement. The error number
// is passed in because later calls may overwrite errno.
bool fail(std::string& error, const std::string& what, int err) {
    error = what + ": " + std::strerror(err);
    return false;
}

// The process id in a part's name, or -1 when the name is no part of ours.
long partOwner(const std::string& name) {
    const std::string prefix = AlbumFolder::kPartPrefix;
    if (name.rfind(prefix, 0) == 0) {
        const size_t dash = name.find('-', prefix.size());
        if (dash == std::string::npos || dash == prefix.size()) return -1;
        const std::string digits = name.substr(prefix.size(), dash - prefix.size());
        // Nine digits at most keeps stol in range even where long has 32 bits: 999999999 is below
        // 2147483647.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return -1;
        return std::stol(digits);
    }
    // Earlier versions wrote "picture.png.part<pid>", then "…part<pid>.tmp".
    std::string rest = name;
    // For "a.png.part123.tmp" this leaves "a.png.part123"; the text after the nine characters of
    // ".png.part" is "123", so the owner is 123.
    if (rest.size() > 4 && rest.compare(rest.size() - 4, 4, ".tmp") == 0) rest.resize(rest.size() - 4);
    const size_t at = rest.rfind(".png.part");
    if (at == std::string::npos || at == 0) return -1;
    const std::string digits = rest.substr(at + 9);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stol(digits);
}

bool stillWriting(long pid) {
    // Our own id counts as not writing, so removeStaleParts must not run while another thread of
    // this process is in writeNoReplace on the same folder. Zero and negative ids would address
    // process groups in kill.
    if (pid <= 0 || pid == ::getpid()) return false;
    // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it exists
    // but belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

AlbumFolder::AlbumFolder(AlbumFolder&& other) noexcept
    : fd_(other.fd_), link_(other.link_), path_(std::move(other.path_)) {
    // The descriptor has one owner: without this the moved-from object would close it on
    // destruction.
    other.fd_ = -1;
}

AlbumFolder& AlbumFolder::operator=(AlbumFolder&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        link_ = other.link_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

AlbumFolder::~AlbumFolder() {
    close();
}

void AlbumFolder::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool AlbumFolder::open(const std::string& base, const std::string& name, std::string& error) {
    return openAt(base, name, true, error);
}

bool AlbumFolder::openExisting(const std::string& base, const std::string& name, std::string& error) {
    return openAt(base, name, false, error);
}

bool AlbumFolder::openAt(const std::string& base, const std::string& name, bool create, std::string& error) {
    // Reopening gives up the previous folder first, so after any failure below the object is
    // closed.
    close();
    link_ = false;
    path_ = base + (!base.empty() && base.back() == '/' ? "" : "/") + name;
    if (!isPlainName(name)) {
        error = "the album name \"" + name + "\" is not a plain file name";
        return false;
    }
    if (create && !createFolders(base, error)) return false;
    const int baseFd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (baseFd < 0) return fail(error, "cannot open the folder " + base, errno);
    // EEXIST is no failure: the name may already be the album. Whether it is really a folder is
    // settled by the openat below.
    if (create && ::mkdirat(baseFd, name.c_str(), 0755) != 0 && errno != EEXIST) {
        const int err = errno;
        ::close(baseFd);
        return fail(error, "cannot create the folder " + path_, err);
    }
    fd_ = ::openat(baseFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Saved at once, because the fstatat and close that follow can change errno.
    const int err = errno;
    struct stat st {};
    const bool isLink =
        fd_ < 0 && ::fstatat(baseFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    ::close(baseFd);
    if (fd_ >= 0) return true;
    // Tested before ENOTDIR, since Linux reports that same error for a symbolic link opened with
    // O_DIRECTORY and O_NOFOLLOW.
    if (isLink) {
        link_ = true;
        error = "the album " + path_ + " is a symbolic link, not a folder; nothing is written through it";
        return false;
    }
    if (err == ENOTDIR) {
        error = "cannot create the folder " + path_ + ": not a folder";
        return false;
    }
    return fail(error, "cannot open the folder " + path_, err);
}

bool AlbumFolder::sameFolderAs(const AlbumFolder& other) const {
    struct stat a {
    }, b{};
    // Device and inode together identify a folder, so two different paths to the same one match.
    return isOpen() && other.isOpen() && ::fstat(fd_, &a) == 0 && ::fstat(other.fd_, &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool AlbumFolder::has(const std::string& file) const {
    struct stat st {};
    // A symbolic link counts as present even when its target is gone, as its name is taken all the
    // same.
    return isOpen() && ::fstatat(fd_, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool AlbumFolder::writeNoReplace(const std::string& file, const void* data, size_t size, std::string& error,
                                 bool* taken) {
    if (taken) *taken = false;
    if (!isOpen()) return fail(error, "writing " + pathOf(file), EBADF);
    // Spares writing the whole file when the name is already taken; the link below still decides
    // if another process takes it in the meantime.
    if (has(file)) {
        if (taken) *taken = true;
        error = "the file " + pathOf(file) + " already exists";
        return false;
    }
    // Written whole under a private name, then linked in: the link is the one
    // step that can find the name taken, and it never replaces.
    const std::string part = kPartPrefix + std::to_string(::getpid()) + "-" + file;
    ::unlinkat(fd_, part.c_str(), 0);  // ours, from a save of this process that failed midway
    const int out = ::openat(fd_, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) return fail(error, "cannot write " + pathOf(part), errno);
    // The data is flushed before the final name exists, so that name does not appear ahead of its
    // contents after a crash.
    bool written = writeAll(out, data, size) && ::fsync(out) == 0;
    int err = errno;
    // A close that fails (a network folder reporting a lost write) fails the write too.
    if (::close(out) != 0 && written) {
        err = errno;
        written = false;
    }
    if (!written) {
        ::unlinkat(fd_, part.c_str(), 0);
        return fail(error, "cannot write " + pathOf(part), err);
    }
    int rc = ::linkat(fd_, part.c_str(), fd_, file.c_str(), 0);
    // Only a failure other than EEXIST goes on to the rename; a taken name is final. After a
    // successful link the part is a second name for the same file, and after a rename it is
    // already gone, so the unlink that follows suits both.
    err = rc == 0 ? 0 : errno;
    // Storage without hard links (memory cards) still has a rename that never replaces.
    if (rc != 0 && err != EEXIST) {
        rc = ::renameat2(fd_, part.c_str(), fd_, file.c_str(), RENAME_NOREPLACE);
        err = rc == 0 ? 0 : errno;
    }
    ::unlinkat(fd_, part.c_str(), 0);
    if (rc != 0) {
        // Lets the caller tell a name clash, where another name may work, from a disk error.
        if (taken) *taken = err == EEXIST;
        if (err == EEXIST) {
            error = "the file " + pathOf(file) + " already exists";
            return false;
        }
        return fail(error, "cannot write " + pathOf(file), err);
    }
    // The new name itself reaches the disk with its folder.
    ::fsync(fd_);
    return true;
}

bool AlbumFolder::read(const std::string& file, std::vector<uint8_t>& bytes, std::string& error) const {
    if (!isOpen()) return fail(error, "cannot open " + pathOf(file), EBADF);
    const int in = ::openat(fd_, file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return fail(error, "cannot open " + pathOf(file), errno);
    struct stat st {};
    // Folders, pipes and devices are refused, since only a regular file has a meaningful size and
    // end.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return fail(error, "cannot read " + pathOf(file), EINVAL);
    }
    bytes.clear();
    // The size is just a hint for the allocation; the loop reads until the end, so a file that
    // grew or shrank since is still read to its actual end.
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            ::close(in);
            return fail(error, "cannot read " + pathOf(file), err);
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(in);
    return true;
}

bool AlbumFolder::copyFrom(const AlbumFolder& from, const std::string& file, std::string& error) {
    // Checked before reading, so a file already in this folder costs no copy of its contents in
    // memory.
    if (has(file)) {
        error = "the file " + pathOf(file) + " already exists";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!from.read(file, bytes, error)) return false;
    return writeNoReplace(file, bytes.data(), bytes.size(), error);
}

int AlbumFolder::removeStaleParts() {
    if (!isOpen()) return 0;
    // A fresh open of the folder, not a dup: a dup shares the read position,
    // which the last sweep left at the end.
    const int listFd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return 0;
    // On success the stream owns listFd and closedir closes it; only on failure is it closed by
    // hand.
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return 0;
    }
    // Names are gathered first and deleted after the listing, because deleting during readdir can
    // affect which entries it returns.
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        const long owner = partOwner(name);
        if (owner >= 0 && !stillWriting(owner)) stale.push_back(name);
    }
    ::closedir(dir);
    int removed = 0;
    // Counts only deletions that succeeded, as another process may have swept the same part first.
    for (const std::string& name : stale) removed += ::unlinkat(fd_, name.c_str(), 0) == 0;
    if (removed > 0) ::fsync(fd_);
    return removed;
}

}  // namespace fv
