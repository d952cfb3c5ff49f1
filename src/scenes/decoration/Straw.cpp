#include "scenes/decoration/Straw.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

static const std::string kStrawPrefix = "Straw";

static Image* imageOf(GameObject* o) {
    return o ? o->getComponent<Image>() : nullptr;
}

static void show(Image* img, bool on) {
    if (img) img->setEnabled(on);
}

void Straw::Start() {
    if (strawCup) strawCupImg = strawCup->getComponent<Image>();
    show(strawCupImg, false);
    image = gameObject().getComponent<Image>();
    show(image, false);
}

void Straw::Update() {
    if (!bEnabled || bMovingBack || bIskoriscen) return;
    if (!MenuManager::activeMenu.empty()) {
        // A pop-up (the back key) came up mid-drag: the finger will lift on the
        // pop-up, unseen here, so the straw goes home now instead of staying stuck to it.
        if (bDrag) letGo();
        return;
    }
    if (!bDrag && Input::getMouseButtonDown()) pickUp();
    if (!bDrag) return;
    if (Input::getMouseButtonUp()) {
        letGo();
        return;
    }
    follow();
}

void Straw::letGo() {
    bDrag = false;
    if (strawOriginal) StartCoroutine(MoveBack(), "MoveBack");
}

void Straw::pickUp() {
    Vec3 touch = EventSystem::screenToWorld(Input::mousePosition());
    // A ray of zero length tests just the touched point.
    RaycastHit2D hit = Physics2D::raycast(touch.xy(), {0, 0}, 0);
    if (!hit || hit.object->name.rfind(kStrawPrefix, 0) != 0) return;
    bDrag = true;
    // Cleared on pick-up, so Next has no effect in the scene until a straw is in the cup again.
    bStarwInCup = false;
    strawOriginal = hit.object;
    Transform& own = transform();
    own.setPosition(strawOriginal->transform().position());
    own.setRotation(strawOriginal->transform().rotation());
    own.setSizeDelta(strawOriginal->transform().size());
    if (Image* picked = imageOf(strawOriginal)) {
        if (image) image->sprite = picked->sprite;
        show(picked, false);
    }
    show(image, true);
    show(strawCupImg, false);  // a straw already in the cup gives way to the new one
    if (testPoint && strawOriginal->childCount() > 0)
        testPoint->transform().setPosition(strawOriginal->child(0)->transform().position());
    // Keeps the grip where the finger took hold: a straw at x 2.0 touched at x 1.8 stays 0.2 to
    // the right of the finger.
    diffPos = own.position() - touch;
    diffPos.z = 0;
    // The repeat is set up first, so a straw that snaps at once also stops it.
    InvokeRepeating("TestTarget", 0.1, 0.1);
    TestTarget();
    stopTutorial();
}

void Straw::follow() {
    Vec3 target = EventSystem::screenToWorld(Input::mousePosition()) + diffPos;
    Vec3 pos = transform().position();
    target.z = pos.z;
    if (TopLimitMove) {
        // The limit applies to the marker, not to the straw's own position. A marker 2 units above
        // the straw with the limit at 3.7 stops the straw at y 1.7.
        float above = TopLimitMove->transform().position().y - pos.y;
        if (target.y + above > topLimit) target.y = topLimit - above;
    }
    // Covers a share of the remaining way each frame, about a sixth at 60 frames a second, so the
    // straw trails the finger softly.
    transform().setPosition(Lerp(pos, target, 10 * Time::deltaTime()));
}

void Straw::TestTarget() {
    if (!testPoint || !TargetPoint || bIskoriscen) return;
    // Only the sideways distance counts: a tip anywhere above or below the target goes in.
    float dx = testPoint->transform().position().x - TargetPoint->transform().position().x;
    if (std::fabs(dx) < targetDistance) StartCoroutine(SnapToTarget(), "SnapToTarget");
}

