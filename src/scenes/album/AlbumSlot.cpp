/*
 * Passes a tap on to the main camera's object as an "OpenPicture" message with the tile's picture
 * index; a tile that holds no picture ignores the tap.
 */
#include "scenes/album/AlbumSlot.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/ui/RawImage.h"

namespace fv {

void AlbumSlot::SlotClicked() {
    if (pictureIndex < 0) return;
    if (GameObject* cam = World::get().mainCamera()) cam->sendMessage("OpenPicture", pictureIndex);
}

void AlbumSlot::Describe(ComponentInfo<AlbumSlot>& info) {
    info.field("picture", &AlbumSlot::picture)
        .field("placeholder", &AlbumSlot::placeholder)
        .handler("SlotClicked", &AlbumSlot::SlotClicked);
}

}  // namespace fv
