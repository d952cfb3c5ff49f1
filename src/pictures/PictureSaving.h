#pragma once
#include <string>

#include "platform/core/LocalClock.h"

namespace fv {

class Texture2D;

// What became of one picture save.
struct PictureSave {
    enum class Result {
        Saved,          // in the app's album and in the gallery's
        LocalOnly,      // there is no gallery: only the app's album has it
        NameRefused,    // the album or picture name could leave its folder
        LocalFailed,    // the app's album could not be made or written
        GalleryFailed,  // written locally; the gallery's album or copy failed
        GalleryOnly,    // the app's album cannot be written: only the gallery has it
    };
    Result result = Result::LocalFailed;
    std::string localFile;    // the PNG in the app's album, once written
    std::string gallery;      // the gallery folder ("" when none)
    std::string galleryFile;  // the gallery copy's path, once it was formed
    std::string error;
};

// The clock part of a picture's name: yyyyMMddHHmmss on the 24-hour clock.
std::string PictureStamp(const LocalTime& t);

// Writes `picture` as PNG to the album folder `album` of the app's storage,
// then copies the same bytes into the gallery's album. Never replaces a
// picture in either place: when name.png is taken in one of them, the save
// goes to name_2.png, name_3.png, ...
PictureSave SavePictureToAlbums(const Texture2D& picture, const std::string& album, const std::string& name);

// The result message on the message pop-up of "Canvas": the title first,
// then the message, which opens it.
void ShowSaveMessage(const std::string& title, const std::string& message);

}  // namespace fv
