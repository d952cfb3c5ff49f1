#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fv {

class Texture2D;

// One saved drink in the app's own album.
struct AlbumPicture {
    std::string name;  // file name, e.g. "Slush20240315083005.png"
    std::string path;  // album folder + "/" + name
    int64_t modifiedNs = 0;
    int width = 0, height = 0;  // from the file's PNG header
};

// The app's own album: "<data folder>/Frostivo".
std::string AlbumFolderPath();

// The pictures of an album folder, newest first. Only plain PNG files count:
// folders, links, other files and files that do not start like a PNG of a
// sensible size are skipped with one log line each ("Album: skipped ...").
std::vector<AlbumPicture> ListAlbum(const std::string& folder);
// Whether the album holds at least one picture, without listing it all.
bool AlbumHasPictures(const std::string& folder);

// These run on a worker thread: they read files through the engine's helpers
// and touch no scene object. A failure returns null with the reason.
//
// The shelf tile of a picture: its thumbnail, made (and written) from the
// picture when there is none or it is older than the picture. `note` says
// why a thumbnail that was made could not be written (for the log, which
// belongs to the main thread).
std::shared_ptr<Texture2D> LoadAlbumThumbnail(const AlbumPicture& picture, std::string& error,
                                              std::string& note);
// The whole picture.
std::shared_ptr<Texture2D> LoadAlbumPicture(const AlbumPicture& picture, std::string& error);
// Clears the corners outside a rounded rectangle (radius as a share of the
// shorter side), with a soft edge, so tiles come out rounded.
void RoundCorners(Texture2D& picture, float radiusShare);

// The log line for a picture that is skipped.
void LogSkipped(const std::string& name, const std::string& reason);

}  // namespace fv
