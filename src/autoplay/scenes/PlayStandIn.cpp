#include "autoplay/ScenePlayers.h"
#include "platform/app/Driver.h"

namespace fv {

// A scene that is still a stand-in moves on with its Next button.
void PlayStandIn(PlayContext& c) {
    c.d.runFor(c.between(0.0f, 0.3f));
    c.d.tap("Canvas/ButtonNext");
}

}  // namespace fv
