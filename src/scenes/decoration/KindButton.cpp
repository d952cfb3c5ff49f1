/*
 * Polls the scene component on the main camera and switches the ring when activeMenu starts or
 * stops matching kind.
 */
#include "scenes/decoration/KindButton.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "scenes/decoration/SlushDecorationScene.h"

namespace fv {

void KindButton::Start() {
    if (GameObject* cam = World::get().mainCamera()) scene_ = cam->getComponent<SlushDecorationScene>();
    // Sets the ring at once; without a scene it goes off.
    Update();
}

void KindButton::Update() {
    bool shown = scene_ && scene_->activeMenu == kind;
    if (Selected && Selected->activeSelf() != shown) Selected->setActive(shown);
}

void KindButton::Describe(ComponentInfo<KindButton>& info) {
    info.field("kind", &KindButton::kind).field("Selected", &KindButton::Selected);
}

}  // namespace fv
