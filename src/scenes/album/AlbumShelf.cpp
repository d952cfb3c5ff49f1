/*
 * Maps the scroll offset onto a small pool of tile objects and a matching window of thumbnails.
 * Each Update follows a resize, takes in finished thumbnails, reads the drag state, moves the
 * shelf, requests thumbnails and places the tiles last, so that they use this frame's offset.
 * Thumbnails are kept by path and not by index, so they stay right when a removal shifts the list.
 * Placing is skipped while the first row is unchanged, so a change that affects tiles has to set
 * dirty_ or put firstRow_ back to -1.
 */
#include "scenes/album/AlbumShelf.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/album/AlbumSlot.h"

namespace fv {

void AlbumShelf::Awake() {
    loader_ = std::make_unique<BackgroundQueue>();
}

void AlbumShelf::OnDestroy() {
    // Jobs and completions hold a pointer to the shelf, so the queue goes first, while the other
    // members still exist.
    loader_.reset();
}

void AlbumShelf::SetPictures(std::vector<AlbumPicture> pictures) {
    pictures_ = std::move(pictures);
    // The cancel flags are raised before the entries go. A completion that still comes finds no
    // entry for its path, unless the path was requested again, and is dropped in thumbnailArrived.
    for (auto& [path, t] : thumbs_) t.cancel->store(true);
    thumbs_.clear();
    dirty_ = true;
    // Needs the new list in place: the row count and, with no fixed slotAspect, the tile shape
    // come from it.
    layout();
    setOffset(0);
    rowNo = 0;
}

int AlbumShelf::indexOf(const std::string& path) const {
    for (size_t i = 0; i < pictures_.size(); ++i)
        if (pictures_[i].path == path) return static_cast<int>(i);
    return -1;
}

void AlbumShelf::RemovePicture(const std::string& path) {
    int i = indexOf(path);
    if (i < 0) return;
    pictures_.erase(pictures_.begin() + i);
    if (auto it = thumbs_.find(path); it != thumbs_.end()) {
        it->second.cancel->store(true);
        thumbs_.erase(it);
    }
    dirty_ = true;
    layout();
    // Fewer rows can make the content shorter; the limit keeps the shelf from staying scrolled
    // past its new end.
    setOffset(std::min(offset(), maxOffset()));
}

// Null for an index out of range, for a thumbnail not requested and for one still being decoded;
// callers treat these alike.
std::shared_ptr<Texture2D> AlbumShelf::thumbnailOf(int index) const {
    if (index < 0 || index >= static_cast<int>(pictures_.size())) return nullptr;
    auto it = thumbs_.find(pictures_[static_cast<size_t>(index)].path);
    return it == thumbs_.end() ? nullptr : it->second.tex;
}

float AlbumShelf::viewHeight() const {
    GameObject* view = scrollRect ? scrollRect->viewportObject() : nullptr;
    return view ? view->transform().localRect().h : 0;
}

int AlbumShelf::rows() const {
    // Rounds up, so a part-filled last row counts: 5 pictures in 2 columns give (5 + 1) / 2 = 3
    // rows.
    return (static_cast<int>(pictures_.size()) + columns_ - 1) / columns_;
}

float AlbumShelf::offset() const {
    return content ? content->transform().anchoredPosition().y : 0;
}

float AlbumShelf::maxOffset() const {
    float height = content ? content->transform().localRect().h : 0;
    return std::max(0.0f, height - viewHeight());
}

void AlbumShelf::setOffset(float y) {
    if (!content) return;
    Vec2 p = content->transform().anchoredPosition();
    content->transform().setAnchoredPosition({p.x, y});
}

// Tiles take the shape of the pictures (the screen's, when they were saved),
// so a tablet's drinks fill their tiles as a phone's do.
float AlbumShelf::tileAspect() const {
    if (slotAspect > 0 || pictures_.empty()) return slotAspect > 0 ? slotAspect : 16.0f / 9.0f;
    const AlbumPicture& newest = pictures_.front();
    // Height over width: a 1080 x 1920 picture gives 1.78. The limits below keep an unusually wide
    // or tall picture from setting the shape of the whole shelf; 1080 x 2400 gives 2.22 and is
    // held at 2.2.
    float a = newest.width > 0 ? static_cast<float>(newest.height) / static_cast<float>(newest.width)
                               : 16.0f / 9.0f;
    return std::clamp(a, 1.0f, 2.2f);
}

void AlbumShelf::layout() {
    GameObject* view = scrollRect ? scrollRect->viewportObject() : nullptr;
    if (!view || !content) return;
    Rect r = view->transform().localRect();
    laidOutWidth_ = r.w;
    laidOutHeight_ = r.h;
    // With the default sizes a view 1080 wide gets 3 columns; one 600 wide would get 1 and is
    // raised to 2.
    columns_ = std::max(minColumns, static_cast<int>(r.w / minColumnWidth));
    // The margins and the gaps between columns come off first: 720 wide with 2 columns gives (720
    // - 72 - 28) / 2 = 310 per tile.
    slotW_ = std::max(
        1.0f, (r.w - 2 * margin - static_cast<float>(columns_ - 1) * gap) / static_cast<float>(columns_));
    slotH_ = slotW_ * tileAspect();
    pitch_ = slotH_ + gap;
    // Each row brings a gap with it, but there is none after the last row, so one is taken off
    // again.
    float height = topPadding + static_cast<float>(rows()) * pitch_ - gap + bottomPadding;
    content->transform().setSizeDelta({content->transform().sizeDelta().x, std::max(height, 0.0f)});
    // Enough tiles for the rows in view and those kept beyond them.
    size_t needed =
        static_cast<size_t>(columns_) * static_cast<size_t>(std::ceil(r.h / pitch_) + 1 + 2 * keepRows);
    // The pool only grows; placeSlots switches off the tiles it has no picture for. With 3.2 rows
    // in view and keepRows 2 this asks for 4 + 1 + 4 = 9 rows. A prefab that yields no AlbumSlot
    // ends the loop, which could otherwise never finish.
    while (slots_.size() < needed) {
        GameObject* o = SceneLoader::instantiate(slotPrefab, content);
        AlbumSlot* slot = o ? o->getComponent<AlbumSlot>() : nullptr;
        if (!slot) break;
        slots_.push_back(slot);
    }
    // No real row is -1, so the next placeSlots runs even if the shelf has not moved.
    firstRow_ = -1;
}

void AlbumShelf::ScrollToShow(int index) {
    if (index < 0 || columns_ <= 0) return;
    int row = index / columns_;
    float top = topPadding + static_cast<float>(row) * pitch_, y = offset();
    // Scrolls only when the row is not wholly in view. The target equals row * pitch_, the same
    // resting place coastAndSnap uses, apart from the limit at the bottom end.
    if (top < y || top + slotH_ > y + viewHeight())
        setOffset(std::clamp(top - topPadding, 0.0f, maxOffset()));
    if (scrollRect) scrollRect->stopMovement();
    bInertia = bSnapToPlace = false;
    rowNo = row;
    firstRow_ = -1;
}

// Answers from the last placeSlots; null means that no active tile showed the picture then.
GameObject* AlbumShelf::slotOf(int index) const {
    for (AlbumSlot* s : slots_)
        if (s->pictureIndex == index && s->gameObject().activeSelf()) return &s->gameObject();
    return nullptr;
}

void AlbumShelf::OnDragBegin() {
    bDrag = true;
    bInertia = false;
    bSnapToPlace = false;
}

void AlbumShelf::OnDragEnd() {
    bDrag = false;
    bInertia = true;
}

// Works in two phases: coasting leaves the movement to the scroll view and only watches for its
// end, then snapping eases the offset to the chosen row.
void AlbumShelf::coastAndSnap() {
    if (bDrag || !scrollRect || (!bSnapToPlace && !bInertia)) return;
    float y = offset(), top = maxOffset();
    // The share scrolled, 0 at the top and 1 at the bottom. A shelf that fits its view has 0,
    // which ends the coasting at once.
    float p = top > 0 ? y / top : 0;
    int lastRow = std::max(0, rows() - 1);
    if (bInertia && !bSnapToPlace) {
        float v = scrollRect->velocity();
        if (std::fabs(v) < coastEndSpeed || p <= coastEndMargin || p >= 1 - coastEndMargin) {
            bInertia = false;
            bSnapToPlace = true;
            // The nearest row wins: an offset of 700 with a pitch of 579 is 1.2 rows, so row 1.
            // The scroll view is then stopped, or its remaining speed would work against the snap.
            rowNo = std::clamp(static_cast<int>(std::lround(y / pitch_)), 0, lastRow);
            scrollRect->stopMovement();
        }
        return;
    }
    // The last rows can lie beyond the furthest offset, so the resting place is held at the bottom
    // end.
    float rest = std::clamp(static_cast<float>(rowNo) * pitch_, 0.0f, top);
    // Covers a share of the remaining distance: with snapRate 2 at 60 frames a second, a thirtieth
    // per frame. The cap of 1 keeps a long frame from overshooting.
    y = Lerp(y, rest, std::min(1.0f, snapRate * Time::deltaTime()));
    // Easing by shares only creeps towards the goal, so the last bit is jumped to let the snap
    // end.
    if (std::fabs(y - rest) < restDistance) {
        y = rest;
        bSnapToPlace = false;
    }
    setOffset(y);
}

void AlbumShelf::placeSlots() {
    int first = pitch_ > 0 ? static_cast<int>(std::floor(std::max(0.0f, offset() - topPadding) / pitch_)) : 0;
    if (first == firstRow_ && !dirty_) return;
    firstRow_ = first;
    dirty_ = false;
    // The pool starts keepRows above the view. With first row 5, keepRows 2 and 2 columns, tile 0
    // takes picture 6.
    int from = std::max(0, first - keepRows) * columns_;
    for (size_t i = 0; i < slots_.size(); ++i) {
        AlbumSlot* slot = slots_[i];
        int index = from + static_cast<int>(i);
        bool used = index < static_cast<int>(pictures_.size());
        if (slot->gameObject().activeSelf() != used) slot->gameObject().setActive(used);
        // An index of -1 marks a tile without a picture: SlotClicked ignores it and slotOf does
        // not find it by a real index.
        slot->pictureIndex = used ? index : -1;
        if (!used) continue;
        int row = index / columns_, col = index % columns_;
        Transform& t = slot->gameObject().transform();
        // Rows run downwards, which is negative y here.
        t.setAnchoredPosition({margin + static_cast<float>(col) * (slotW_ + gap),
                               -(topPadding + static_cast<float>(row) * pitch_)});
        t.setSizeDelta({slotW_, slotH_});
        std::shared_ptr<Texture2D> tex = thumbnailOf(index);
        if (slot->placeholder) slot->placeholder->setActive(!tex);
        if (!slot->picture) continue;
        slot->picture->gameObject().setActive(tex != nullptr);
        slot->picture->runtimeTexture = tex;
        if (tex) {
            // The whole picture inside the tile's frame, its own shape kept.
            Vec2 room = slot->picture->gameObject().parent()->transform().size() * 0.94f;
            float s =
                std::min(room.x / static_cast<float>(tex->width), room.y / static_cast<float>(tex->height));
            slot->picture->transform().setSizeDelta(
                {static_cast<float>(tex->width) * s, static_cast<float>(tex->height) * s});
        }
    }
}

// Keeps the thumbnails in memory equal to the wanted set: what falls outside is cancelled and
// dropped, what is missing is queued.
void AlbumShelf::requestThumbnails() {
    const int n = static_cast<int>(pictures_.size());
    if (n == 0 || !loader_) return;
    int first = pitch_ > 0 ? static_cast<int>(std::floor(std::max(0.0f, offset() - topPadding) / pitch_)) : 0;
    // One row more than fits, because a part-scrolled view shows a piece of a row at both ends.
    int inView = static_cast<int>(std::ceil(viewHeight() / pitch_)) + 1;
    // Nearest first: the rows in view, then outwards.
    std::vector<int> wanted;
    for (int r = first; r < first + inView; ++r)
        for (int c = 0; c < columns_; ++c) wanted.push_back(r * columns_ + c);
    // Goes out one row at a time, below before above: with first row 3 and 4 rows in view, rows 7
    // and 2, then 8 and 1.
    for (int k = 1; k <= keepRows; ++k)
        for (int r : {first + inView - 1 + k, first - k})
            for (int c = 0; c < columns_; ++c) wanted.push_back(r * columns_ + c);
    // The viewer can be swiped far from the rows in view, so its picture and both neighbours are
    // kept as well.
    if (pinned_ >= 0)
        for (int i : {pinned_, pinned_ + 1, pinned_ - 1}) wanted.push_back(i);
    // The loops above may run past either end of the list; such indices go before they are used
    // for a lookup.
    std::erase_if(wanted, [n](int i) { return i < 0 || i >= n; });
    std::set<std::string> keep;
    for (int i : wanted) keep.insert(pictures_[static_cast<size_t>(i)].path);
    for (auto it = thumbs_.begin(); it != thumbs_.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        it->second.cancel->store(true);
        it = thumbs_.erase(it);
    }
    for (int i : wanted) {
        const AlbumPicture& pic = pictures_[static_cast<size_t>(i)];
        // An entry without a texture is a job under way, so a path is not queued again on every
        // frame.
        if (thumbs_.count(pic.path)) continue;
        // Copied here so that the worker does not read a member of the shelf.
        float corner = cornerShare;
        Thumb t;
        // The job itself touches only its copy of the picture's record; the
        // completion runs on the main thread, from Update, while the shelf
        // (which owns the queue) lives.
        t.cancel = loader_->post([this, pic, corner]() -> BackgroundQueue::Completion {
            std::string error, note;
            std::shared_ptr<Texture2D> tex = LoadAlbumThumbnail(pic, error, note);
            if (tex) {
                RoundCorners(*tex, corner);
                tex->bUploadOnly = true;  // only shown: the renderer's copy is enough
            }
            return [this, pic, tex, error, note] {
                if (!note.empty()) Log::write("Album: " + pic.name + ": " + note);
                thumbnailArrived(pic, tex, error);
            };
        });
        thumbs_[pic.path] = std::move(t);
    }
}

void AlbumShelf::thumbnailArrived(const AlbumPicture& pic, std::shared_ptr<Texture2D> tex,
                                  const std::string& error) {
    auto it = thumbs_.find(pic.path);
    if (it == thumbs_.end()) return;  // scrolled away meanwhile
    // A picture that cannot be read leaves the shelf; if it stayed without an entry, it would be
    // requested again and again.
    if (!tex) {
        LogSkipped(pic.name, error);
        RemovePicture(pic.path);
        return;
    }
    it->second.tex = std::move(tex);
    ++loaded_;
    dirty_ = true;
}

void AlbumShelf::WaitForThumbnails() {
    if (!loader_) return;
    // A failed thumbnail removes its picture and moves others into the window, so requests are
    // repeated until none is pending. The limit bounds the wait.
    for (int round = 0; round < 1000; ++round) {
        requestThumbnails();
        if (loader_->pending() == 0) break;
        loader_->waitIdle();
        loader_->deliver();
    }
    placeSlots();
}

void AlbumShelf::Update() {
    // A window resized: columns, tile sizes and the number of tiles follow.
    if (GameObject* view = scrollRect ? scrollRect->viewportObject() : nullptr) {
        Rect r = view->transform().localRect();
        if (r.w != laidOutWidth_ || r.h != laidOutHeight_) layout();
    }
    if (loader_ && loader_->deliver() > 0) dirty_ = true;
    // The scroll view says when a finger drags the shelf (a pointer-event
    // binding on it would also take the taps meant for the tiles).
    if (scrollRect && scrollRect->dragging() != bDrag) {
        if (bDrag)
            OnDragEnd();
        else
            OnDragBegin();
    }
    coastAndSnap();
    requestThumbnails();
    placeSlots();
}

void AlbumShelf::Describe(ComponentInfo<AlbumShelf>& info) {
    info.field("scrollRect", &AlbumShelf::scrollRect)
        .field("content", &AlbumShelf::content)
        .field("slotPrefab", &AlbumShelf::slotPrefab)
        .field("minColumnWidth", &AlbumShelf::minColumnWidth)
        .field("minColumns", &AlbumShelf::minColumns)
        .field("margin", &AlbumShelf::margin)
        .field("gap", &AlbumShelf::gap)
        .field("topPadding", &AlbumShelf::topPadding)
        .field("bottomPadding", &AlbumShelf::bottomPadding)
        .field("slotAspect", &AlbumShelf::slotAspect)
        .field("cornerShare", &AlbumShelf::cornerShare)
        .field("keepRows", &AlbumShelf::keepRows)
        .field("coastEndSpeed", &AlbumShelf::coastEndSpeed)
        .field("coastEndMargin", &AlbumShelf::coastEndMargin)
        .field("snapRate", &AlbumShelf::snapRate)
        .field("restDistance", &AlbumShelf::restDistance)
        .handler("OnDragBegin", &AlbumShelf::OnDragBegin)
        .handler("OnDragEnd", &AlbumShelf::OnDragEnd);
}

}  // namespace fv
