#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
// The save path's parts, run on any thread and logging nothing: the encoded
// thumbnail of a picture (empty when it cannot be encoded), made while the
// picture itself is encoded, and its file written as WriteThumbnail writes it.
// When it cannot be written the shelf makes it when it first shows the picture.
std::vector<uint8_t> ThumbnailPng(const Texture2D& picture);
bool WriteThumbnailPng(const std::vector<uint8_t>& png, const std::string& picturePath, std::string& error);

}  // namespace fv
