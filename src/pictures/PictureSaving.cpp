#include "pictures/PictureSaving.h"

#include <cstdio>
#include <exception>
#include <future>

#include "pictures/AlbumThumbnail.h"
#include "pictures/SaveMessageLook.h"
#include "pictures/Share.h"
#include "platform/app/Engine.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/store/AlbumFolder.h"
#include "platform/store/Files.h"
#include "platform/store/SafeFile.h"
#include "shell/MenuManager.h"

namespace fv {

std::string PictureStamp(const LocalTime& t) {
    char s[32];
    std::snprintf(s, sizeof s, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return s;
}

namespace {

// The save under way, noted in the data folder before its first byte is
// written: the album, the picture's file name and the gallery folder, each
// as "<length>:<bytes>\n" so that no name can break the note.
struct SaveNote {
    std::string album, file, gallery;
};

std::string notePath(const std::string& dataDir) {
    return dataDir + (!dataDir.empty() && dataDir.back() == '/' ? "" : "/") + "picture-save-under-way";
}

bool writeNote(const std::string& dataDir, const SaveNote& n, std::string& error) {
    std::string text;
    for (const std::string* f : {&n.album, &n.file, &n.gallery})
        text += std::to_string(f->size()) + ":" + *f + "\n";
    return writeFileSafely(notePath(dataDir), text.data(), text.size(), error);
}

bool readNote(const std::string& dataDir, SaveNote& n) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!pathExists(notePath(dataDir)) || !readWholeFile(notePath(dataDir), bytes, error)) return false;
    const std::string text(bytes.begin(), bytes.end());
    size_t at = 0;
    for (std::string* f : {&n.album, &n.file, &n.gallery}) {
        const size_t colon = text.find(':', at);
        if (colon == std::string::npos || colon == at || colon - at > 6) return false;
        const std::string digits = text.substr(at, colon - at);
        if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
        const size_t length = std::stoul(digits);
        if (colon + 1 + length >= text.size() || text[colon + 1 + length] != '\n') return false;
        *f = text.substr(colon + 1, length);
        at = colon + 2 + length;
    }
    return isPlainName(n.album) && isPlainName(n.file);
}

void removeNote(const std::string& dataDir) {
    removeSafeFile(notePath(dataDir));
}

std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The first of name, name_2, name_3, ... free in both albums.
std::string freeName(const AlbumFolder& local, const AlbumFolder* gallery, const std::string& name) {
    auto taken = [&](const std::string& n) {
        return local.has(n + ".png") || (gallery && gallery->has(n + ".png"));
    };
    std::string candidate = name;
    for (int k = 2; taken(candidate); ++k) candidate = name + "_" + std::to_string(k);
    return candidate;
}

// The app's album cannot be written (its reason is in out.error; a data
// folder that is read-only, say): the gallery's album alone gets the picture.
PictureSave saveToGalleryOnly(const PictureSaveRequest& r, const std::vector<uint8_t>& png, PictureSave out) {
    out.result = PictureSave::Result::LocalFailed;
    if (r.gallery.empty()) return out;
    const std::string localError = out.error;
    AlbumFolder gallery;
    if (!gallery.open(withoutTrailingSlash(r.gallery), r.album, out.error)) {
        if (gallery.isLink()) out.result = PictureSave::Result::LinkRefused;
        return out;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string file = freeName(gallery, nullptr, r.name) + ".png";
        bool taken = false;
        if (gallery.writeNoReplace(file, png.data(), png.size(), out.error, &taken)) {
            out.galleryTarget = out.galleryFile = gallery.pathOf(file);
            out.result = PictureSave::Result::GalleryOnly;
            out.error = "the app's album cannot be written: " + localError;
            return out;
        }
        if (!taken) return out;
    }
    return out;
}

}  // namespace

PictureSaveRequest PreparePictureSave(std::shared_ptr<const Texture2D> picture, const std::string& album,
                                      const std::string& name) {
    PictureSaveRequest r;
    r.pixels = std::move(picture);
    r.dataDir = Engine::options().dataDir;
    r.album = album;
    r.name = name;
    if (isPlainName(album) && isPlainName(name)) r.gallery = Share::ReturnGalleryFolder();
    return r;
}

