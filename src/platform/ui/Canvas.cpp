/*
 * Fits a canvas to the camera's view, centres it there unless it has a parent, and multiplies
 * group alphas up the parent chain. Layout() runs on Awake and again on each LateUpdate, so a
 * changed window shape or camera position is picked up.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Screen.h"
#include "platform/ui/CanvasGroup.h"

namespace fv {

float Canvas::scaleFactor() const {
    // Pixels per UI unit: 700 pixels at a reference height of 1400 give 0.5.
    return static_cast<float>(Screen::height()) / referenceHeight;
}

void Canvas::Layout() {
    // Canvases sit in camera space: the view is 10 world units tall and the
    // reference height fills it, so one world unit is referenceHeight / 10 UI units.
    Transform& t = transform();
    t.makeRect();
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    t.rect()->sizeDelta = {referenceHeight * aspect, referenceHeight};
    t.rect()->pivot = {0.5f, 0.5f};
    float s = 10.0f / referenceHeight;
    t.setLocalScale({s, s, 1});
    // Stays at the origin when there is neither a camera of its own nor a main camera.
    Vec3 camPos{};
    GameObject* cam = worldCamera;
    if (!cam) cam = World::get().mainCamera();
    if (cam) camPos = cam->transform().position();
    if (!gameObject().parent()) t.setLocalPosition({camPos.x, camPos.y, 0});
}

void Canvas::Describe(ComponentInfo<Canvas>& info) {
    info.field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("raycast", &Canvas::raycast)
        .field("worldCamera", &Canvas::worldCamera);
}

void CanvasGroup::Describe(ComponentInfo<CanvasGroup>& info) {
    info.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float GroupAlpha(const GameObject& o) {
    // Groups of 0.5 and 0.5 give 0.25; without a group the result is 1.
    float a = 1;
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto g = p->getComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

}  // namespace fv
