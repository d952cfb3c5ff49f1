/*
 * Ties each of the album's five component types to its own class name as text; the calls stand
 * alone, so another album component needs its own line here.
 */
#include "scenes/album/RegisterAlbum.h"

#include "platform/data/ComponentInfo.h"
#include "scenes/album/AlbumHint.h"
#include "scenes/album/AlbumScene.h"
#include "scenes/album/AlbumShelf.h"
#include "scenes/album/AlbumSlot.h"
#include "scenes/album/AlbumViewer.h"

namespace fv {

void RegisterAlbum() {
    RegisterComponent<AlbumSlot>("AlbumSlot");
    RegisterComponent<AlbumShelf>("AlbumShelf");
    RegisterComponent<AlbumViewer>("AlbumViewer");
    RegisterComponent<AlbumScene>("AlbumScene");
    RegisterComponent<AlbumHint>("AlbumHint");
}

}  // namespace fv
