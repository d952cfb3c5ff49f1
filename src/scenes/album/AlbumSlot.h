#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class RawImage;

// One tile of the album shelf. The shelf moves the few tiles it has to the
// rows in view and tells each which picture it shows; a tap opens it.
class AlbumSlot : public Component {
public:
    RawImage* picture = nullptr;        // the thumbnail, once it is decoded
    GameObject* placeholder = nullptr;  // shown until then
    int pictureIndex = -1;

    void SlotClicked();
    static void Describe(ComponentInfo<AlbumSlot>& info);
};

}  // namespace fv
