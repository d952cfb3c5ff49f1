#include "platform/ui/Graphic.h"

#include "platform/core/World.h"
#include "platform/host/Screen.h"

namespace fv {

static void describeGraphic(auto& info) {
    info.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Describe(ComponentInfo<Image>& info) {
    describeGraphic(info);
    info.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("sliceBorder", &Image::sliceBorder)
        .choice("imageType", &Image::type,
                {{"simple", Type::Simple}, {"sliced", Type::Sliced}, {"filled", Type::Filled}});
}

void RawImage::Describe(ComponentInfo<RawImage>& info) {
    describeGraphic(info);
    info.field("texture", &RawImage::texture);
}

void Text::Describe(ComponentInfo<Text>& info) {
    describeGraphic(info);
    info.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
}

void Mask::Describe(ComponentInfo<Mask>& info) {
    info.field("shape", &Mask::shape).field("showMaskGraphic", &Mask::showMaskGraphic);
}

void CanvasGroup::Describe(ComponentInfo<CanvasGroup>& info) {
    info.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float Canvas::scaleFactor() const {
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
    Vec3 camPos{};
    if (GameObject* cam = World::Get().MainCamera()) camPos = cam->transform().position();
    if (!gameObject().parent()) t.setLocalPosition({camPos.x, camPos.y, 0});
}

void Canvas::Describe(ComponentInfo<Canvas>& info) {
    info.field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("raycast", &Canvas::raycast);
}

bool Button::IsInteractableInTree() const {
    if (!interactable) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto g = o->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

void Button::OnPointerClick(PointerEvent&) {
    if (IsInteractableInTree()) Press();
}

void Button::Press() {
    InvokeAll(onClick);
    auto l = listeners;
    for (auto& f : l) f();
}

void Button::Describe(ComponentInfo<Button>& info) {
    info.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

void EventTrigger::Describe(ComponentInfo<EventTrigger>& info) {
    info.field("pointerDown", &EventTrigger::pointerDown)
        .field("pointerUp", &EventTrigger::pointerUp)
        .field("pointerExit", &EventTrigger::pointerExit)
        .field("pointerEnter", &EventTrigger::pointerEnter)
        .field("beginDrag", &EventTrigger::beginDrag)
        .field("drag", &EventTrigger::drag)
        .field("endDrag", &EventTrigger::endDrag)
        .field("pointerClick", &EventTrigger::pointerClick);
}

float GroupAlpha(const GameObject& o) {
    float a = 1;
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto g = p->GetComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

}  // namespace fv
