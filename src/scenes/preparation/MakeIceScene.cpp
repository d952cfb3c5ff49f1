/*
 * Runs the ice-making scene as a chain of coroutines. StartScene scrolls the row of molds, a tap
 * handled by MoldRowPointerUp picks one, MoldFlight brings it forward and gives the pitcher its
 * cavities as targets, PitcherOffFreezerIn trades the pitcher for the freezer and makes the mold
 * draggable, and Freezing ends in LevelCompleted, which loads CutFruit. phase opens and closes the
 * row to input, while DragItem::OneItemEnabledNo says which tool may be picked up. SelectedMold is
 * set by the tap and carries the choice through the later stages.
 */
#include "scenes/preparation/MakeIceScene.h"

#include <charconv>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/host/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/preparation/DragItem.h"
#include "shell/ArrowScroll.h"
#include "shell/EscapeButtonManager.h"
#include "shell/HomeConfirmation.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

// A flight: the straight way from `from` to `to`, lifted by `arc` half way.
static Vec3 flight(Vec3 from, Vec3 to, Vec3 arc, float t) {
    // The callers' loops may step t past 1, and the clamp makes the last frame land exactly on the
    // end.
    t = std::clamp(t, 0.0f, 1.0f);
    // The factor t * (1 - t) is zero at both ends and peaks at 0.25, so an arc of 500 lifts the
    // path by 125 at the middle.
    return Lerp(from, to, t) + arc * (t * (1 - t));
}

void MakeIceScene::Start() {
    StartCoroutine(StartScene(), "StartScene");
}

// A negative value means SetDragThreshold never ran and there is nothing to put back.
void MakeIceScene::OnDestroy() {
    // The threshold is the pointer system's, shared with the next scenes.
    if (previousDragThreshold_ >= 0) EventSystem::get().pixelDragThreshold = previousDragThreshold_;
}

// Without a row this reports the end position, so the loop in MoldFlight, which waits for 0.99,
// can still finish.
float MakeIceScene::rowPosition() const {
    return MoldsRow ? MoldsRow->horizontalNormalizedPosition() : 1.0f;
}
void MakeIceScene::setRowPosition(float p) {
    if (MoldsRow) MoldsRow->setHorizontalNormalizedPosition(p);
}
void MakeIceScene::showArrows(bool on) {
    if (ButtonScrollPrev) ButtonScrollPrev->setActive(on);
    if (ButtonScrollNext) ButtonScrollNext->setActive(on);
}

void MakeIceScene::SetDragThreshold() {
    if (previousDragThreshold_ < 0) previousDragThreshold_ = EventSystem::get().pixelDragThreshold;
    EventSystem::get().pixelDragThreshold = dragThresholdCM * Screen::dpi() / 2.54f;
}

Routine MakeIceScene::StartScene() {
    // MoldFlight raises this to 1 and PitcherOffFreezerIn to 2, so the tools come free in order.
    // Leaving it at -1 would let any tool be picked up from the start.
    DragItem::OneItemEnabledNo = 0;
    SetDragThreshold();
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
    showArrows(false);
    setRowPosition(1);
    showScene();
    co_await Wait(0.2);
    // Not awaited, so the intro runs alongside: the tutorial appears about 1 second in, while the
    // scroll goes on until about 2.7 seconds.
    StartCoroutine(NextPhase(1), "NextPhase");
    co_await Wait(0.8);
    showTutorial(0);
}

// Awaiting the stage keeps this routine alive for as long as the stage lasts. Numbers without a
// case, 3 among them, do nothing.
Routine MakeIceScene::NextPhase(int next) {
    switch (next) {
        case 1:
            co_await IntroScroll();
            break;
        case 2:
            co_await MoldFlight();
            break;
        case 4:
            co_await PitcherOffFreezerIn();
            break;
        case 5:
            co_await Freezing();
            break;
        default:
            break;
    }
}

