/*
 * Calls the registration function of the state, shell, pictures and scene modules in turn, and
 * resets statics through the shared Registry, so no list of values is kept here.
 */
#include "game/Game.h"

#include "pictures/RegisterPictures.h"
#include "platform/core/TypeInfo.h"
#include "scenes/album/RegisterAlbum.h"
#include "scenes/decoration/RegisterDecoration.h"
#include "scenes/preparation/RegisterPreparation.h"
#include "shell/RegisterShell.h"
#include "state/RegisterState.h"

namespace fv {

void RegisterGame() {
    RegisterState();
    RegisterShell();
    RegisterPictures();
    RegisterPreparation();
    RegisterDecoration();
    RegisterAlbum();
}

void ResetGameState() {
    Registry::get().resetStatics();
}

}  // namespace fv