Routine Straw::SnapToTarget() {
    bDrag = false;
    // Set before the first wait, so neither Update nor a further TestTarget can act on this straw
    // while it flies in.
    bIskoriscen = true;
    CancelInvoke("TestTarget");
    bMovingBack = false;
    Vec3 start = transform().position();
    Vec3 tipOffset;
    if (strawOriginal && strawOriginal->childCount() > 0)
        tipOffset = strawOriginal->child(0)->transform().position() - strawOriginal->transform().position();
    // The tip has to meet the target, not the straw's middle: with the target at y 1 and the tip 2
    // below the straw, the straw ends at y 3.
    Vec3 end = TargetPoint->transform().position() - tipOffset;
    end.z = start.z;
    double t = 0;
    bool inCup = false;
    for (;;) {
        co_await FixedStep();
        if (t >= 1 - Time::kTimeEpsilon) break;
        t += Time::fixedDeltaTime();
        // t runs for one second. The first half is the flight, so at 0.25 the straw is halfway;
        // the second half holds the cup's straw in place. The epsilon absorbs rounding from adding
        // up the steps.
        if (t < 0.5 - Time::kTimeEpsilon) {
            transform().setPosition(Lerp(start, end, static_cast<float>(2 * t)));
            continue;
        }
        if (!inCup) {
            inCup = true;
            show(image, false);
            if (strawCupImg) {
                if (image) strawCupImg->sprite = image->sprite;
                strawCup->transform().setRotation(transform().rotation());
                show(strawCupImg, true);
            }
            if (strawCup && strawOriginal)
                strawCup->transform().setSizeDelta(strawOriginal->transform().size());
            if (animSplashCup) animSplashCup->playFromStart("splash");
            playSound(&SoundManager::Straw);
        }
        if (strawCup) strawCup->transform().setPosition(end);
    }
    if (ButtonNext) ButtonNext->setActive(true);
    bStarwInCup = true;
    if (strawOriginal) {
        // The number after the prefix becomes a zero-based index: "Straw3" leaves "3" and stores
        // 2.
        GameData::strawImgIndex = std::atoi(strawOriginal->name.c_str() + kStrawPrefix.size()) - 1;
        show(imageOf(strawOriginal), true);
    }
    strawOriginal = nullptr;
    // New pick-ups are refused for another 1.1 s, because Update returns while bIskoriscen is set.
    co_await Wait(1.1);
    bIskoriscen = false;
}

Routine Straw::MoveBack() {
    if (bMovingBack || !strawOriginal) co_return;
    CancelInvoke("TestTarget");
    bMovingBack = true;
    Vec3 end = strawOriginal->transform().position();
    co_await EndOfFrame();
    Vec3 start = transform().position();
    end.z = start.z;
    float t = 0;
    while (t < 1) {
        co_await FixedStep();
        // At four times the step the way back takes a quarter of a second, whatever its length.
        t += 4 * Time::fixedDeltaTime();
        transform().setPosition(Lerp(start, end, t));
    }
    show(image, false);
    show(imageOf(strawOriginal), true);
    co_await FixedStep();
    strawOriginal = nullptr;
    bMovingBack = false;
}

void Straw::OnApplicationFocus(bool focus) {
    // Coming back to the game mid-drag: the finger is gone, so the straw goes home.
    if (focus && !appFoucs && !bIskoriscen && bDrag) letGo();
    // Remembers the last state, so only a return after a real loss of focus ends a drag.
    appFoucs = focus;
}

void Straw::Describe(ComponentInfo<Straw>& info) {
    info.field("strawCup", &Straw::strawCup)
        .field("testPoint", &Straw::testPoint)
        .field("TargetPoint", &Straw::TargetPoint)
        .field("TopLimitMove", &Straw::TopLimitMove)
        .field("ButtonNext", &Straw::ButtonNext)
        .field("animSplashCup", &Straw::animSplashCup)
        .field("bEnabled", &Straw::bEnabled)
        .field("targetDistance", &Straw::targetDistance)
        .field("topLimit", &Straw::topLimit)
        .handler("TestTarget", &Straw::TestTarget)
        .routine("SnapToTarget", &Straw::SnapToTarget)
        .routine("MoveBack", &Straw::MoveBack);
}

}  // namespace fv
