// The capture component's gallery save: the whole capture view, written as
// PNG to the app's album and copied into the gallery's.
#include <algorithm>
#include <cmath>

#include "pictures/CaptureImage.h"
#include "pictures/DialogSavePictureManager.h"
#include "pictures/Share.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/HostBridge.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraPicture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"

namespace fv {

std::shared_ptr<Texture2D> CaptureImage::NewGalleryPicture() const {
    int W = camera2->pixelWidth(), H = camera2->pixelHeight();
    // Never beyond what every GL driver takes as a texture side.
    int tall = std::min(galleryPictureHeight, 4096);
    if (H > 0 && tall > H) {
        W = static_cast<int>(std::lround(static_cast<double>(W) * tall / H));
        H = tall;
    }
    // Taken without alpha when it is opaque (the drink on its backdrop): a
    // quarter less to hold and to encode.
    return std::make_shared<Texture2D>(W, H, 3);
}

void CaptureImage::CaptureScreenForGallery() {
    _Texture.reset();
    if (!camera2) return;
    auto picture = NewGalleryPicture();
    // A clear picture is no picture of the drink: without a renderer nothing is kept.
    if (Renderer::renderCameraPart(*camera2, picture->width, picture->height, 0, 0, picture->width,
                                   picture->height, *picture))
        _Texture = picture;
}

void CaptureImage::btnSaveCick() {
    playSound(&SoundManager::CameraSound);
    if (TakingPicture()) return;
    StartCoroutine(TakePictureAndSave(), "TakePictureAndSave");
}

// A band of rows a frame (a 1080 x 1920 picture is two): drawn all in the
// click's frame, they made it a stall of twice a drawn frame's length. The
// permission check, and with it the save, follows once the picture is whole.
// The picture on record stays until the new one is whole: a save the host
// is about to run, for an earlier press, still finds a picture.
Routine CaptureImage::TakePictureAndSave() {
    std::shared_ptr<Texture2D> picture;
    if (camera2) {
        picture = NewGalleryPicture();
        CameraPicture taking(*camera2, picture->width, picture->height, 0, 0, picture->width, picture->height,
                             *picture);
        while (taking.drawNextBand()) co_await NextFrame();
        if (!taking.whole()) picture.reset();
    }
    _Texture = picture;
    std::string error;
    // Without a host nothing is saved, and nothing is shown.
    if (!HostBridge::get().checkPermissionAndRun(*this, error))
        Log::write("Error Contacting Android save image!");
}

void CaptureImage::SaveImage() {
    if (!_Texture) {
        lastSave = {};
        lastSave.error = "there is no picture";
        Log::write("Picture not saved: there is no picture");
        return;
    }
    // One save at a time: a second press while the first is still writing
    // waits for it, so each gets its own report.
    if (saveUnderWay.pending()) {
        StopCoroutine("ReportWhenWritten");
        PictureFilesWritten(saveUnderWay.take());
    }
    savingPicture_ = _Texture;
    saveUnderWay = StartPictureSave(_Texture, _DirectoryName, _PictureName + PictureStamp(LocalClock::now()));
    StartCoroutine(ReportWhenWritten(), "ReportWhenWritten");
}

Routine CaptureImage::ReportWhenWritten() {
    while (!saveUnderWay.ready()) co_await NextFrame();
    PictureFilesWritten(saveUnderWay.take());
}

// A gallery picture is megabytes: once its save is reported and no pop-up is
// open over it any more (the message closed), it goes. The next press of the
// save button takes a new one.
void CaptureImage::Update() {
    if (_Texture && reportedPicture_.lock() == _Texture && !saveUnderWay.pending() &&
        MenuManager::activeMenu.empty())
        _Texture.reset();
}

// Only the gallery step reports to the child; a save that ends before it
// (a refused name, the app's own album failing) is logged alone.
void CaptureImage::PictureFilesWritten(const PictureSave& save) {
    lastSave = save;
    reportedPicture_ = savingPicture_;
    if (!save.thumbnailError.empty()) Log::write("Thumbnail not written: " + save.thumbnailError);
    switch (save.result) {
        case PictureSave::Result::NameRefused:
            Log::write("Picture not saved: " + save.error);
            return;
        case PictureSave::Result::LocalFailed:
            Log::write("Picture not written: " + save.error);
            return;
        case PictureSave::Result::LocalOnly:
            // No gallery: the picture stays in the app's album, without a word.
            break;
        case PictureSave::Result::LinkRefused:
        case PictureSave::Result::GalleryFailed:
            Log::write("NAIL PATH 2 " + save.error);
            HidePicturePreview(savedImg);
            ShowSaveMessage(false, "PICTURE NOT SAVED", " ");
            break;
        case PictureSave::Result::GalleryOnly:
            Log::write("Picture in the gallery only: " + save.error);
            [[fallthrough]];
        case PictureSave::Result::Saved:
            ShowSaveMessage(true, "PICTURE SAVED", "Picture saved in album");
            break;
    }
    Share::RefreshGalleryFolder(save.galleryTarget.empty() ? save.gallery : save.galleryTarget);
}

void CaptureImage::DescribeGallery(ComponentInfo<CaptureImage>& info) {
    info.field("_DirectoryName", &CaptureImage::_DirectoryName)
        .field("_PictureName", &CaptureImage::_PictureName)
        .field("galleryPictureHeight", &CaptureImage::galleryPictureHeight)
        .field("savedImg", &CaptureImage::savedImg)
        .handler("btnSaveCick", &CaptureImage::btnSaveCick)
        .handler("SaveImage", &CaptureImage::SaveImage);
}

}  // namespace fv
