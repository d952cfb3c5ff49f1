/*
 * Carries a tool to the nearest of its targets and either docks it there or glides it home.
 * ItemStart records the home parent and sets ready_; after that OnBeginDrag starts the carry,
 * Update follows the pointer, and TestTarget, run on release or repeatedly during the drag, sets
 * targetPointIndex and starts SnapToTarget. A mould is used up by docking, whereas a pitcher plays
 * its pour and ends through the PitcherFillMold and AnimationFinished handlers, which rely on
 * targetPointIndex still being set. bDrag, bMovingBack and bIskoriscen keep these stages apart.
 */
#include "scenes/preparation/DragItem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"

namespace fv {

static void toMainCamera(const char* message, int arg) {
    if (GameObject* cam = World::get().mainCamera()) cam->sendMessage(message, arg);
}

void DragItem::Start() {
    StartCoroutine(ItemStart(), "ItemStart");
}

Routine DragItem::ItemStart() {
    co_await Wait(0.1);
    DragItemParent = World::get().find("ActiveItemHolder");
    StartPosition = transform().position();
    // The parent is taken once here, while OnBeginDrag takes StartPosition afresh for each drag.
    ParentOld = gameObject().parent();
    bIskoriscen = false;
    if (!TestPoint) TestPoint = gameObject().find("TestPoint");
    ready_ = true;
}

void DragItem::OnBeginDrag(PointerEvent& e) {
    // Until the tool has settled in, a touch has nowhere to carry it.
    if (!ready_ || bIskoriscen || bMovingBack) return;
    // A negative number lets any item start; otherwise only the matching one may. SnapToTarget
    // sets 0 and AnimationFinished sets 1 after a pour that leaves targets to fill, so an item
    // numbered 1 is refused in between.
    if (OneItemEnabledNo >= 0 && OneItemEnabledNo != ItemNo) {
        bDrag = false;
        return;
    }
    StopAllCoroutines();
    if (bDrag) return;
    bDrag = true;
    StartPosition = transform().position();
    diffPos = StartPosition - EventSystem::screenToWorld(e.position);
    diffPos.z = 0;
    if (DragItemParent) {
        if (GameObject* parent = gameObject().parent())
            DragItemParent->transform().setPosition(parent->transform().position());
        gameObject().setParent(DragItemParent, true);
    }
    if (!bTestOnlyOnEndDrag) {
        TestTarget();
        // The test just made may already have docked the item and cleared bDrag; a repeating test
        // started then would outlive the drag.
        if (bDrag) InvokeRepeating("TestTarget", testInterval, testInterval);
    }
    if (isPitcher()) {
        stopTutorial();
        StartCoroutine(HideShadow(), "HideShadow");
    } else if (isMold()) {
        stopTutorial();
    }
}

void DragItem::Update() {
    if (!bDrag) return;
    Vec3 target = EventSystem::screenToWorld(EventSystem::get().pointer().position) + diffPos;
    target.y = std::min(target.y, carryCeiling);
    Vec3 here = transform().position();
    target.z = here.z;
    transform().setPosition(Lerp(here, target, followRate * Time::deltaTime()));
}

void DragItem::OnEndDrag(PointerEvent&) {
    if (!bDrag) return;
    bDrag = false;
    // In release-only mode TestTarget settles both outcomes, dock or home. Otherwise the repeated
    // test has found nothing so far, so the item goes home.
    if (bTestOnlyOnEndDrag && !bIskoriscen) {
        TestTarget();
    } else {
        StartMoveBack();
    }
}

void DragItem::TestTarget() {
    if (bIskoriscen) return;
    float best = 1000;
    targetPointIndex = -1;
    Vec2 from = (TestPoint ? TestPoint->transform() : transform()).position().xy();
    for (size_t i = 0; i < TargetPoint.size(); ++i) {
        GameObject* t = TargetPoint[i];
        // AnimationFinished nulls a target once the pitcher is done with it, so gaps in the list
        // are normal.
        if (!t) continue;
        float d = (t->transform().position().xy() - from).length();
        // Strictly nearer only, so of two equal distances the earlier wins.
        if (d < testDistance && d < best) {
            // With testDistance 1, distances of 0.8, 0.5 and 0.5 choose index 0, then index 1, and
            // the last one is passed over.
            best = d;
            targetPointIndex = static_cast<int>(i);
        }
    }
    if (targetPointIndex >= 0) {
        GameObject* target = TargetPoint[static_cast<size_t>(targetPointIndex)];
        StartCoroutine(SnapToTarget(target), "SnapToTarget");
    } else if (bTestOnlyOnEndDrag) {
        StartCoroutine(MoveBack(), "MoveBack");
    }
}

Routine DragItem::SnapToTarget(GameObject* targetObject) {
    ObjectRef<GameObject> target = targetObject;
    OneItemEnabledNo = 0;
    bDrag = false;
    CancelInvoke("TestTarget");
    co_await EndOfFrame();
    if (isMold()) {
        bIskoriscen = true;
        if (GameObject* holder = World::get().find("MoldHolder2")) gameObject().setParent(holder, true);
    }
    if (isPitcher() || isMold()) {
        Vec3 from = transform().position();
        Vec3 fromScale = transform().localScale();
        float s = 0;
        while (s < 1) {
            co_await FixedStep();
            // Three times the fixed step makes the glide last about a third of a second. A mould
            // is flattened on the way: from scale 1, s = 0.5 gives 0.85 by 0.675.
            s += 3 * Time::fixedDeltaTime();
            if (!target) break;
            transform().setPosition(Lerp(from, target->transform().position(), s));
            if (isMold()) transform().setLocalScale(Lerp(fromScale, Vec3{0.7f, 0.35f, 1}, s));
        }
    }
    if (isPitcher()) {
        anim->setEnabled(true);
        anim->playFromStart("PitcherFillMold");
        co_await Wait(0.5);
        playSound(&SoundManager::WaterSound);
        co_await Wait(0.9);
    } else if (isMold()) {
        co_await Wait(0.1);
        toMainCamera("NextPhase", 5);
    }
}

void DragItem::StartMoveBack() {
    // Without this a test still repeating could dock the item while it travels home.
    CancelInvoke("TestTarget");
    StartCoroutine(MoveBack(), "MoveBack");
}

Routine DragItem::MoveBack() {
    if (bMovingBack) co_return;
    bMovingBack = true;
    if (isPitcher() && Shadow) bShowShadow = true;
    co_await EndOfFrame();
    Vec3 from = transform().position();
    float s = 0;
    while (s < 1) {
        co_await FixedStep();
        s += 2 * Time::fixedDeltaTime();
        transform().setPosition(Lerp(from, StartPosition, s));
        // setShadowAlpha clamps, so the last step may pass 1: s = 1.02 gives 1.1 and is drawn as
        // 1.
        if (bShowShadow && s > 0.8f) setShadowAlpha((s - 0.8f) * 5);
    }
    if (ParentOld) gameObject().setParent(ParentOld, true);
    // Written again after the change of parent, so the item ends exactly at home rather than where
    // the last step left it.
    transform().setPosition(StartPosition);
    bMovingBack = false;
}

void DragItem::PitcherFillMold() {
    StartCoroutine(WPitcherFillMold(), "WPitcherFillMold");
}

// Must start before AnimationFinished, which resets targetPointIndex to -1 and stops all
// coroutines. The second of growth has to be over by then too, or the water stays part grown.
Routine DragItem::WPitcherFillMold() {
    if (targetPointIndex < 0 || targetPointIndex >= static_cast<int>(TargetPoint.size())) co_return;
    GameObject* cavity = TargetPoint[static_cast<size_t>(targetPointIndex)];
    if (!cavity || cavity->childCount() == 0) co_return;
    GameObject* water = cavity->child(0);
    water->setActive(true);
    float scale = 0;
    water->transform().setLocalScale({0, 0, 1});
    while (scale < 1) {
        co_await NextFrame();
        scale = std::min(scale + Time::deltaTime(), 1.0f);
        water->transform().setLocalScale({scale, scale, 1});
    }
    water->transform().setLocalScale({1, 1, 1});
}

void DragItem::AnimationFinished() {
    if (isPitcher()) {
        // The slot is emptied rather than erased, so the other targets keep their indexes. When
        // the last one is emptied and the pitcher is not already on its way home, it is used up
        // and the main camera gets phase 4.
        if (targetPointIndex >= 0 && targetPointIndex < static_cast<int>(TargetPoint.size()))
            TargetPoint[static_cast<size_t>(targetPointIndex)] = nullptr;
        targetPointIndex = -1;
        bool left =
            std::any_of(TargetPoint.begin(), TargetPoint.end(), [](GameObject* t) { return t != nullptr; });
        if (!left && !bMovingBack) {
            StopAllCoroutines();
            toMainCamera("NextPhase", 4);
            bIskoriscen = true;
        } else {
            StopAllCoroutines();
            StartMoveBack();
            OneItemEnabledNo = 1;
        }
        return;
    }
    if (!bMovingBack) {
        StopAllCoroutines();
        StartMoveBack();
    }
}

Routine DragItem::HideShadow() {
    if (!Shadow) co_return;
    float a = 1;
    while (a > 0) {
        a -= 10 * Time::deltaTime();
        setShadowAlpha(a);
        co_await NextFrame();
    }
}

void DragItem::setShadowAlpha(float a) {
    if (Shadow) Shadow->color = Color{1, 1, 1, std::clamp(a, 0.0f, 1.0f)};
}

void DragItem::OnApplicationFocus(bool focus) {
    bool regained = focus && !appFoucs;
    appFoucs = focus;
    if (regained && bDrag && !bIskoriscen) {
        // Cleared first, so Update stops following the pointer and a late OnEndDrag does nothing.
        bDrag = false;
        StartMoveBack();
    }
}

// The handler name "TestTarget" is also the string given to InvokeRepeating and CancelInvoke, so a
// rename has to cover all of them.
void DragItem::Describe(ComponentInfo<DragItem>& info) {
    info.field("ItemNo", &DragItem::ItemNo)
        .field("animationType", &DragItem::animationType)
        .field("TestPoint", &DragItem::TestPoint)
        .field("TargetPoint", &DragItem::TargetPoint)
        .field("testDistance", &DragItem::testDistance)
        .field("bTestOnlyOnEndDrag", &DragItem::bTestOnlyOnEndDrag)
        .field("anim", &DragItem::anim)
        .field("Shadow", &DragItem::Shadow)
        .field("followRate", &DragItem::followRate)
        .field("carryCeiling", &DragItem::carryCeiling)
        .field("testInterval", &DragItem::testInterval)
        .handler("TestTarget", &DragItem::TestTarget)
        .handler("StartMoveBack", &DragItem::StartMoveBack)
        .handler("PitcherFillMold", &DragItem::PitcherFillMold)
        .handler("AnimationFinished", &DragItem::AnimationFinished)
        .routine("SnapToTarget", &DragItem::SnapToTarget)
        .routine("MoveBack", &DragItem::MoveBack)
        .routine("HideShadow", &DragItem::HideShadow);
}

}  // namespace fv
