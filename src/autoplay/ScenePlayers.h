#pragma once
#include "autoplay/PlayContext.h"

namespace fv {

// One function per play scene, each in autoplay/scenes/.
void PlayStandIn(PlayContext& c);
void PlayMakeIce(PlayContext& c);
void PlayDrinkSlush(PlayContext& c);

}  // namespace fv
