#pragma once
#include <memory>
#include <string>

#include "pictures/PictureSaving.h"
#include "platform/core/ComponentDecl.h"

namespace fv {

class RawImage;
class Text;
class Texture2D;
class MenuManager;

// A save-picture service with a preview pop-up: a caller hands over the
// picture, the album folder and the file name; the host runs SaveImage once
// the app may write to shared storage.
class DialogSavePictureManager : public Component {
public:
    bool dialogState = false;
    bool dialogResult = false;
    GameObject* savePictureDialog = nullptr;
    RawImage* dialogContent = nullptr;
    Text* dialogTitle = nullptr;
    std::shared_ptr<Texture2D> _Texture;
    std::string _DirectoryName;
    std::string _PictureName;
    RawImage* savedImg = nullptr;
    FileTask<PictureSave> saveUnderWay;  // the files being written off the main thread

    void ShowDialog(const std::string& title, std::shared_ptr<Texture2D> content);
    void SavePicture(std::shared_ptr<Texture2D> texture, const std::string& directoryName,
                     const std::string& pictureName);
    // Shows the preview and starts writing off the main thread; the result is
    // reported by PictureFilesWritten in a later frame.
    void SaveImage();
    // The one place a finished save is reported, on the main thread.
    void PictureFilesWritten(const PictureSave& save);
    void WaitAndShowFailure();
    void ClosePopUpSave();
    // A width × height picture from the app's album; empty when there is no file.
    static std::shared_ptr<Texture2D> LoadTextureFromFile(const std::string& directory,
                                                          const std::string& imageName, int width,
                                                          int height);
    // Loads the file into target; leaves target as it was when there is none.
    static void LoadTextureFromFile(const std::string& directory, const std::string& imageName,
                                    Texture2D& target);
    void SetDialogResult(bool result) { dialogResult = result; }
    void SetDialogState(bool state) { dialogState = state; }
    static void Describe(ComponentInfo<DialogSavePictureManager>& info);

private:
    Routine HidePreviewLater();
    Routine ReportWhenWritten();
    static MenuManager* canvasMenus();
};

// The preview of a saved picture: `preview` shows it, keeping its width, and
// the image on its parent (the frame) turns clear; hiding turns the frame white.
void ShowPicturePreview(RawImage* preview, const std::shared_ptr<Texture2D>& picture);
void HidePicturePreview(RawImage* preview);

}  // namespace fv