Routine MakeIceScene::IntroScroll() {
    co_await Wait(0.5);
    float target = 1;
    // The glide stops where the sixth entry's x lies as a share of the content's width, so x 1500
    // in a width of 3000 gives 0.5. With fewer than six entries the target stays 1 and the row
    // rests at its end.
    if (GameObject* content = MoldsRow ? MoldsRow->contentObject() : nullptr) {
        float width = content->transform().size().x;
        if (content->childCount() >= 6 && width > 0)
            target = content->child(5)->transform().anchoredPosition().x / width;
    }
    setRowPosition(1);
    float t = 0;
    while (t < 1) {
        co_await NextFrame();
        // At half a unit per second the glide takes 2 seconds.
        t += 0.5f * Time::deltaTime();
        setRowPosition(Lerp(1.0f, target, t));
    }
    // This lets Update and MoldRowPointerUp react, so it comes after the glide; earlier, the
    // arrows and a tap would compete with it for the row.
    phase = 1;
    inertia = 0;
    showArrows(true);
}

void MakeIceScene::Update() {
    // Outside phase 1 the row belongs to the intro or to MoldFlight, which set its position
    // themselves.
    if (phase != 1 || Time::deltaTime() <= 0) return;
    float p = rowPosition(), dt = Time::deltaTime();
    if (!ArrowScroll(p, inertia, bPrev, bNext, speed, dt)) return;
    setRowPosition(std::clamp(p, 0.0f, 1.0f));
}

void MakeIceScene::ButtonPrevDown() {
    clickSound();
    bPrev = true;
    bNext = false;
    inertia = 0;
}
// Letting go leaves a speed in inertia for ArrowScroll to work with, negative for Prev and
// positive for Next; pressing either button sets it back to zero.
void MakeIceScene::ButtonPrevUp() {
    bPrev = bNext = false;
    inertia = -speed;
}
void MakeIceScene::ButtonNextDown() {
    clickSound();
    bNext = true;
    bPrev = false;
    inertia = 0;
}
void MakeIceScene::ButtonNextUp() {
    bPrev = bNext = false;
    inertia = speed;
}

void MakeIceScene::MoldRowPointerUp(PointerEvent* e) {
    // phase stays 1 until MoldFlight starts, so the SelectedMold test is what stops a second tap
    // from picking another mold.
    if (!e || phase != 1 || SelectedMold) return;
    // A release counts as a tap only if it stayed within the drag threshold, so scrolling the row
    // picks nothing.
    if (e->dragging || (e->position - e->pressPosition).length() >= EventSystem::get().pixelDragThreshold)
        return;
    GameObject* picture = e->pressRaycast;
    if (!picture || picture->name != "Mold" || !picture->parent()) return;
    // The entry is "Mold" followed by its number, counted from 1.
    const std::string& entry = picture->parent()->name;
    int number = 0;
    if (entry.size() <= 4) return;
    // The digits must run to the end of the name: "Mold12" gives 12 and is stored as 11, while
    // "Mold3a" and "Mold0" are refused. The returns up to here leave the selection untouched.
    auto [end, err] = std::from_chars(entry.data() + 4, entry.data() + entry.size(), number);
    if (err != std::errc() || end != entry.data() + entry.size() || number < 1) return;
    GameData::selectedMold = number - 1;
    SelectedMold = picture;
    // The mold has to leave the row, because MoldFlight switches the row off, and its flight ends
    // at local zero, which is the new parent's own place.
    if (MoldEndPosition) picture->setParent(MoldEndPosition, true);
    StartCoroutine(NextPhase(2), "NextPhase");
    playSound(&SoundManager::MoldSelected);
    showArrows(false);
}

Routine MakeIceScene::MoldFlight() {
    phase = 2;
    stopTutorial();
    if (!SelectedMold) co_return;
    Transform& mold = SelectedMold->transform();
    const Vec3 arc{0, 500, 0};
    Vec3 start = mold.localPosition();
    float t = 0;
    // Runs until the flight is over and the row is at its end, whichever comes last.
    while (t < 1 || rowPosition() < 0.99f) {
        co_await NextFrame();
        float dt = Time::deltaTime();
        float p = rowPosition();
        // The row gains dt per frame, so even a flight that starts with the row at 0, where t
        // cannot grow, gets going.
        if (p < 0.99f) setRowPosition(std::min(p + dt, 1.0f));
        if (t < 1) {
            // The flight speeds up as the row reaches its end.
            t = std::min(t + dt * p, 1.0f);
            mold.setLocalPosition(flight(start, Vec3{0, 0, 0}, arc, t));
            float grow = 1 + 0.5f * t;
            mold.setLocalScale({grow, grow, 1});
        }
    }
    if (MoldsRow) MoldsRow->gameObject().setActive(false);
    mold.setLocalPosition({0, 0, 0});
    if (PitcherDragItem) {
        // The mold's children become the pitcher's targets as plain pointers, so they must stay
        // alive while the pitcher is in use.
        PitcherDragItem->TargetPoint.clear();
        for (auto& cavity : SelectedMold->children()) PitcherDragItem->TargetPoint.push_back(cavity.get());
    }
    // The pitcher's turn is opened only after its targets are in place.
    DragItem::OneItemEnabledNo = 1;
    showTutorial(1);
}

