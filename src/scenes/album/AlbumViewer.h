#pragma once
#include <memory>
#include <string>

#include "platform/core/BackgroundQueue.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/SingleInstance.h"

namespace fv {

class AlbumShelf;
class Image;
class MenuManager;
class RawImage;
class Texture2D;

// One picture of the album at the full size of the stage. It grows softly out
// of its tile; a swipe left or right brings the next or the previous one; a
// tap (or home, or Back) shrinks it back onto the shelf.
//
// Deleting is for grown-ups: a press held still for 3 s shows a bin and the
// yes / no pop-up; yes removes the app's copy and its thumbnail (the gallery's
// copy stays) and the next picture comes.
class AlbumViewer : public SingleInstance<AlbumViewer> {
public:
    // The one switch for deleting: a kiosk (the setting read at start) has none.
    static bool deleteAllowed();

    AlbumShelf* shelf = nullptr;
    Image* dim = nullptr;                                               // the dark backdrop
    RawImage *current = nullptr, *previous = nullptr, *next = nullptr;  // the strip of three
    GameObject* strip = nullptr;
    GameObject* bin = nullptr;
    GameObject* deletePopUp = nullptr;
    MenuManager* menuManager = nullptr;
    float zoomSeconds = 0.35f;
    float dimAlpha = 0.92f;
    float stripGap = 60;       // UI units between neighbours on the strip
    float swipeShare = 0.18f;  // of the stage width, to go on to a neighbour
    float flickSpeed = 1400;   // UI units per second, to go on with a short swipe
    float glideSeconds = 0.25f;
    float edgeResistance = 0.3f;  // how far the strip follows past the last picture
    float tapSeconds = 0.5f;      // a longer press is not a tap
    float holdSeconds = 3;        // real time, to show the bin

    int index = -1;  // the open picture, -1 when the shelf shows
    bool bOpen = false, bBusy = false, bDeleteShown = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Open(int pictureIndex);
    void Close();
    void ButtonDeleteYesClicked();
    void ButtonDeleteNoClicked();
    // Scripted runs and tests: wait for the whole picture to be decoded.
    void WaitForPicture();
    bool showsWholePicture() const { return whole_ != nullptr; }

    unsigned pointerEvents() const override {
        return kPointerDown | kPointerUp | kBeginDrag | kDrag | kEndDrag | kPointerClick;
    }
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnPointerClick(PointerEvent& e) override;
    static void Describe(ComponentInfo<AlbumViewer>& info);

private:
    Routine Zoom(bool opening);
    Routine Glide(float to, int step);
    Routine HoldToDelete();
    void showPictures();
    void loadWhole();
    void wholeArrived(const std::string& path, std::shared_ptr<Texture2D> tex, const std::string& error);
    void pictureGone(const std::string& path);
    void showIndex(int i);
    void fit(RawImage* image, const std::shared_ptr<Texture2D>& tex, float share = 1) const;
    void setStripX(float x);
    void closeNow();
    void closeIfAsked();
    float stageWidth() const;
    float toUnits(float pixels) const;
    std::unique_ptr<BackgroundQueue> loader_;
    BackgroundQueue::Cancel pending_;
    std::shared_ptr<Texture2D> whole_;
    double pressedAt_ = 0;
    float dragX_ = 0, velocity_ = 0;
    bool pressed_ = false, dragging_ = false, closeWhenDone_ = false;
};

}  // namespace fv
