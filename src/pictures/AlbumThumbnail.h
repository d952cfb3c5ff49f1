#pragma once
#include <memory>
#include <string>

namespace fv {

class Texture2D;

// The album shelf's small copy of a saved picture: a quarter of its width and
// height, kept beside it in the album's hidden folder under the same name, so
// the shelf never decodes a whole picture to show a tile.
inline constexpr int kThumbnailDivisor = 4;
inline constexpr const char* kThumbnailFolder = ".thumbnails";

// "<album>/.thumbnails/<name>" for the picture "<album>/<name>".
std::string ThumbnailPathFor(const std::string& picturePath);
// Each thumbnail pixel is the average of a 4 x 4 block of the picture.
std::shared_ptr<Texture2D> MakeThumbnail(const Texture2D& picture);
// Writes `thumbnail` for the picture at picturePath, replacing a stale one
// left by a picture of the same name that is gone. Never writes through a
// link: a hidden folder that is a link is left alone, and the write fails.
bool WriteThumbnail(const Texture2D& thumbnail, const std::string& picturePath, std::string& error);
// The save path's part: writes the thumbnail of a picture just written.
// Returns "" or, when it cannot be written, why (the shelf then makes it
// when it first shows the picture). Runs on any thread; logs nothing.
std::string SaveThumbnailBeside(const Texture2D& picture, const std::string& picturePath);

}  // namespace fv