Routine MakeIceScene::PitcherOffFreezerIn() {
    // These are world positions, unlike the local ones in MoldFlight, so an arc of 5 lifts the
    // path by 1.25 world units.
    const Vec3 arc{0, 5, 0};
    if (PitcherDragItem) {
        GameObject& pitcher = PitcherDragItem->gameObject();
        Vec3 start = pitcher.transform().position();
        Vec3 end = PitcherEndPosition ? PitcherEndPosition->transform().position() : start;
        PitcherDragItem->setEnabled(false);
        float t = 0;
        while (t < 1) {
            co_await NextFrame();
            t += Time::deltaTime();
            pitcher.transform().setPosition(flight(start, end, arc, t));
        }
        Destroy(&pitcher);
        // The component goes with its object, so the pointer is cleared to keep it from being used
        // afterwards.
        PitcherDragItem = nullptr;
    }
    co_await Wait(1.0);
    DragItem::OneItemEnabledNo = 2;
    if (Freezer && FreezerEndPosition) {
        Vec3 start = Freezer->transform().position();
        Vec3 end = FreezerEndPosition->transform().position();
        playSound(&SoundManager::ShowFreezer);
        float t = 0;
        while (t < 1) {
            co_await NextFrame();
            t += Time::deltaTime();
            Freezer->transform().setPosition(flight(start, end, arc, t));
        }
    }
    if (!SelectedMold) co_return;
    // The mold gets its drag component only once the freezer has arrived, so it cannot be carried
    // earlier although number 2 is already enabled. The fields are set here in code, and ItemNo
    // has to match that number.
    auto* tool = SelectedMold->addComponent<DragItem>();
    tool->TestPoint = SelectedMold;
    tool->TargetPoint = {MoldEndPosition2};
    tool->bTestOnlyOnEndDrag = false;
    tool->ItemNo = 2;
    tool->testDistance = moldTestDistance;
    tool->animationType = "Mold";
    showTutorial(2);
}

Routine MakeIceScene::Freezing() {
    if (!SelectedMold) co_return;
    // Without its drag component the mold can no longer be pulled away while the freezer works.
    if (auto* tool = SelectedMold->getComponent<DragItem>()) Destroy(tool);
    Animator* door =
        Freezer && Freezer->childCount() > 0 ? Freezer->child(0)->getComponent<Animator>() : nullptr;
    if (door) door->setEnabled(true);
    playSound(&SoundManager::FreezerDoorClose);
    co_await Wait(0.3);
    playSound(&SoundManager::FreezerOnSound);
    // The sound is stopped by hand only 4.7 seconds later, so leaving the scene in between is
    // covered too.
    stopSoundOnExit(&SoundManager::FreezerOnSound);
    co_await Wait(2.7);
    // Three seconds after the door starts to close, each cavity's second child is shown in place
    // of its first.
    for (auto& cavity : SelectedMold->children()) {
        if (cavity->childCount() > 1) cavity->child(1)->setActive(true);
        if (cavity->childCount() > 0) cavity->child(0)->setActive(false);
    }
    co_await Wait(2.0);
    stopSound(&SoundManager::FreezerOnSound);
    playSound(&SoundManager::FreezerDoorOpen);
    co_await Wait(1.0);
    Transform& mold = SelectedMold->transform();
    // In front of the freezer now, so it comes out over the door.
    if (MoldEndPosition3) SelectedMold->setParent(MoldEndPosition3, true);
    Vec3 from = MoldEndPosition2 ? MoldEndPosition2->transform().position() : mold.position();
    Vec3 to = MoldEndPosition3 ? MoldEndPosition3->transform().position() : from;
    // Read after the change of parent, since a local scale is relative to the parent.
    Vec3 startScale = mold.localScale();
    float t = 0;
    while (t < 1) {
        co_await NextFrame();
        t += Time::deltaTime();
        mold.setPosition(Lerp(from, to, t));
        mold.setLocalScale(Lerp(startScale, moldScaleOut, t));
    }
    StartCoroutine(LevelCompleted(), "LevelCompleted");
}

