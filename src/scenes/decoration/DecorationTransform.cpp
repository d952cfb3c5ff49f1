/*
 * Runs the selection frame from raw presses. Update tests a press against the frame's own buttons
 * first, then against the stickers, and either shows the frame, moves it through Select or fades
 * it out. The handle's drag turns the finger's position into a rotation and a side, writes them to
 * BoxImage and copies the result to ActiveDecoration. Hiding keeps ActiveDecoration, so a later
 * touch on the same sticker brings the frame back without a new selection. Showing and hiding
 * share one CanvasGroup, so each stops both named fades before starting its own.
 */
#include "scenes/decoration/DecorationTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/Layers.h"
#include "platform/host/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "scenes/decoration/Decoration.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"

namespace fv {

namespace {
constexpr float kTouchRadius = 0.1f;
constexpr float kMinSide = 180, kMaxSide = 300;

// Changes z alone, so a sticker moves in front or back without shifting on the cup.
void setDepth(GameObject* o, float z) {
    Vec3 p = o->transform().position();
    o->transform().setPosition({p.x, p.y, z});
}

}  // namespace

void DecorationTransform::Awake() {
    group = gameObject().getComponent<CanvasGroup>();
    if (group) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;  // an unseen frame must not catch touches meant for the cup
    }
    // Taken before Select or a handle drag can resize the box; ResetDecorationTransform returns to
    // this size.
    if (BoxImage) startSizeDelta = BoxImage->transform().sizeDelta();
}

void DecorationTransform::Start() {
    bDecorationTransformButtonDown = false;
    bMoveDecoratins = true;
    if (BoxImage && ButtonScale) {
        // Half the box's width times 1.41 approximates its half diagonal in canvas units. Dividing
        // by the handle's horizontal world offset gives the factor SideFor needs: a 200 wide box
        // with the handle 1 unit across gives 141, so a finger at (1, -1) from the centre, about
        // 1.414 away, yields a side of about 199. With no horizontal offset the factor keeps its
        // default of 1.
        float dx = ButtonScale->transform().position().x - BoxImage->transform().position().x;
        // 1.41 as laid out by the artists' rule of thumb, not an exact √2.
        if (dx != 0) WorldToCanvasPercent = BoxImage->transform().size().x * 0.5f * 1.41f / dx;
    }
}

// A frame still fading out counts as shown until its alpha reaches zero.
bool DecorationTransform::Shown() const {
    return group && group->alpha > 0;
}

// Acts on the frame a press begins, and not before Start has set bMoveDecoratins. A press while a
// menu is open just hides the frame.
void DecorationTransform::Update() {
    if (!Input::getMouseButtonDown() || !bMoveDecoratins) return;
    if (!MenuManager::activeMenu.empty()) {
        HideDecorationTransformTool();
        return;
    }
    Vec2 p = EventSystem::screenToWorld(Input::mousePosition()).xy();
    // The frame's own buttons count only while the frame can be seen: a hidden
    // frame left over a sticker must not swallow the touch that selects it.
    if (Shown() &&
        !Physics2D::overlapCircleAll(p, kTouchRadius, Layers::Mask({"DecorationTransform"})).empty()) {
        bDecorationTransformButtonDown = true;
        return;
    }
    bDecorationTransformButtonDown = false;
    auto hits = Physics2D::overlapCircleAll(p, kTouchRadius, Layers::Mask({"Decoration"}));
    if (hits.empty()) {
        HideDecorationTransformTool();
        return;
    }
    // Where stickers overlap, the one already selected wins wherever it stands among the hits, so
    // touching it again does not jump to its neighbour.
    for (Collider2D* hit : hits)
        if (ActiveDecoration && &hit->gameObject() == ActiveDecoration) {
            LinkTo(ActiveDecoration, this);
            ShowDecorationTransformTool();
            return;
        }
    Select(&hits.front()->gameObject());
}

// A null tool unlinks the sticker; a null sticker, or one without a Decoration, is ignored.
void DecorationTransform::LinkTo(GameObject* sticker, DecorationTransform* tool) {
    if (!sticker) return;
    if (auto d = sticker->getComponent<Decoration>()) d->decorationTransform = tool;
}

// The old sticker is put back to depth 0 and unlinked before the new one takes over, so two
// stickers never hold the link through this method. The sticker passed in must not be null.
void DecorationTransform::Select(GameObject* sticker) {
    if (ActiveDecoration) {
        setDepth(ActiveDecoration, 0);
        LinkTo(ActiveDecoration, nullptr);
    }
    ActiveDecoration = sticker;
    setDepth(sticker, -1);
    Vec3 sp = sticker->transform().position();
    transform().setPosition({sp.x, sp.y, -10});
    float rotation = sticker->transform().localRotation();
    Vec2 size = sticker->transform().size();
    if (BoxImage) {
        BoxImage->transform().setLocalRotation(rotation);
        if (ButtonDelete) ButtonDelete->transform().setRotation(0);
        BoxImage->transform().setSizeDelta(size);
        sticker->setAsLastSibling();  // drawn over the other stickers
        // The frame is larger than the sticker by offsetSizeDelta, 20 each way by default; the
        // handle drag subtracts the same amount when it sizes the sticker.
        BoxImage->transform().setSizeDelta(size + offsetSizeDelta);
        BoxImage->transform().setLocalRotation(rotation);
    }
    LinkTo(sticker, this);
    ShowDecorationTransformTool();
}

void DecorationTransform::ShowDecorationTransformTool() {
    // Select has put the sticker at z -1, so with the default posOffset the frame stands at z -6,
    // in front of it.
    if (ActiveDecoration) transform().setPosition(ActiveDecoration->transform().position() + posOffset);
    StopCoroutine("FadeOut");
    StopCoroutine("FadeIn");
    StartCoroutine(FadeIn(), "FadeIn");
}

