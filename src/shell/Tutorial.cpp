/*
 * Plays the pointing hand's hints for the current phase and repeats them until stopped. A show
 * call goes through begin, which ends whatever was running, then starts a coroutine that prepares
 * the hand, fades it in, taps or drags, and fades it out. When done, the coroutine stores its own
 * name in lastTutorial and starts a half-second clock; RepeatTutorial counts those ticks and calls
 * the matching show method again. The phase picks the markers, and bActive tells whether a hint is
 * on show.
 */
#include "shell/Tutorial.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/ui/UI.h"

namespace fv {

// A form other than "tap" or "drag" changes nothing: phase stays and a hint already running goes
// on.
void Tutorial::ShowTutorial(int p) {
    // The scene's data says which hint each phase shows and after what delay.
    if (p < 0 || p >= static_cast<int>(hintForm.size())) return;
    const auto at = static_cast<size_t>(p);
    // A phase without an entry in hintDelay gets no extra delay.
    const float delay = at < hintDelay.size() ? hintDelay[at] : 0.0f;
    if (hintForm[at] == "tap") ShowPointerAndTapOnPosition(p, delay);
    if (hintForm[at] == "drag") ShowPointerAndMoveToPosition(p, delay);
}

// Only reports unknown forms; ShowTutorial then treats them like "none".
void Tutorial::Start() {
    for (size_t i = 0; i < hintForm.size(); ++i)
        if (hintForm[i] != "tap" && hintForm[i] != "drag" && hintForm[i] != "none")
            Log::write("Tutorial: phase " + std::to_string(i) + " has no hint form \"" + hintForm[i] +
                       "\" (tap, drag or none)");
}

// Has to come before each new coroutine: two at once would both move the hand, and an old clock
// would cut into the new hint. It leaves bActive as it was, so Prepare knows that a hand may still
// be showing.
void Tutorial::begin(int tutorialPhase) {
    phase = tutorialPhase;
    StopAllCoroutines();
    CancelInvoke("RepeatTutorial");
    lastTutorial = "";
}

void Tutorial::ShowPointerAndTapOnPosition(int p, float delay) {
    begin(p);
    StartCoroutine(TapOnPosition(delay), "TapOnPosition");
}

void Tutorial::ShowPointerAndMoveToPosition(int p, float delay) {
    begin(p);
    StartCoroutine(MoveToPosition(delay), "MoveToPosition");
}

void Tutorial::ShowPointerAndMoveRepeating(int p, float dly) {
    // marker reads phase, so phase has to be set before the lookup, ahead of begin.
    phase = p;
    GameObject* m = marker(tutStartPos);
    ShowPointerAndMoveRepeating(p, m ? m->transform().position() : Vec3{}, dly);
}

void Tutorial::ShowPointerAndMoveRepeating(int p, Vec3 start, float dly) {
    begin(p);
    StartCoroutine(MoveRepeating(start, dly), "MoveRepeating");
}

// Gives null for the initial phase of -1 or for a list that is too short, so callers test the
// result.
GameObject* Tutorial::marker(const std::vector<GameObject*>& list) const {
    return phase >= 0 && phase < static_cast<int>(list.size()) ? list[static_cast<size_t>(phase)] : nullptr;
}

void Tutorial::placeOnStartMarker() {
    GameObject* m = marker(tutStartPos);
    if (!animTutorial || !m) return;
    Transform& hand = animTutorial->transform();
    hand.setLocalScale(m->transform().localScale());
    hand.setPosition(m->transform().position());
}

// An interrupted hint leaves bActive true, so the old hand is faded out before it is moved.
// Without a delay this takes about 0.2 s, or 0.1 s when no hand was showing.
Routine Tutorial::Prepare(float delay) {
    if (bActive) {
        HidePointer();
        co_await Wait(0.1);
    }
    co_await Wait(0.1);
    if (animTutorial) animTutorial->play("default");
    co_await Wait(delay);
}

void Tutorial::startReplayClock() {
    InvokeRepeating("RepeatTutorial", 0.5, 0.5);
}

Routine Tutorial::TapOnPosition(float delay) {
    co_await Prepare(delay);
    placeOnStartMarker();
    bActive = true;
    ShowPointer();
    co_await Wait(0.8);
    if (animTutorial) animTutorial->crossFade("pointerTap", 0.05f);
    co_await Wait(1.0);
    HidePointer();
    co_await Wait(0.2);
    bActive = false;
    lastTutorial = "TapOnPosition";
    startReplayClock();
}

// A backward drag runs t from 1 to 0, so the hand goes from `to` to `from`. With a step of 0.02 s,
// t changes by 0.026: going forward it reaches 1.014 after 39 steps and is capped at 1, which puts
// the hand on `to`.
Routine Tutorial::Drag(Vec3 from, Vec3 to, bool forward) {
    // Advances once per physics step: 1/1.3 s whatever the frame rate.
    float t = forward ? 0.0f : 1.0f;
    Transform* hand = animTutorial ? &animTutorial->transform() : nullptr;
    for (;;) {
        t += (forward ? 1.3f : -1.3f) * Time::fixedDeltaTime();
        if (hand) hand->setPosition(Lerp(from, to, std::min(t, 1.0f)));
        co_await FixedStep();
        if (forward ? t >= 1 : t <= 0) break;
    }
}

Routine Tutorial::PressDown() {
    bActive = true;
    ShowPointer();
    co_await Wait(0.2);
    if (animTutorial) animTutorial->crossFade("pointerDown", 0.05f);
    co_await Wait(1.0);
}

Routine Tutorial::LiftAndHide() {
    co_await Wait(0.3);
    HidePointer();
    co_await Wait(0.2);
    bActive = false;
}

Routine Tutorial::MoveToPosition(float delay) {
    co_await Prepare(delay);
    placeOnStartMarker();
    co_await PressDown();
    GameObject* s = marker(tutStartPos);
    GameObject* e = marker(tutEndPos);
    if (s && e) {
        co_await Drag(s->transform().position(), e->transform().position(), true);
        // Reads the end marker again, so the hand finishes on it even if it moved during the drag.
        if (animTutorial) animTutorial->transform().setPosition(e->transform().position());
    }
    co_await LiftAndHide();
    lastTutorial = "MoveToPosition";
    startReplayClock();
}

Routine Tutorial::MoveRepeating(Vec3 start, float delay) {
    co_await Prepare(delay);
    GameObject* s = marker(tutStartPos);
    GameObject* e = marker(tutEndPos);
    if (animTutorial) {
        if (s) animTutorial->transform().setLocalScale(s->transform().localScale());
        animTutorial->transform().setPosition(start);
    }
    co_await PressDown();
    if (s && e) {
        // Two back-and-forth passes; after the first, from the start marker.
        Vec3 from = start;
        for (int cycle = 0; cycle < 2; ++cycle) {
            co_await Drag(from, e->transform().position(), true);
            from = s->transform().position();
            co_await Drag(from, e->transform().position(), false);
        }
    }
    co_await LiftAndHide();
    lastTutorial = "MoveRepeating";
    // Kept for the replay, which starts from the caller's position and not from the marker.
    RepStartPosition = start;
    startReplayClock();
}

// With repeatTime 3, six ticks bring the count from 0 to 3 and the seventh replays, about 3.5 s
// after the clock started. The replay has no delay, and begin cancels this clock until the new
// hint has finished.
void Tutorial::RepeatTutorial() {
    if (lefttTimeToRepeat < repeatTime) {
        lefttTimeToRepeat += 0.5f;
        return;
    }
    lefttTimeToRepeat = 0;
    if (lastTutorial == "MoveToPosition")
        ShowPointerAndMoveToPosition(phase);
    else if (lastTutorial == "TapOnPosition")
        ShowPointerAndTapOnPosition(phase);
    else if (lastTutorial == "MoveRepeating")
        ShowPointerAndMoveRepeating(phase, RepStartPosition, 0);
}

void Tutorial::StopTutorial() {
    CancelInvoke("RepeatTutorial");
    lastTutorial = "";
    StopAllCoroutines();
    HidePointer();
    bActive = false;
}

void Tutorial::ShowPointer() {
    if (animTutorialHolder) animTutorialHolder->crossFade("ShowTutorial", 0.05f);
}

void Tutorial::HidePointer() {
    if (!animTutorialHolder) return;
    // A hand that has already faded out is not sent through HideTutorial again.
    float alpha = GroupAlpha(animTutorialHolder->gameObject());
    if (alpha > 0.05f) animTutorialHolder->crossFade("HideTutorial", 0.05f);
}

// Between two replays bActive is false, so a call then starts the hint afresh, with its delay from
// the scene's data.
void Tutorial::SwitchState() {
    if (bActive) {
        StopAllCoroutines();
        CancelInvoke("RepeatTutorial");
        HidePointer();
        bActive = false;
    } else {
        ShowTutorial(phase);
    }
}

void Tutorial::Describe(ComponentInfo<Tutorial>& info) {
    info.field("hintForm", &Tutorial::hintForm)
        .field("hintDelay", &Tutorial::hintDelay)
        .field("animTutorial", &Tutorial::animTutorial)
        .field("animTutorialHolder", &Tutorial::animTutorialHolder)
        .field("tutStartPos", &Tutorial::tutStartPos)
        .field("tutEndPos", &Tutorial::tutEndPos)
        .field("repeatTime", &Tutorial::repeatTime)
        .handler("ShowTutorial", &Tutorial::ShowTutorial)
        .handler("StopTutorial", &Tutorial::StopTutorial)
        .handler("ShowPointer", &Tutorial::ShowPointer)
        .handler("HidePointer", &Tutorial::HidePointer)
        .handler("SwitchState", &Tutorial::SwitchState)
        .handler("RepeatTutorial", &Tutorial::RepeatTutorial);
}

}  // namespace fv