PictureSave WritePictureFiles(const PictureSaveRequest& r) {
    PictureSave out;
    if (!isPlainName(r.album) || !isPlainName(r.name)) {
        out.result = PictureSave::Result::NameRefused;
        out.error = "the name \"" + (isPlainName(r.album) ? r.name : r.album) + "\" is not a plain file name";
        return out;
    }
    out.gallery = r.gallery;
    if (!r.pixels) {
        out.error = "the picture could not be encoded";
        return out;
    }
    // The album's thumbnail is made beside the picture's encoding, which is
    // the longest part of the save; every return below waits for it.
    std::future<std::vector<uint8_t>> thumbnail = std::async(
        std::launch::async | std::launch::deferred, [&picture = *r.pixels] { return ThumbnailPng(picture); });
    std::vector<uint8_t> png = EncodePng(*r.pixels);
    if (png.empty()) {
        out.error = "the picture could not be encoded";
        return out;
    }
    AlbumFolder local;
    if (!local.open(r.dataDir, r.album, out.error)) {
        if (local.isLink()) {
            out.result = PictureSave::Result::LinkRefused;
            return out;
        }
        return saveToGalleryOnly(r, png, out);
    }
    // The gallery's album is looked at before the name is chosen, so the
    // name is free in both; when it cannot be had the picture stays local.
    AlbumFolder gallery;
    std::string galleryError;
    const bool hasGallery =
        !r.gallery.empty() && gallery.open(withoutTrailingSlash(r.gallery), r.album, galleryError);
    const bool oneAlbum = hasGallery && local.sameFolderAs(gallery);
    // A name taken between the look and the write (another save, another
    // program) only moves this picture on to the next free name.
    std::string file;
    bool written = false, refused = false;
    for (int attempt = 0; attempt < 100 && !written; ++attempt) {
        file = freeName(local, hasGallery ? &gallery : nullptr, r.name) + ".png";
        if (!writeNote(r.dataDir, {r.album, file, withoutTrailingSlash(r.gallery)}, out.error)) {
            // The gallery alone needs no note: its one write is whole or absent.
            return saveToGalleryOnly(r, png, out);
        }
        bool taken = false;
        written = local.writeNoReplace(file, png.data(), png.size(), out.error, &taken);
        if (!written && !taken) {
            refused = true;
            break;
        }
    }
    if (!written) {
        removeNote(r.dataDir);
        return refused ? saveToGalleryOnly(r, png, out) : out;
    }
    out.localFile = local.pathOf(file);
    // A thumbnail that cannot be had (no memory left for it) only waits for
    // the shelf to make it: the picture itself is saved.
    std::string thumbnailError;
    try {
        if (!WriteThumbnailPng(thumbnail.get(), out.localFile, thumbnailError))
            out.thumbnailError = thumbnailError;
    } catch (const std::exception& e) {
        out.thumbnailError = std::string("the thumbnail could not be made: ") + e.what();
    }
    if (r.gallery.empty()) {
        removeNote(r.dataDir);
        out.result = PictureSave::Result::LocalOnly;
        return out;
    }
    out.result = PictureSave::Result::GalleryFailed;
    if (!hasGallery) {
        out.error = galleryError;
        removeNote(r.dataDir);
        return out;
    }
    out.galleryTarget = gallery.pathOf(file);
    if (!oneAlbum && !gallery.copyFrom(local, file, out.error)) {
        removeNote(r.dataDir);
        return out;
    }
    removeNote(r.dataDir);
    out.galleryFile = out.galleryTarget;
    out.result = PictureSave::Result::Saved;
    return out;
}

FileTask<PictureSave> StartPictureSave(std::shared_ptr<const Texture2D> picture, const std::string& album,
                                       const std::string& name) {
    return FileTask<PictureSave>([request = PreparePictureSave(std::move(picture), album, name)] {
        // A save that throws (no memory left for the picture's bytes) is a
        // failed save, reported as one rather than thrown at the main thread.
        try {
            return WritePictureFiles(request);
        } catch (const std::exception& e) {
            PictureSave failed;
            failed.error = e.what();
            return failed;
        }
    });
}

std::string CompleteInterruptedPictureSave(const std::string& dataDir, const std::string& gallery,
                                           const std::string& album) {
    std::string line;
    auto add = [&](const std::string& more) { line += (line.empty() ? "Pictures: " : "; ") + more; };
    SaveNote note;
    const bool noted = readNote(dataDir, note);
    const std::string galleryNow = withoutTrailingSlash(gallery);
    int parts = 0;
    auto sweep = [&](const std::string& base, const std::string& name) {
        std::string error;
        AlbumFolder folder;
        if (!base.empty() && folder.openExisting(base, name, error)) parts += folder.removeStaleParts();
    };
    for (const std::string& base : {dataDir, galleryNow}) sweep(base, album);
    if (noted && note.album != album) sweep(dataDir, note.album);
    if (noted && (note.album != album || note.gallery != galleryNow)) sweep(note.gallery, note.album);
    if (parts > 0) add("removed " + std::to_string(parts) + " part(s) of interrupted saves");
    if (noted) {
        std::string error;
        AlbumFolder local, copy;
        const bool inLocal = local.openExisting(dataDir, note.album, error) && local.has(note.file);
        // The note is taken down only once both files are there: a gallery
        // without the picture means its copy never finished.
        if (inLocal && !note.gallery.empty() && note.gallery == galleryNow) {
            // An album that cannot be opened (a link now, a file) is a copy
            // not completed, said as such, like a copy that fails.
            bool done = copy.open(note.gallery, note.album, error);
            if (done && !copy.sameFolderAs(local) && !copy.has(note.file)) {
                done = copy.copyFrom(local, note.file, error);
                if (done) add("completed the gallery copy of " + copy.pathOf(note.file));
            }
            if (!done) add("could not complete the gallery copy of " + note.file + ": " + error);
        } else if (inLocal && !note.gallery.empty()) {
            add("the gallery has moved; " + note.file + " stays in " + local.path());
        }
    }
    removeNote(dataDir);
    return line;
}

void ShowSaveMessage(bool saved, const std::string& title, const std::string& message) {
    GameObject* canvas = World::get().find("Canvas");
    MenuManager* menus = canvas ? canvas->getComponent<MenuManager>() : nullptr;
    if (!menus) return;
    menus->ShowPopUpMessageTitleText(title);
    SaveMessageLook::Show(*canvas, saved);
    menus->ShowPopUpMessageCustomMessageText(message);
}

}  // namespace fv