void DecorationTransform::HideDecorationTransformTool() {
    StopCoroutine("FadeIn");
    StopCoroutine("FadeOut");
    StartCoroutine(FadeOut(), "FadeOut");
}

void DecorationTransform::ResetDecorationTransform() {
    if (!BoxImage) return;
    BoxImage->transform().setLocalRotation(0);
    BoxImage->transform().setSizeDelta(startSizeDelta);
}

// Touches are blocked from the start of the fade, but the buttons become interactable only at full
// alpha, a quarter of a second from zero. The fade continues from the current alpha, so reversing
// a half-done one does not flash.
Routine DecorationTransform::FadeIn() {
    if (group) group->blocksRaycasts = true;
    co_await EndOfFrame();
    for (;;) {
        if (!group) co_return;
        if (group->alpha < 1) {
            group->alpha += 4 * Time::deltaTime();
            co_await EndOfFrame();
        } else {
            group->alpha = 1;
            group->interactable = true;
            co_return;
        }
    }
}

// The reverse order of FadeIn: the buttons go dead first, while the frame still catches touches
// until it is invisible, a third of a second from full alpha.
Routine DecorationTransform::FadeOut() {
    if (group) group->interactable = false;
    co_await EndOfFrame();
    for (;;) {
        if (!group) co_return;
        if (group->alpha > 0) {
            group->alpha -= 3 * Time::deltaTime();
            co_await EndOfFrame();
        } else {
            group->alpha = 0;
            group->blocksRaycasts = false;
            co_return;
        }
    }
}

void DecorationTransform::ButtonCheckClicked() {
    HideDecorationTransformTool();
}

void DecorationTransform::ButtonDeleteClicked() {
    Log::write("X");
    clickSound();
    HideDecorationTransformTool();
    if (ActiveDecoration) {
        // Unlinked before it is destroyed, and then forgotten, so a later show does not try to
        // place the frame on it.
        LinkTo(ActiveDecoration, nullptr);
        Destroy(ActiveDecoration);
    }
    ActiveDecoration = nullptr;
}

void DecorationTransform::ButtonScale_PointerDown(PointerEvent*) {
    clickSound();
}

// The angle is zero with the finger down and right of the centre, where the handle rests: p at (1,
// -1) from c gives atan2(1, -1), 135 degrees, less 135. A finger straight to the right gives 180 -
// 135 = 45. The factor 57.29578 turns radians into degrees.
float DecorationTransform::RotationFor(Vec2 p, Vec2 c) const {
    return std::atan2(c.y - p.y, c.x - p.x) * 57.29578f - 135.0f;
}

float DecorationTransform::SideFor(Vec2 p, Vec2 c) const {
    return WorldToCanvasPercent * std::hypot(p.x - c.x, p.y - c.y);
}

// Ignored until FadeIn has finished, since interactable is set at its end. The frame and sticker
// become square on the first drag, even if Select fitted the frame to an oblong sticker.
void DecorationTransform::ButtonScale_PointerDrag(PointerEvent* e) {
    if (!e || !group || !group->interactable || !e->isPointerMoving() || !BoxImage) return;
    Vec2 p = EventSystem::screenToWorld(e->position).xy();
    Vec2 c = transform().position().xy();
    float rotation = RotationFor(p, c);
    BoxImage->transform().setLocalRotation(rotation);
    float s = SideFor(p, c);
    BoxImage->transform().setSizeDelta({s, s});
    // The sides are equal, so testing x is enough. With the default offset the limits of 180 and
    // 300 keep the sticker between 160 and 280.
    if (BoxImage->transform().sizeDelta().x > kMaxSide)
        BoxImage->transform().setSizeDelta({kMaxSide, kMaxSide});
    if (BoxImage->transform().sizeDelta().x < kMinSide)
        BoxImage->transform().setSizeDelta({kMinSide, kMinSide});
    // Set back to zero after the box turns, so the delete button stays upright.
    if (ButtonDelete) ButtonDelete->transform().setRotation(0);
    if (ActiveDecoration) {
        // Read back from the box after the limits, so the sticker stops growing or shrinking
        // together with the frame.
        ActiveDecoration->transform().setSizeDelta(BoxImage->transform().sizeDelta() - offsetSizeDelta);
        ActiveDecoration->transform().setLocalRotation(rotation);
    }
}

// startSizeDelta, WorldToCanvasPercent and group are not listed because Awake and Start work them
// out.
void DecorationTransform::Describe(ComponentInfo<DecorationTransform>& info) {
    info.field("BoxImage", &DecorationTransform::BoxImage)
        .field("offsetSizeDelta", &DecorationTransform::offsetSizeDelta)
        .field("ButtonScale", &DecorationTransform::ButtonScale)
        .field("ButtonDelete", &DecorationTransform::ButtonDelete)
        .field("ButtonCheck", &DecorationTransform::ButtonCheck)
        .field("posOffset", &DecorationTransform::posOffset)
        .handler("ShowDecorationTransformTool", &DecorationTransform::ShowDecorationTransformTool)
        .handler("HideDecorationTransformTool", &DecorationTransform::HideDecorationTransformTool)
        .handler("ResetDecorationTransform", &DecorationTransform::ResetDecorationTransform)
        .handler("ButtonCheckClicked", &DecorationTransform::ButtonCheckClicked)
        .handler("ButtonDeleteClicked", &DecorationTransform::ButtonDeleteClicked)
        .handler("ButtonScale_PointerDown", &DecorationTransform::ButtonScale_PointerDown)
        .handler("ButtonScale_PointerDrag", &DecorationTransform::ButtonScale_PointerDrag);
}

}  // namespace fv
