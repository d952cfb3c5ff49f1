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

namespace {

// Each k × k block of an N-channel picture averaged into one RGBA pixel
// (opaque where the picture has no alpha). A row of block sums is added up
// row by row, so the picture is read once, in order.
template <int N>
void averageBlocks(const Texture2D& picture, int k, Texture2D& out) {
    const int w = out.width;
    const size_t stride = static_cast<size_t>(picture.width) * N;
    std::vector<unsigned> sums(static_cast<size_t>(w) * N);
    for (int y = 0; y < out.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int y0 = y * k, y1 = std::min(picture.height, y0 + k);
        for (int sy = y0; sy < y1; ++sy) {
            const uint8_t* p = &picture.rgba[static_cast<size_t>(sy) * stride];
            for (int x = 0; x < w; ++x) {
                unsigned* sum = &sums[static_cast<size_t>(x) * N];
                const int x1 = std::min(picture.width, (x + 1) * k);
                for (int sx = x * k; sx < x1; ++sx, p += N)
                    for (int c = 0; c < N; ++c) sum[c] += p[c];
            }
        }
        uint8_t* q = &out.rgba[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x, q += 4) {
            const unsigned count =
                static_cast<unsigned>((y1 - y0) * (std::min(picture.width, (x + 1) * k) - x * k));
            const unsigned* sum = &sums[static_cast<size_t>(x) * N];
            for (int c = 0; c < 4; ++c) {
                const unsigned total = c < N ? sum[c] : 255u * count;
                q[c] = static_cast<uint8_t>(count ? (total + count / 2) / count : 0);
            }
        }
    }
}

}  // namespace

std::shared_ptr<Texture2D> MakeThumbnail(const Texture2D& picture) {
    const int k = kThumbnailDivisor;
    const int w = std::max(1, picture.width / k), h = std::max(1, picture.height / k);
    auto out = std::make_shared<Texture2D>(w, h);
    const size_t stride = static_cast<size_t>(picture.width) * picture.channels;
    if (picture.rgba.size() != stride * picture.height) return out;
    // A picture without alpha is opaque.
    if (picture.channels == 3)
        averageBlocks<3>(picture, k, *out);
    else
        averageBlocks<4>(picture, k, *out);
    return out;
}

// One stripe: it is made beside the picture's own encoding, which has the threads.
std::vector<uint8_t> ThumbnailPng(const Texture2D& picture) {
    return EncodePngInStripes(*MakeThumbnail(picture), 1);
}

bool WriteThumbnail(const Texture2D& thumbnail, const std::string& picturePath, std::string& error) {
    return WriteThumbnailPng(EncodePng(thumbnail), picturePath, error);
}

bool WriteThumbnailPng(const std::vector<uint8_t>& png, const std::string& picturePath, std::string& error) {
    if (png.empty()) {
        error = "the thumbnail could not be encoded";
        return false;
    }
    size_t slash = picturePath.find_last_of('/');
    std::string album = slash == std::string::npos ? "." : picturePath.substr(0, slash);
    std::string name = picturePath.substr(slash == std::string::npos ? 0 : slash + 1);
    // Opened as an album of its own: a hidden folder that is a link is refused.
    AlbumFolder thumbnails;
    if (!thumbnails.open(album, kThumbnailFolder, error)) return false;
    if (!removePlainFile(thumbnails.pathOf(name), error)) return false;
    return thumbnails.writeNoReplace(name, png.data(), png.size(), error);
}

}  // namespace fv
