#include "pictures/PictureSaving.h"

#include <cstdio>

#include "pictures/AlbumThumbnail.h"
#include "pictures/Share.h"
#include "platform/app/Engine.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "shell/MenuManager.h"

namespace fv {

std::string PictureStamp(const LocalTime& t) {
    char s[32];
    std::snprintf(s, sizeof s, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return s;
}

namespace {
// The first of name, name_2, name_3, ... free in both albums.
std::string freeName(const std::string& localAlbum, const std::string& galleryAlbum,
                     const std::string& name) {
    auto taken = [&](const std::string& n) {
        return pathExists(localAlbum + "/" + n + ".png") ||
               (!galleryAlbum.empty() && pathExists(galleryAlbum + "/" + n + ".png"));
    };
    std::string candidate = name;
    for (int k = 2; taken(candidate); ++k) candidate = name + "_" + std::to_string(k);
    return candidate;
}
}  // namespace

void ShowSaveMessage(const std::string& title, const std::string& message) {
    GameObject* canvas = World::get().find("Canvas");
    MenuManager* menus = canvas ? canvas->getComponent<MenuManager>() : nullptr;
    if (!menus) return;
    menus->ShowPopUpMessageTitleText(title);
    menus->ShowPopUpMessageCustomMessageText(message);
}

PictureSave SavePictureToAlbums(const Texture2D& picture, const std::string& album, const std::string& name) {
    PictureSave out;
    if (!isPlainName(album) || !isPlainName(name)) {
        out.result = PictureSave::Result::NameRefused;
        out.error = "the name \"" + (isPlainName(album) ? name : album) + "\" is not a plain file name";
        return out;
    }
    std::string localAlbum = Engine::options().dataDir + "/" + album;
    if (!createFolders(localAlbum, out.error)) return out;
    out.gallery = Share::ReturnGalleryFolder();
    // The host promises a trailing separator; without one the album would
    // land beside the gallery folder instead of inside it.
    std::string galleryAlbum;
    if (!out.gallery.empty()) galleryAlbum = out.gallery + (out.gallery.back() == '/' ? "" : "/") + album;
    std::vector<uint8_t> png = EncodePng(picture);
    if (png.empty()) {
        out.error = "the picture could not be encoded";
        return out;
    }
    // A name taken between the look and the write (another save, another
    // program) only moves this picture on to the next free name.
    std::string file, local;
    bool written = false;
    for (int attempt = 0; attempt < 100 && !written; ++attempt) {
        file = freeName(localAlbum, galleryAlbum, name) + ".png";
        local = localAlbum + "/" + file;
        bool taken = false;
        written = writeFileNoReplace(local, png.data(), png.size(), out.error, &taken);
        if (!written && !taken) return out;
    }
    if (!written) return out;
    out.localFile = local;
    SaveThumbnailBeside(picture, local);
    if (out.gallery.empty()) {
        out.result = PictureSave::Result::LocalOnly;
        return out;
    }
    out.result = PictureSave::Result::GalleryFailed;
    if (!createFolders(galleryAlbum, out.error)) return out;
    out.galleryFile = galleryAlbum + "/" + file;
    if (!copyFileNoReplace(local, out.galleryFile, out.error)) return out;
    out.result = PictureSave::Result::Saved;
    return out;
}

}  // namespace fv
