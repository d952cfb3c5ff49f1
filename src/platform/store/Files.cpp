#include "platform/store/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/store/SafeFile.h"

namespace fv {

namespace fs = std::filesystem;

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool createFolders(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (fs::is_directory(path)) return true;
    error = "cannot create the folder " + path + (ec ? ": " + ec.message() : std::string(": not a folder"));
    return false;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool writeFileNoReplace(const std::string& path, const void* data, size_t size, std::string& error,
                        bool* taken) {
    if (taken) *taken = false;
    if (pathExists(path)) {
        if (taken) *taken = true;
        error = "the file " + path + " already exists";
        return false;
    }
    // Written whole under a private name, then linked in: the link is the one
    // step that can find the name taken, and it never replaces.
    std::string part = path + ".part" + std::to_string(::getpid());
    if (!writeFileSafely(part, data, size, error)) return false;
    int rc = ::link(part.c_str(), path.c_str());
    int err = rc == 0 ? 0 : errno;
    // Storage without hard links (memory cards) still has a rename that never replaces.
    if (rc != 0 && err != EEXIST) {
        rc = ::renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        err = rc == 0 ? 0 : errno;
    }
    ::unlink(part.c_str());
    if (rc != 0) {
        if (taken) *taken = err == EEXIST;
        error = (err == EEXIST ? "the file " + path + " already exists"
                               : "cannot write " + path + ": " + std::strerror(err));
        return false;
    }
    // The new name itself reaches the disk with its folder.
    int folder = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool copyFileNoReplace(const std::string& from, const std::string& to, std::string& error) {
    if (pathExists(to)) {
        error = "the file " + to + " already exists";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!readWholeFile(from, bytes, error)) return false;
    return writeFileNoReplace(to, bytes.data(), bytes.size(), error);
}

}  // namespace fv
