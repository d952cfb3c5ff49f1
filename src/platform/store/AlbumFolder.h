#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fv {

// One picture album: a folder `name` directly inside a base folder (the app's
// data folder or the gallery folder, taken as the user gave it). The album
// itself is opened without following links and every file operation goes
// through that open folder, so an album replaced by a link (before or during
// a save) is refused and nothing is ever written outside it.
//
// Pictures are written under a private name first. Private names begin with
// kPartPrefix, so that files an interrupted save left are ours to remove,
// whichever process wrote them.
class AlbumFolder {
public:
    static constexpr const char* kPartPrefix = ".frostivo-part-";

    AlbumFolder() = default;
    AlbumFolder(AlbumFolder&& other) noexcept;
    AlbumFolder& operator=(AlbumFolder&& other) noexcept;
    AlbumFolder(const AlbumFolder&) = delete;
    AlbumFolder& operator=(const AlbumFolder&) = delete;
    ~AlbumFolder();

    // Opens base/name, creating it (and base) when missing. Fails when name
    // is not a plain name or is a link or a file.
    bool open(const std::string& base, const std::string& name, std::string& error);
    // Opens base/name only if it is already there (never creates it).
    bool openExisting(const std::string& base, const std::string& name, std::string& error);
    bool isOpen() const { return fd_ >= 0; }
    // The last open failed because the album is a symbolic link.
    bool isLink() const { return link_; }
    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& file) const { return path_ + "/" + file; }
    // The same folder on disk (also when reached by two different paths).
    bool sameFolderAs(const AlbumFolder& other) const;

    // An entry of that name is there (a link counts, and is not followed).
    bool has(const std::string& file) const;
    // Writes a whole file, never replacing anything: fails when the name is
    // taken, also when it appears during the write (then `taken` is set). A
    // crash leaves either no file or the whole file (and at most a private
    // part, which removeStaleParts() clears).
    bool writeNoReplace(const std::string& file, const void* data, size_t size, std::string& error,
                        bool* taken = nullptr);
    // Reads a whole regular file of the album (a link is refused).
    bool read(const std::string& file, std::vector<uint8_t>& bytes, std::string& error) const;
    // Copies `file` of `from` into this album under the same name, never replacing.
    bool copyFrom(const AlbumFolder& from, const std::string& file, std::string& error);
    // Removes the private parts that no running save of ours is writing:
    // those of processes that are gone (our own process counts as gone: at
    // launch nothing of ours is under way), and the parts of earlier versions
    // ("name.png.part<pid>", "name.png.part<pid>.tmp"). Returns how many.
    int removeStaleParts();

private:
    bool openAt(const std::string& base, const std::string& name, bool create, std::string& error);
    void close();
    int fd_ = -1;
    bool link_ = false;
    std::string path_;
};

}  // namespace fv
