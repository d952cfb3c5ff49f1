#pragma once
#include <memory>
#include <string>

#include "platform/core/LocalClock.h"
#include "platform/store/FileWork.h"

namespace fv {

class Texture2D;

// What became of one picture save.
struct PictureSave {
    enum class Result {
        Saved,          // in the app's album and in the gallery's
        LocalOnly,      // there is no gallery: only the app's album has it
        NameRefused,    // the album or picture name could leave its folder
        LocalFailed,    // the app's album could not be made or written
        LinkRefused,    // the app's album is a symbolic link: nothing was written
        GalleryFailed,  // written locally; the gallery's album or copy failed
        GalleryOnly,    // the app's album cannot be written: only the gallery has it
    };
    Result result = Result::LocalFailed;
    std::string localFile;      // the PNG in the app's album, once written
    std::string gallery;        // the gallery folder ("" when none)
    std::string galleryTarget;  // where the gallery copy was to go, once that was known
    std::string galleryFile;    // the gallery copy, once it is written
    std::string error;
    std::string thumbnailError;  // why the album's thumbnail was not written ("" when it was)
};

// Everything a save needs, gathered on the main thread so that the writing
// can run anywhere: the pixels, the folders and the names. The pixels are
// shared, not copied: a picture is never changed once taken (a new capture is
// a new picture), so the writer reads them while the game goes on.
struct PictureSaveRequest {
    std::shared_ptr<const Texture2D> pixels;
    std::string dataDir, gallery, album, name;
};

// The clock part of a picture's name: yyyyMMddHHmmss on the 24-hour clock.
std::string PictureStamp(const LocalTime& t);

// Gathers a save of `picture` as album/name.png (main thread: it asks the
// host for the gallery folder).
PictureSaveRequest PreparePictureSave(std::shared_ptr<const Texture2D> picture, const std::string& album,
                                      const std::string& name);

// Writes the picture as PNG to the album folder of the app's storage, then
// copies the same bytes into the gallery's album. Never replaces a picture in
// either place: when name.png is taken in one of them, the save goes to
// name_2.png, name_3.png, ... An album that is a symbolic link is refused.
// When the two albums are one folder, the one file is the gallery copy.
//
// Before the first byte is written the save is noted in the data folder; the
// note goes once both files are there, so a save cut short (the process
// killed, the power gone) is completed at the next launch by
// CompleteInterruptedPictureSave(). Runs on any thread.
PictureSave WritePictureFiles(const PictureSaveRequest& request);

// Starts WritePictureFiles off the main thread.
FileTask<PictureSave> StartPictureSave(std::shared_ptr<const Texture2D> picture, const std::string& album,
                                       const std::string& name);

// At launch: clears what interrupted saves left (private parts in both
// copies of `album` and of the album of the save under way) and makes the
// gallery copy of a picture whose save was cut short. A picture that was once
// in the gallery and is gone from it is never copied again. Returns a line
// for the log ("" when there was nothing to do).
std::string CompleteInterruptedPictureSave(const std::string& dataDir, const std::string& gallery,
                                           const std::string& album);

// The result message on the message pop-up of "Canvas": the title first,
// then the message, which opens it; the pop-up's look and cue tell success
// from failure without words.
void ShowSaveMessage(bool saved, const std::string& title, const std::string& message);

}  // namespace fv
