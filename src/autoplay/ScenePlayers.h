#pragma once
#include "autoplay/PlayContext.h"

namespace fv {

// One function per play scene, each in autoplay/scenes/.
void PlayCupDecoration(PlayContext& c);
void PlayMakeIce(PlayContext& c);
void PlaySlushDecoration(PlayContext& c);
void PlayCutFruit(PlayContext& c);
void PlayMixSlush(PlayContext& c);
void PlayDrinkSlush(PlayContext& c);
void PlaySelectFlavor(PlayContext& c);
void PlayAlbum(PlayContext& c);

// Watchers that look on while a scene opens under its click block.
void WatchSelectFlavorOpening(PlayContext& c);
void WatchAlbumOpening(PlayContext& c);

}  // namespace fv
