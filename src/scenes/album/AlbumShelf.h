#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/BackgroundQueue.h"
#include "platform/core/ComponentDecl.h"
#include "scenes/album/AlbumFolder.h"

namespace fv {

class AlbumSlot;
class ScrollRect;
class Texture2D;

// The album's shelf: the pictures as large tiles in columns (two on a
// portrait screen, more where it is wider), newest first, scrolled up and
// down. Like the flavour row it coasts after a flick and then snaps, here so
// that a row of tiles lines up with the top of the view.
//
// Only the rows in view and a few beyond have tile objects and thumbnails in
// memory; the thumbnails are decoded off the main thread and a tile shows its
// placeholder until its thumbnail arrives.
class AlbumShelf : public Component {
public:
    ScrollRect* scrollRect = nullptr;
    GameObject* content = nullptr;
    std::string slotPrefab = "AlbumSlot";
    // Layout, in UI units.
    float minColumnWidth = 340;  // a column per this much width, at least two
    int minColumns = 2;
    float margin = 36, gap = 28, topPadding = 24, bottomPadding = 60;
    float slotAspect = 0;  // tile height / width; 0: the newest picture's shape

    float cornerShare = 0.07f;  // thumbnail corner radius, share of its width
    int keepRows = 2;           // rows beyond the view that keep tiles and thumbnails
    // Coast and snap, as the flavour row.
    float coastEndSpeed = 100;  // UI units per second
    float coastEndMargin = 0.02f;
    float snapRate = 2;
    float restDistance = 0.5f;  // UI units

    bool bDrag = false, bInertia = false, bSnapToPlace = false;
    int rowNo = 0;  // the row the shelf snaps to

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetPictures(std::vector<AlbumPicture> pictures);
    const std::vector<AlbumPicture>& pictures() const { return pictures_; }
    // Takes a picture off the shelf (gone, damaged or deleted).
    void RemovePicture(const std::string& path);
    int indexOf(const std::string& path) const;
    std::shared_ptr<Texture2D> thumbnailOf(int index) const;
    // Thumbnails the viewer shows beside the open picture, kept while it is open.
    void keepNear(int index) { pinned_ = index; }
    // The tile showing picture `index`, when it is on the shelf.
    GameObject* slotOf(int index) const;
    void ScrollToShow(int index);  // at once, so that the picture's row is in view
    bool moving() const { return bDrag || bInertia || bSnapToPlace; }
    int columns() const { return columns_; }
    float rowPitch() const { return pitch_; }
    float offset() const;     // how far the shelf is scrolled, UI units
    float maxOffset() const;  // the bottom end
    // Scripted runs and tests: wait for the worker, then hand its thumbnails over.
    void WaitForThumbnails();
    size_t thumbnailsInMemory() const { return thumbs_.size(); }
    int thumbnailsLoaded() const { return loaded_; }

    void OnDragBegin();
    void OnDragEnd();
    static void Describe(ComponentInfo<AlbumShelf>& info);

private:
    struct Thumb {
        std::shared_ptr<Texture2D> tex;
        BackgroundQueue::Cancel cancel;
    };
    void layout();
    void coastAndSnap();
    void placeSlots();
    void requestThumbnails();
    void thumbnailArrived(const AlbumPicture& pic, std::shared_ptr<Texture2D> tex, const std::string& error);
    void setOffset(float y);
    float viewHeight() const;
    float tileAspect() const;
    int rows() const;
    std::vector<AlbumPicture> pictures_;
    std::unordered_map<std::string, Thumb> thumbs_;
    std::vector<AlbumSlot*> slots_;
    std::unique_ptr<BackgroundQueue> loader_;
    int columns_ = 2, firstRow_ = -1, pinned_ = -1, loaded_ = 0;
    float slotW_ = 0, slotH_ = 0, pitch_ = 1, laidOutWidth_ = -1, laidOutHeight_ = -1;
    bool dirty_ = true;
};

}  // namespace fv
