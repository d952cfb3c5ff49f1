/*
 * Dresses one flavour container in Awake by finding two child objects by path and overwriting the
 * colour or sprite of their images.
 */
#include "scenes/preparation/FlavorContainerLook.h"

#include "platform/data/ComponentInfo.h"
#include "platform/ui/UI.h"

namespace fv {

void FlavorContainerLook::Awake() {
    if (GameObject* slush = gameObject().find("SlushyMask/Slushy"))
        if (auto img = slush->getComponent<Image>()) img->color = slushColor;
    // Without a badge sprite the picture already on the image stays.
    if (GameObject* b = gameObject().find("Badge"))
        if (auto img = b->getComponent<Image>(); img && badge) img->sprite = badge;
}

void FlavorContainerLook::Describe(ComponentInfo<FlavorContainerLook>& info) {
    info.field("slushColor", &FlavorContainerLook::slushColor).field("badge", &FlavorContainerLook::badge);
}

}  // namespace fv
