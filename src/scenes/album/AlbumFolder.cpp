/*
 * Finds the PNG pictures in the album folder and loads them as textures, full size or as
 * thumbnails. ListAlbum comes first: it asks for just the head of each PNG and fills an
 * AlbumPicture with path, time and size, which LoadAlbumThumbnail needs to judge a stored
 * thumbnail. Both loaders go through decodeFile, which checks the size again before decoding. A
 * bad file is logged and left out of the list, and the rest of the album still shows.
 */
#include "scenes/album/AlbumFolder.h"

#include <algorithm>
#include <cmath>

#include "pictures/AlbumThumbnail.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PngInfo.h"
#include "platform/render/Texture.h"
#include "platform/store/AlbumFolder.h"
#include "platform/store/FolderFiles.h"

namespace fv {

namespace {

// Bigger than any screen's picture; a header that claims more is damage,
// and decoding it would ask for gigabytes.
constexpr int kMaxSide = 8192;
// Both limits apply: 8192 by 2048 just passes, 8192 by 4096 does not, though neither side is too
// long.
constexpr int64_t kMaxPixels = 4096LL * 4096;

bool endsWithPng(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}

bool sensibleSize(int w, int h) {
    return w <= kMaxSide && h <= kMaxSide && static_cast<int64_t>(w) * h <= kMaxPixels;
}

// Why an entry of the album is not a picture to show, or "" when it is one.
std::string rejectReason(const std::string& folder, const FolderEntry& e, AlbumPicture& out) {
    switch (e.kind) {
        case FolderEntry::Kind::Folder:
            return "a folder";
        case FolderEntry::Kind::Link:
            return "a link";
        case FolderEntry::Kind::Other:
            return "not a plain file";
        case FolderEntry::Kind::File:
            break;
    }
    // A rejection after this point can leave `out` partly filled, so callers use it only when the
    // reason is empty.
    if (!endsWithPng(e.name)) return "not a PNG file";
    out.name = e.name;
    out.path = folder + "/" + e.name;
    out.modifiedNs = e.modifiedNs;
    std::vector<uint8_t> head;
    std::string error;
    if (!readPlainFile(out.path, head, error, kPngHeadBytes)) return error;
    if (!PngSize(head, out.width, out.height)) return "not a PNG file";
    if (!sensibleSize(out.width, out.height)) return "a damaged PNG (its size is impossible)";
    return "";
}

std::shared_ptr<Texture2D> decodeFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readPlainFile(path, bytes, error)) return nullptr;
    int w = 0, h = 0;
    // Checked here although ListAlbum did so: the file may have changed since, and thumbnails
    // never pass through the listing's test.
    if (!PngSize(bytes, w, h)) {
        error = "not a PNG file";
        return nullptr;
    }
    if (!sensibleSize(w, h)) {
        error = "a damaged PNG (its size is impossible)";
        return nullptr;
    }
    std::shared_ptr<Texture2D> tex;
    std::string why;
    if (!DecodePng(bytes, tex, why)) {
        error = "a damaged PNG (" + why + ")";
        return nullptr;
    }
    return tex;
}

}  // namespace

void LogSkipped(const std::string& name, const std::string& reason) {
    Log::write("Album: skipped " + name + ": " + reason);
}

std::string AlbumFolderPath() {
    return Engine::options().dataDir + "/Frostivo";
}

std::vector<AlbumPicture> ListAlbum(const std::string& folder) {
    std::vector<AlbumPicture> pictures;
    std::vector<FolderEntry> entries;
    std::string error;
    if (!isPlainFolder(folder)) {
        FolderEntry at;
        if (entryAt(folder, at)) LogSkipped(folder, "the album is not a plain folder");
        return pictures;
    }
    if (!listFolder(folder, entries, error)) {
        Log::write("Album: " + error);
        return pictures;
    }
    for (const FolderEntry& e : entries) {
        // The album's own: its thumbnails, and the parts of a save being written.
        if (e.name == kThumbnailFolder || e.name.rfind(AlbumFolder::kPartPrefix, 0) == 0) continue;
        AlbumPicture p;
        std::string why = rejectReason(folder, e, p);
        if (!why.empty()) {
            LogSkipped(e.name, why);
            continue;
        }
        pictures.push_back(std::move(p));
    }
    // Newest first; equal times fall back to the name, descending, so the order does not depend on
    // how the folder was read.
    std::sort(pictures.begin(), pictures.end(), [](const AlbumPicture& a, const AlbumPicture& b) {
        if (a.modifiedNs != b.modifiedNs) return a.modifiedNs > b.modifiedNs;
        return a.name > b.name;
    });
    return pictures;
}

