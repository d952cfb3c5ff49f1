/*
 * Shows a picture in a preview, saves it in the background and tells the player how that went.
 * SavePicture stores the picture and its names, then asks the host for permission; SaveImage
 * starts the writing from those stored fields, and ReportWhenWritten waits frame by frame until
 * PictureFilesWritten can turn the result into a message. The preview helpers and the message are
 * shared with the capture component's own gallery save. LoadTextureFromFile goes the other way and
 * reads a saved PNG back from the data folder.
 */
#include "pictures/DialogSavePictureManager.h"

#include "pictures/PictureSaving.h"
#include "pictures/Share.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/HostBridge.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "platform/ui/UI.h"
#include "shell/MenuManager.h"

namespace fv {

// Makes the frame behind the preview fully transparent while the picture shows; HidePicturePreview
// turns it white again, so the two belong together.
void ShowPicturePreview(RawImage* preview, const std::shared_ptr<Texture2D>& picture) {
    if (!preview || !picture) return;
    preview->gameObject().setActive(true);
    preview->runtimeTexture = picture;
    if (GameObject* frame = preview->gameObject().parent())
        if (Image* back = frame->getComponent<Image>()) back->color = {0, 0, 0, 0};
    Transform& t = preview->transform();
    float width = t.size().x;
    // The width stays and the height follows the picture's shape: a 1080 x 1920 picture in a
    // preview 540 wide gets a height of 540 / 1080 * 1920 = 960.
    t.setSizeDelta(
        {t.sizeDelta().x, width / static_cast<float>(picture->width) * static_cast<float>(picture->height)});
}

void HidePicturePreview(RawImage* preview) {
    if (!preview) return;
    preview->gameObject().setActive(false);
    if (GameObject* frame = preview->gameObject().parent())
        if (Image* back = frame->getComponent<Image>()) back->color = Color::white();
}

// Looked up by name at each call, so no pointer is kept; null when there is no such object or it
// has no MenuManager.
MenuManager* DialogSavePictureManager::canvasMenus() {
    GameObject* canvas = World::get().find("Canvas");
    return canvas ? canvas->getComponent<MenuManager>() : nullptr;
}

void DialogSavePictureManager::ShowDialog(const std::string& title, std::shared_ptr<Texture2D> content) {
    ShowPicturePreview(savedImg, content);
    // When both fields name the same image, ShowPicturePreview has already given it the picture.
    if (dialogContent && dialogContent != savedImg) dialogContent->runtimeTexture = content;
    if (dialogTitle) dialogTitle->text = title;
    if (MenuManager* menus = canvasMenus(); menus && savePictureDialog)
        menus->ShowPopUpMenu(savePictureDialog);
    dialogState = true;
}

// The fields are filled before the permission check because the save takes no arguments: whatever
// SaveImage finds in them when it runs is what gets written.
void DialogSavePictureManager::SavePicture(std::shared_ptr<Texture2D> texture,
                                           const std::string& directoryName, const std::string& pictureName) {
    _Texture = std::move(texture);
    _DirectoryName = directoryName;
    _PictureName = pictureName;
    std::string error;
    if (!HostBridge::get().checkPermissionAndRun(*this, error))
        Log::write("Error Contacting Android save image!");
}

void DialogSavePictureManager::SaveImage() {
    if (!_Texture) {
        Log::write("Picture not saved: there is no picture");
        HidePicturePreview(savedImg);
        ShowSaveMessage(false, "PICTURE NOT SAVED", " ");
        return;
    }
    ShowPicturePreview(savedImg, _Texture);
    // An earlier save still under way is finished and reported first. Its waiting coroutine must
    // be stopped before that, or it would go on to wait for the new save and compete with the new
    // coroutine for its result.
    if (saveUnderWay.pending()) {
        StopCoroutine("ReportWhenWritten");
        PictureFilesWritten(saveUnderWay.take());
    }
    saveUnderWay = StartPictureSave(_Texture, _DirectoryName, _PictureName);
    StartCoroutine(ReportWhenWritten(), "ReportWhenWritten");
}

Routine DialogSavePictureManager::ReportWhenWritten() {
    while (!saveUnderWay.ready()) co_await NextFrame();
    PictureFilesWritten(saveUnderWay.take());
}

// Results that end before the gallery step return early; the others break out of the switch and
// reach the gallery refresh at the end, a failed gallery copy included.
void DialogSavePictureManager::PictureFilesWritten(const PictureSave& save) {
    auto notSaved = [&](const std::string& logLine) {
        Log::write(logLine);
        HidePicturePreview(savedImg);
        ShowSaveMessage(false, "PICTURE NOT SAVED", " ");
    };
    switch (save.result) {
        case PictureSave::Result::NameRefused:
            notSaved("Picture not saved: " + save.error);
            return;
        case PictureSave::Result::LocalFailed:
            notSaved("Picture not written: " + save.error);
            return;
        case PictureSave::Result::LocalOnly:
            // The failure message comes two seconds later, while the gallery refresh below still
            // runs at once. The string must match the handler name given in Describe.
            Invoke("WaitAndShowFailure", 2.0);
            break;
        case PictureSave::Result::LinkRefused:
        case PictureSave::Result::GalleryFailed:
            notSaved("NAIL PATH 2 " + save.error);
            break;
        case PictureSave::Result::GalleryOnly:
            Log::write("Picture in the gallery only: " + save.error);
            // The picture did reach the gallery, so the player sees the same success message and
            // only the log tells the difference.
            [[fallthrough]];
        case PictureSave::Result::Saved:
            ShowSaveMessage(true, "PICTURE SAVED", " ");
            Log::write("NAIL picture saved");
            break;
    }
    // The target folder is preferred, with the plain gallery path used when the save gave no
    // target.
    Share::RefreshGalleryFolder(save.galleryTarget.empty() ? save.gallery : save.galleryTarget);
}

void DialogSavePictureManager::WaitAndShowFailure() {
    HidePicturePreview(savedImg);
    ShowSaveMessage(false, "PICTURE NOT SAVED", "Galery folder could not be found.");
}

void DialogSavePictureManager::ClosePopUpSave() {
    StartCoroutine(HidePreviewLater(), "HidePreviewLater");
}

// Leaves the picture up for a second after the pop-up is asked to close, then hides it.
Routine DialogSavePictureManager::HidePreviewLater() {
    co_await Wait(1.0);
    HidePicturePreview(savedImg);
}

// The caller gets a picture even when nothing could be read; it then keeps the width and height
// asked for here.
std::shared_ptr<Texture2D> DialogSavePictureManager::LoadTextureFromFile(const std::string& directory,
                                                                         const std::string& imageName,
                                                                         int width, int height) {
    auto picture = std::make_shared<Texture2D>(width, height);
    LoadTextureFromFile(directory, imageName, *picture);
    return picture;
}

void DialogSavePictureManager::LoadTextureFromFile(const std::string& directory, const std::string& imageName,
                                                   Texture2D& target) {
    // Both names become parts of a path under the data folder, so a name that isPlainName refuses
    // ends the load before any path is built.
    if (!isPlainName(directory) || !isPlainName(imageName)) return;
    std::string path = Engine::options().dataDir + "/" + directory + "/" + imageName + ".png";
    // A missing file is passed over in silence, while one that exists but cannot be decoded is
    // logged. Either way the target is left as it was.
    if (!pathExists(path)) return;
    std::shared_ptr<Texture2D> loaded;
    std::string error;
    if (!LoadPngFile(path, loaded, error)) {
        Log::write("Picture not read: " + error);
        return;
    }
    // The picture takes the file's size, as a decoded PNG does.
    target.width = loaded->width;
    target.height = loaded->height;
    target.rgba = std::move(loaded->rgba);
    target.apply();
}

void DialogSavePictureManager::Describe(ComponentInfo<DialogSavePictureManager>& info) {
    info.field("dialogState", &DialogSavePictureManager::dialogState)
        .field("dialogResult", &DialogSavePictureManager::dialogResult)
        .field("savePictureDialog", &DialogSavePictureManager::savePictureDialog)
        .field("dialogContent", &DialogSavePictureManager::dialogContent)
        .field("dialogTitle", &DialogSavePictureManager::dialogTitle)
        .field("_DirectoryName", &DialogSavePictureManager::_DirectoryName)
        .field("_PictureName", &DialogSavePictureManager::_PictureName)
        .field("savedImg", &DialogSavePictureManager::savedImg)
        .handler("SaveImage", &DialogSavePictureManager::SaveImage)
        .handler("WaitAndShowFailure", &DialogSavePictureManager::WaitAndShowFailure)
        .handler("ClosePopUpSave", &DialogSavePictureManager::ClosePopUpSave)
        .handler("SetDialogResult", &DialogSavePictureManager::SetDialogResult)
        .handler("SetDialogState", &DialogSavePictureManager::SetDialogState);
}

}  // namespace fv
