#include "pictures/AlbumThumbnail.h"

#include <algorithm>

#include "platform/render/Texture.h"
#include "platform/store/AlbumFolder.h"
#include "platform/store/FolderFiles.h"

namespace fv {

std::string ThumbnailPathFor(const std::string& picturePath) {
    size_t slash = picturePath.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : picturePath.substr(0, slash);
    std::string name = slash == std::string::npos ? picturePath : picturePath.substr(slash + 1);
    return folder + "/" + kThumbnailFolder + "/" + name;
}

std::shared_ptr<Texture2D> MakeThumbnail(const Texture2D& picture) {
    const int k = kThumbnailDivisor;
    const int w = std::max(1, picture.width / k), h = std::max(1, picture.height / k);
    auto out = std::make_shared<Texture2D>(w, h);
    const int n = picture.channels;  // a picture without alpha is opaque
    const size_t stride = static_cast<size_t>(picture.width) * n;
    if (picture.rgba.size() != stride * picture.height) return out;
    for (int y = 0; y < h; ++y) {
        const int y0 = y * k, y1 = std::min(picture.height, y0 + k);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * k, x1 = std::min(picture.width, x0 + k);
            unsigned sum[4] = {0, 0, 0, 0}, count = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p =
                    &picture.rgba[static_cast<size_t>(sy) * stride + static_cast<size_t>(x0) * n];
                for (int sx = x0; sx < x1; ++sx, p += n, ++count) {
                    for (int c = 0; c < n; ++c) sum[c] += p[c];
                    if (n == 3) sum[3] += 255;
                }
            }
            uint8_t* q = &out->rgba[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>(count ? (sum[c] + count / 2) / count : 0);
        }
    }
    return out;
}

bool WriteThumbnail(const Texture2D& thumbnail, const std::string& picturePath, std::string& error) {
    size_t slash = picturePath.find_last_of('/');
    std::string album = slash == std::string::npos ? "." : picturePath.substr(0, slash);
    std::string name = picturePath.substr(slash == std::string::npos ? 0 : slash + 1);
    // Opened as an album of its own: a hidden folder that is a link is refused.
    AlbumFolder thumbnails;
    if (!thumbnails.open(album, kThumbnailFolder, error)) return false;
    std::vector<uint8_t> png = EncodePng(thumbnail);
    if (png.empty()) {
        error = "the thumbnail could not be encoded";
        return false;
    }
    if (!removePlainFile(thumbnails.pathOf(name), error)) return false;
    return thumbnails.writeNoReplace(name, png.data(), png.size(), error);
}

std::string SaveThumbnailBeside(const Texture2D& picture, const std::string& picturePath) {
    std::string error;
    return WriteThumbnail(*MakeThumbnail(picture), picturePath, error) ? "" : error;
}

}  // namespace fv