// Stops at the first picture and logs no skipped entries, so it is cheaper than ListAlbum for a
// yes or no.
bool AlbumHasPictures(const std::string& folder) {
    std::vector<FolderEntry> entries;
    std::string error;
    if (!isPlainFolder(folder) || !listFolder(folder, entries, error)) return false;
    for (const FolderEntry& e : entries) {
        AlbumPicture p;
        if (e.name != kThumbnailFolder && rejectReason(folder, e, p).empty()) return true;
    }
    return false;
}

std::shared_ptr<Texture2D> LoadAlbumThumbnail(const AlbumPicture& picture, std::string& error,
                                              std::string& note) {
    const std::string thumbPath = ThumbnailPathFor(picture.path);
    const int w = std::max(1, picture.width / kThumbnailDivisor),
              h = std::max(1, picture.height / kThumbnailDivisor);
    FolderEntry thumb;
    // An equal time counts as fresh; an older thumbnail may show a picture since overwritten.
    if (entryAt(thumbPath, thumb) && thumb.kind == FolderEntry::Kind::File &&
        thumb.modifiedNs >= picture.modifiedNs) {
        std::string why;
        // The failure text stays in a local, because a bad thumbnail is no error as long as the
        // picture loads.
        if (auto tex = decodeFile(thumbPath, why); tex && tex->width == w && tex->height == h) return tex;
        // A broken or wrong thumbnail is made again from the picture.
    }
    std::shared_ptr<Texture2D> full = decodeFile(picture.path, error);
    if (!full) return nullptr;
    std::shared_ptr<Texture2D> small = MakeThumbnail(*full);
    std::string why;
    // A failed write becomes a note, not an error: the caller still gets the thumbnail.
    if (!WriteThumbnail(*small, picture.path, why)) note = "thumbnail not written: " + why;
    return small;
}

std::shared_ptr<Texture2D> LoadAlbumPicture(const AlbumPicture& picture, std::string& error) {
    return decodeFile(picture.path, error);
}

void RoundCorners(Texture2D& t, float radiusShare) {
    // A share of the shorter side: 0.1 on a 200 by 100 texture gives a radius of 10.
    const float r = radiusShare * static_cast<float>(std::min(t.width, t.height));
    if (r < 1) return;
    const int span = static_cast<int>(std::ceil(r));
    for (int y = 0; y < t.height; ++y) {
        const bool nearY = y < span || y >= t.height - span;
        if (!nearY) continue;
        for (int x = 0; x < t.width; ++x) {
            if (x >= span && x < t.width - span) continue;
            // Distance of the pixel's centre from the corner circle's centre.
            float cx = x < span ? r : static_cast<float>(t.width) - r;
            float cy = y < span ? r : static_cast<float>(t.height) - r;
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // span is r rounded up, so its last column or row can lie past the circle's centre,
            // where nothing is cut: with r 10.2, x 10 has its centre at 10.5.
            if ((x < span) != (dx < 0) || (y < span) != (dy < 0)) continue;
            // A soft edge one pixel wide: full cover up to r - 0.5, half at r, none from r + 0.5.
            float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            uint8_t& a = t.rgba[(static_cast<size_t>(y) * t.width + static_cast<size_t>(x)) * 4 + 3];
            // Multiplying, not overwriting, keeps parts that were already transparent so.
            a = static_cast<uint8_t>(std::lround(a * cover));
        }
    }
}

}  // namespace fv
