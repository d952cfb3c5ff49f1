/*
 * Builds one box with an image, an event log and an animator from scene text, then moves simulated
 * time on and looks at the animator's state, the image's alpha and the logged events. Tests change
 * parameters or states through the animator, and the driver's frames carry those changes into the
 * pose and the handlers. Time is counted from the clip lengths in the fixture's controller, so a
 * change to a length or key there shifts the numbers in the tests.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/anim/Animator.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/UI.h"

namespace fv {

namespace {
// Clip events call its handlers by name, and the list keeps their order and game time for the
// tests to read.
class EventLog : public Component {
public:
    std::vector<std::pair<std::string, double>> seen;
    void Opened() { seen.emplace_back("Opened", Time::time()); }
    // The entry is stored before the object is hidden, so the test can still see that the event
    // came.
    void Closed() {
        seen.emplace_back("Closed", Time::time());
        gameObject().setActive(false);  // a handler may hide its own object
    }
    static void Describe(ComponentInfo<EventLog>& info) {
        info.handler("Opened", &EventLog::Opened).handler("Closed", &EventLog::Closed);
    }
};
}  // namespace

class Animation : public EngineTest {
protected:
    // EventLog is registered before the text is built, because the text names it as a component
    // type.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterComponent<EventLog>("EventLog");
        driver.step();
        std::string err;
        // "Open" takes alpha from 0 to 1 and x from 0 to 100 in half a second. Its transition
        // names no "from" state, while the one to "Close" needs both "open" false and the clip
        // played to its end.
        auto roots =
            SceneLoader::buildFromText("t.json", R"({"objects": [{"name": "Box", "rect": {"size": [100, 100]},
          "components": [{"type": "Image", "color": [1, 1, 1, 1]}, {"type": "EventLog"},
            {"type": "Animator", "controller": {
              "parameters": {"go": "trigger", "open": "bool"}, "default": "Idle",
              "states": {
                "Idle": {"clip": {"length": 0, "tracks": [{"property": "alpha", "keys": [[0, 0]]}]}},
                "Open": {"clip": {"length": 0.5, "tracks": [{"property": "alpha", "keys": [[0, 0], [0.5, 1]]},
                                                             {"property": "position", "keys": [[0, 0, 0], [0.5, 100, 0]]}],
                                  "events": [{"time": 0.5, "name": "Opened"}]}},
                "Spin": {"clip": {"length": 0.2, "loop": true, "tracks": [{"property": "rotation", "keys": [[0, 0], [0.2, 90]]}],
                                  "events": [{"time": 0.1, "name": "Opened"}]}},
                "Close": {"clip": {"length": 0.3, "events": [{"time": 0.3, "name": "Closed"}]}}},
              "transitions": [{"to": "Open", "when": {"go": true}}, {"from": "Open", "to": "Close", "when": {"open": false}, "exitTime": 1}]}}]}]})",
                                       err);
        ASSERT_EQ(err, "");
        // The pointer is taken before the move; the object stays at its address while ownership
        // goes to the world.
        box = roots[0].get();
        World::get().addRoot(std::move(roots[0]));
        anim = box->getComponent<Animator>();
        log = box->getComponent<EventLog>();
    }
    GameObject* box = nullptr;
    Animator* anim = nullptr;
    EventLog* log = nullptr;
};

TEST_F(Animation, ATriggerStartsAStateWhoseEndEventFiresOnceAndHolds) {
    // With "open" true the way to "Close" stays shut, so "Open" can hold its last pose.
    anim->setBool("open", true);
    anim->setTrigger("go");
    driver.runFor(0.25);
    // 0.25 s of a 0.5 s ramp gives 0.5; the tolerance leaves room for a frame's difference.
    EXPECT_NEAR(box->getComponent<Image>()->color.a, 0.5, 0.05);
    driver.runFor(1.0);
    EXPECT_EQ(anim->currentState(), "Open");
    ASSERT_EQ(log->seen.size(), 1u);
    EXPECT_FLOAT_EQ(box->getComponent<Image>()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(box->transform().anchoredPosition().x, 100.0f);
    EXPECT_FALSE(anim->getBool("go")) << "the transition used the trigger";
}

TEST_F(Animation, ExitTimeWaitsForTheEndAndAHandlerMayHideItsObject) {
    anim->setTrigger("go");
    driver.step();
    anim->setBool("open", false);
    driver.runFor(0.3);
    EXPECT_EQ(anim->currentState(), "Open") << "waits for the clip's end";
    // That makes about 0.9 s, past the 0.5 s of "Open" and the 0.3 s of "Close" together, so both
    // end events have come.
    driver.runFor(0.6);
    ASSERT_EQ(log->seen.size(), 2u);
    EXPECT_EQ(log->seen[1].first, "Closed");
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(Animation, ActivationRestartsInTheDefaultStateWithDefaultParameters) {
    anim->setBool("open", true);
    anim->setTrigger("go");
    driver.runFor(0.6);
    box->setActive(false);
    box->setActive(true);
    // No frame runs between showing the box and this check, so the restart happens in the
    // activation itself.
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FALSE(anim->getBool("open"));
}

TEST_F(Animation, ADisabledAnimatorLeavesThePoseAndGoesOnWhenEnabledAgain) {
    anim->setTrigger("go");
    driver.runFor(0.2);
    anim->setEnabled(false);
    float a = box->getComponent<Image>()->color.a;
    box->getComponent<Image>()->color.a = 0.9f;  // code owns the property meanwhile
    driver.runFor(0.5);
    EXPECT_FLOAT_EQ(box->getComponent<Image>()->color.a, 0.9f);
    anim->setEnabled(true);
    // "open" is false, so had the clip's clock run on for those 0.5 s, the animator would have
    // gone to "Close".
    EXPECT_EQ(anim->currentState(), "Open");
    driver.step();
    EXPECT_GT(box->getComponent<Image>()->color.a, a) << "went on from where it stopped";
}

TEST_F(Animation, ADisabledAnimatorStillStartsOverWhenItsObjectIsShownAgain) {
    anim->setTrigger("go");
    driver.runFor(0.2);
    anim->setEnabled(false);
    box->setActive(false);
    box->setActive(true);
    anim->setEnabled(true);
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(Animation, LoopingClipsRepeatTheirEventsEachPass) {
    anim->play("Spin");
    driver.runFor(1.0);
    // The event sits at 0.1 s of a 0.2 s loop, so it comes at 0.1, 0.3, 0.5, 0.7 and 0.9 s.
    EXPECT_EQ(log->seen.size(), 5u);
}

TEST_F(Animation, AGameTimeAnimatorFreezesAtTimeScaleZero) {
    anim->setTrigger("go");
    driver.runFor(0.2);
    float a = box->getComponent<Image>()->color.a;
    Time::setTimeScale(0);
    driver.runFor(1.0);
    EXPECT_FLOAT_EQ(box->getComponent<Image>()->color.a, a);
    Time::setTimeScale(1);
}

TEST_F(Animation, CrossFadeBlendsFromTheOldPose) {
    anim->setBool("open", true);
    anim->play("Open");
    driver.runFor(0.6);
    anim->crossFade("Idle", 0.2f);
    // Half of the 0.2 s fade from alpha 1 to alpha 0 lands near 0.5, and the wide bounds accept
    // any blend curve close to that.
    driver.runFor(0.1);
    float a = box->getComponent<Image>()->color.a;
    EXPECT_GT(a, 0.2f);
    EXPECT_LT(a, 0.8f);
    driver.runFor(0.2);
    EXPECT_FLOAT_EQ(box->getComponent<Image>()->color.a, 0.0f);
}

}  // namespace fv
