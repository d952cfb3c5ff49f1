#include "shell/Tutorial.h"

#include <map>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/ui/Graphic.h"

namespace fv {

namespace {
enum class Hint { None, Tap, Drag };
struct SceneHints {
    Hint form[3];
    float delay[3];
};
// Which hint each scene shows for each phase, and after what delay.
const std::map<std::string, SceneHints>& hintTable() {
    static const std::map<std::string, SceneHints> table = {
        {"CupDecoration", {{Hint::Tap, Hint::None, Hint::None}, {1, 0, 0}}},
        {"CutFruit", {{Hint::Drag, Hint::None, Hint::None}, {0, 0, 0}}},
        {"DrinkSlush", {{Hint::Tap, Hint::None, Hint::None}, {0, 0, 0}}},
        {"MakeIce", {{Hint::Tap, Hint::Drag, Hint::Drag}, {1, 1, 1}}},
        {"MixSlush", {{Hint::Drag, Hint::Drag, Hint::None}, {0, 0, 0}}},
        {"SlushDecoration", {{Hint::Tap, Hint::Tap, Hint::Drag}, {0, 0, 0}}},
        // A drag that starts and ends on the handle: press, hold, let go.
        {"SelectFlavor", {{Hint::Drag, Hint::None, Hint::None}, {1, 0, 0}}},
    };
    return table;
}
}  // namespace

void Tutorial::Awake() {
    Instance = this;
}

void Tutorial::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Tutorial::ShowTutorial(int p) {
    auto it = hintTable().find(World::Get().sceneName());
    if (it == hintTable().end() || p < 0 || p > 2) return;
    Hint h = it->second.form[p];
    if (h == Hint::Tap) ShowPointerAndTapOnPosition(p, it->second.delay[p]);
    if (h == Hint::Drag) ShowPointerAndMoveToPosition(p, it->second.delay[p]);
}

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
    phase = p;
    GameObject* m = marker(tutStartPos);
    ShowPointerAndMoveRepeating(p, m ? m->transform().position() : Vec3{}, dly);
}

void Tutorial::ShowPointerAndMoveRepeating(int p, Vec3 start, float dly) {
    begin(p);
    StartCoroutine(MoveRepeating(start, dly), "MoveRepeating");
}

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

Routine Tutorial::Prepare(float delay) {
    if (bActive) {
        HidePointer();
        co_await Wait(0.1);
    }
    co_await Wait(0.1);
    if (animTutorial) animTutorial->Play("default");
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
    if (animTutorial) animTutorial->CrossFade("pointerTap", 0.05f);
    co_await Wait(1.0);
    HidePointer();
    co_await Wait(0.2);
    bActive = false;
    lastTutorial = "TapOnPosition";
    startReplayClock();
}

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
    if (animTutorial) animTutorial->CrossFade("pointerDown", 0.05f);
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
    RepStartPosition = start;
    startReplayClock();
}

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
    if (animTutorialHolder) animTutorialHolder->CrossFade("ShowTutorial", 0.05f);
}

void Tutorial::HidePointer() {
    if (!animTutorialHolder) return;
    float alpha = GroupAlpha(animTutorialHolder->gameObject());
    if (alpha > 0.05f) animTutorialHolder->CrossFade("HideTutorial", 0.05f);
}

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
    info.field("animTutorial", &Tutorial::animTutorial)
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
