#include "scenes/preparation/FlavorContainerLook.h"

#include "platform/data/ComponentInfo.h"
#include "platform/ui/Graphic.h"

namespace fv {

void FlavorContainerLook::Awake() {
    if (GameObject* glass = gameObject().Find("GlassBack"))
        if (auto img = glass->GetComponent<Image>()) img->color = tint;
    if (GameObject* slush = gameObject().Find("SlushyMask/Slushy"))
        if (auto img = slush->GetComponent<Image>()) img->color = slushColor;
    if (GameObject* b = gameObject().Find("Badge"))
        if (auto img = b->GetComponent<Image>(); img && badge) img->sprite = badge;
}

void FlavorContainerLook::Describe(ComponentInfo<FlavorContainerLook>& info) {
    info.field("tint", &FlavorContainerLook::tint)
        .field("slushColor", &FlavorContainerLook::slushColor)
        .field("badge", &FlavorContainerLook::badge);
}

}  // namespace fv