Routine MakeIceScene::LevelCompleted() {
    HomeConfirmation::SceneLeaving(*this, PopupAreYouSure, true);
    blockAll(true);
    if (psLevelCompleted) {
        psLevelCompleted->gameObject().setActive(true);
        psLevelCompleted->play();
    }
    playSound(&SoundManager::ActionCompleted);
    co_await Wait(3.0);
    // This routine is among those stopped, so the call comes after its last wait; a co_await added
    // below might never resume.
    StopAllCoroutines();
    loadNext("CutFruit");
    blockAll(true);
}

// StartScene gives this name to EscapeButtonManager as a string, so the name and its handler entry
// in Describe must change together.
void MakeIceScene::ButtonHomeClicked() {
    HomeConfirmation::Clicked(*this, PopupAreYouSure, true);
}
void MakeIceScene::ButtonHomeYesClicked() {
    HomeConfirmation::Yes(*this, true);
}
void MakeIceScene::ButtonHomeNoClicked() {
    HomeConfirmation::No(*this, PopupAreYouSure, true);
}

// NextPhase and LevelCompleted are registered as routines so that they can also be started by
// name; the numbers in NextPhase's switch are therefore part of its interface.
void MakeIceScene::Describe(ComponentInfo<MakeIceScene>& info) {
    info.field("MoldsRow", &MakeIceScene::MoldsRow)
        .field("ButtonScrollPrev", &MakeIceScene::ButtonScrollPrev)
        .field("ButtonScrollNext", &MakeIceScene::ButtonScrollNext)
        .field("MoldEndPosition", &MakeIceScene::MoldEndPosition)
        .field("MoldEndPosition2", &MakeIceScene::MoldEndPosition2)
        .field("MoldEndPosition3", &MakeIceScene::MoldEndPosition3)
        .field("PitcherDragItem", &MakeIceScene::PitcherDragItem)
        .field("PitcherEndPosition", &MakeIceScene::PitcherEndPosition)
        .field("Freezer", &MakeIceScene::Freezer)
        .field("FreezerEndPosition", &MakeIceScene::FreezerEndPosition)
        .field("psLevelCompleted", &MakeIceScene::psLevelCompleted)
        .field("PopupAreYouSure", &MakeIceScene::PopupAreYouSure)
        .field("speed", &MakeIceScene::speed)
        .field("dragThresholdCM", &MakeIceScene::dragThresholdCM)
        .field("moldTestDistance", &MakeIceScene::moldTestDistance)
        .field("moldScaleOut", &MakeIceScene::moldScaleOut)
        .handler("MoldRowPointerUp", &MakeIceScene::MoldRowPointerUp)
        .handler("ButtonPrevDown", &MakeIceScene::ButtonPrevDown)
        .handler("ButtonPrevUp", &MakeIceScene::ButtonPrevUp)
        .handler("ButtonNextDown", &MakeIceScene::ButtonNextDown)
        .handler("ButtonNextUp", &MakeIceScene::ButtonNextUp)
        .handler("SetDragThreshold", &MakeIceScene::SetDragThreshold)
        .handler("ButtonHomeClicked", &MakeIceScene::ButtonHomeClicked)
        .handler("ButtonHomeYesClicked", &MakeIceScene::ButtonHomeYesClicked)
        .handler("ButtonHomeNoClicked", &MakeIceScene::ButtonHomeNoClicked)
        .routine("NextPhase", &MakeIceScene::NextPhase)
        .routine("LevelCompleted", &MakeIceScene::LevelCompleted);
}

}  // namespace fv
