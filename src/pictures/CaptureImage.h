#pragma once
#include <memory>
#include <string>

#include "pictures/PictureSaving.h"
#include "platform/core/ComponentDecl.h"

namespace fv {

class Camera;
class Canvas;
class RawImage;
class Texture2D;

// Turns the capture copy of the cup, which only the capture camera sees, into
// pictures for the later scenes: the decorated cup and the topped slush. Both
// run synchronously inside the handler that asks for them.
class CaptureImage : public Component {
public:
    static inline CaptureImage* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    Camera* camera2 = nullptr;
    Canvas* canvas2 = nullptr;
    GameObject* SC_CupImageRect = nullptr;
    GameObject* StickersHolderMask = nullptr;
    GameObject* SC_StickersHolderMask = nullptr;
    GameObject* StickersHolder = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The decorated cup, stickers included, into GameData::FinishedCupSprite.
    void ScreenshotCup();
    // The capture copy's slush into GameData::FinishedSlushSprite.
    void ScreenshotSlush();

    // The crop of the capture view for a UI-to-pixel scale s: w × h pixels at
    // (x, y), y counted from the bottom row.
    struct Crop {
        int x, y, w, h;
    };
    Crop CropFor(float s) const;

    // Saving to the gallery (CaptureImageGallery.cpp).
    std::shared_ptr<Texture2D> _Texture;
    std::string _DirectoryName = "Frostivo";
    std::string _PictureName = "Slush";
    // The saved picture is at least this many pixels tall, whatever the
    // window's size, so a drink saved in a small laptop window is still a
    // picture worth keeping (0: the capture camera's own size).
    int galleryPictureHeight = 0;
    RawImage* savedImg = nullptr;
    PictureSave lastSave;                // what the last save did, once its files are written
    FileTask<PictureSave> saveUnderWay;  // the files being written off the main thread
    // The capture camera's whole view into _Texture, at once; none without a renderer.
    void CaptureScreenForGallery();
    // The save button: camera sound, the capture, and the host's permission
    // check, which runs SaveImage. The picture is taken a band of rows a frame
    // so that no frame stalls; a press while it is being taken is the same save.
    void btnSaveCick();
    // The save button's picture is being taken: until it is whole, what the
    // capture camera sees holds still, so the picture shows one moment.
    bool TakingPicture() const { return IsCoroutineRunning("TakePictureAndSave"); }
    // Starts writing _Texture to both albums off the main thread; the result
    // is reported by PictureFilesWritten in a later frame.
    void SaveImage();
    // The one place a finished save is reported (message, cue, gallery
    // rescan), on the main thread once both files are written or failed.
    void PictureFilesWritten(const PictureSave& save);

    static void Describe(ComponentInfo<CaptureImage>& info);
    static void DescribeGallery(ComponentInfo<CaptureImage>& info);

private:
    // The picture whose save is being written, and the one whose save was
    // last reported: only that one goes once its message is closed, never a
    // newer one taken meanwhile.
    std::weak_ptr<Texture2D> savingPicture_, reportedPicture_;
    // A picture of the capture camera's whole view, at least galleryPictureHeight tall.
    std::shared_ptr<Texture2D> NewGalleryPicture() const;
    Routine TakePictureAndSave();
    Routine ReportWhenWritten();
    // Renders the capture camera once and reads the crop into a new picture.
    std::shared_ptr<Texture2D> RenderAndRead(float s);
};

}  // namespace fv
