/*
 * Runs coroutines and delayed calls on a Probe component and compares what it recorded, and when,
 * with exact expectations. The frames helper plays the part of the engine loop: it advances Time,
 * then resumes the fixed-step waits, the frame phase and the end of the frame, in that order.
 * Time, Scheduler and World are shared by the tests, so SetUp resets the clock and TearDown clears
 * the other two, and recorded times count from zero.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

namespace {
// A component that records when each step of its sequences ran.
class Probe : public Component {
public:
    std::vector<std::pair<std::string, double>> marks;
    void mark(const std::string& what, bool real = false) {
        // The unscaled clock is needed for marks made while the time scale is 0, where game time
        // stands still.
        marks.emplace_back(what, real ? Time::unscaledTime() : Time::time());
    }
    void Ping() { mark("ping"); }
    void Second() { mark("second"); }
    void CancelPing() {
        mark("cancel ping");
        // Cancels the very call that is running, so the scheduler has to cope with its entry going
        // away during the call.
        CancelInvoke("CancelPing");
    }
    static void Describe(ComponentInfo<Probe>& info) {
        // These strings are the names that Invoke, InvokeRepeating and CancelInvoke are given in
        // the tests.
        info.handler("Ping", &Probe::Ping)
            .handler("Second", &Probe::Second)
            .handler("CancelPing", &Probe::CancelPing);
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponent<Probe>("Probe");
        Time::reset();
        obj = World::get().createObject("probe");
        probe = obj->addComponent<Probe>();
    }
    void TearDown() override {
        Scheduler::get().clear();
        World::get().clear();
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            Time::beginFrame(dt);
            // A frame may hold no fixed step at all: at 1/60 s a frame and 0.02 s a step, 60
            // frames hold 50 steps.
            int steps = Time::takeFixedSteps();
            for (int s = 0; s < steps; ++s) {
                Time::countFixedStep();
                Scheduler::get().resumeFixedStep();
            }
            Scheduler::get().resumeFramePhase();
            Scheduler::get().resumeEndOfFrame();
        }
    }
    GameObject* obj = nullptr;
    Probe* probe = nullptr;
};

Routine Timeline(Probe* p) {
    p->mark("start");
    co_await Wait(0.1);
    p->mark("a");
    co_await Wait(0.8);
    p->mark("b");
    co_await Wait(0);
    p->mark("c");
}

Routine Sub(Probe* p) {
    co_await Wait(0.5);
    p->mark("sub");
}
Routine Outer(Probe* p) {
    co_await Sub(p);
    p->mark("after sub");
    co_await Sub(p);
    p->mark("end");
}
}  // namespace

TEST_F(Routines, WaitsEndOnTheExactFrameAndTheFirstStepRunsInsideTheStart) {
    probe->StartCoroutine(Timeline(probe));
    // The first mark is there before a frame has run, so StartCoroutine itself runs the body up to
    // its first wait.
    ASSERT_EQ(probe->marks.size(), 1u);
    frames(60);
    ASSERT_EQ(probe->marks.size(), 4u);
    EXPECT_NEAR(probe->marks[1].second, 0.1, 1e-9);  // six frames, not seven
    EXPECT_NEAR(probe->marks[2].second, 0.9, 1e-9);
    EXPECT_NEAR(probe->marks[3].second, 0.9 + 1.0 / 60, 1e-9) << "Wait(0) resumes on the next frame";
}

TEST_F(Routines, GameTimeFreezesAtScaleZeroButRealTimeGoesOn) {
    // The probe is passed as a parameter and not captured: parameters are copied into the
    // coroutine's own frame, while captures stay in the lambda object, which is gone at the end of
    // this statement.
    probe->StartCoroutine([](Probe* p) -> Routine {
        co_await Wait(0.5);
        p->mark("game", true);
    }(probe));
    probe->StartCoroutine([](Probe* p) -> Routine {
        co_await WaitRealtime(0.5);
        p->mark("real", true);
    }(probe));
    Time::setTimeScale(0);
    frames(60);
    ASSERT_EQ(probe->marks.size(), 1u);
    EXPECT_EQ(probe->marks[0].first, "real");
    EXPECT_NEAR(probe->marks[0].second, 0.5, 1e-9);
    Time::setTimeScale(1);
    // Thirty frames are the 0.5 s of game time the first sequence still waits for, as none of it
    // passed at scale 0.
    frames(30);
    EXPECT_EQ(probe->marks.size(), 2u);
}

TEST_F(Routines, AwaitedSequencesRunInLineWithoutLosingTime) {
    probe->StartCoroutine(Outer(probe));
    // The inner waits end at 0.5 s and 1.0 s, and the caller goes on in the same frame each time.
    // A frame lost at each return would shift the last mark past 1.0.
    frames(70);
    ASSERT_EQ(probe->marks.size(), 4u);
    EXPECT_NEAR(probe->marks[1].second, 0.5, 1e-9);
    EXPECT_EQ(probe->marks[1].first, "after sub");
    EXPECT_NEAR(probe->marks[3].second, 1.0, 1e-9);
}

TEST_F(Routines, StopAllFromInsideRunsOnToTheNextWaitAndEndsThere) {
    probe->StartCoroutine(
        [](Probe* p) -> Routine {
            co_await Wait(0.1);
            p->StopAllCoroutines();
            p->mark("after stop");
            co_await Wait(0.1);
            p->mark("never");
        }(probe),
        "seq");
    probe->StartCoroutine(
        [](Probe* p) -> Routine {
            co_await Wait(1);
            p->mark("other never");
        }(probe),
        "other");
    // Two seconds outlast both waits, so a sequence that survived the stop would have left its
    // mark.
    frames(120);
    ASSERT_EQ(probe->marks.size(), 1u);
    EXPECT_EQ(probe->marks[0].first, "after stop");
    EXPECT_FALSE(probe->IsCoroutineRunning("seq"));
}

TEST_F(Routines, StopByNameStopsEveryInstanceOfThatName) {
    for (int i = 0; i < 3; ++i)
        probe->StartCoroutine(
            [](Probe* p) -> Routine {
                co_await Wait(0.2);
                p->mark("x");
            }(probe),
            "x");
    probe->StartCoroutine(
        [](Probe* p) -> Routine {
            co_await Wait(0.2);
            p->mark("y");
        }(probe),
        "y");
    probe->StopCoroutine("x");
    frames(30);
    ASSERT_EQ(probe->marks.size(), 1u);
    EXPECT_EQ(probe->marks[0].first, "y");
}

TEST_F(Routines, DeactivationEndsSequencesForGood) {
    probe->StartCoroutine([](Probe* p) -> Routine {
        co_await Wait(0.2);
        p->mark("x");
    }(probe));
    obj->setActive(false);
    // Five frames are about 0.08 s, less than the 0.2 s wait. The wait is therefore not yet due at
    // reactivation, and the 30 frames after it would show a sequence that had merely been paused.
    frames(5);
    obj->setActive(true);
    frames(30);
    EXPECT_TRUE(probe->marks.empty());
}

TEST_F(Routines, FixedStepWaitsAdvanceOncePerPhysicsStep) {
    int steps = 0;
    probe->StartCoroutine([](int* n) -> Routine {
        // The loop has no end of its own; the sequence stays suspended here until TearDown clears
        // the scheduler.
        for (;;) {
            co_await FixedStep();
            ++*n;
        }
    }(&steps));
    frames(60);  // one second of 1/60 frames holds fifty 0.02 s steps
    EXPECT_EQ(steps, 50);
    Time::setTimeScale(0);
    frames(30);
    EXPECT_EQ(steps, 50);
}

TEST_F(Routines, StopAllInsideAnAwaitedSequencesFirstStepEndsTheCallerToo) {
    probe->StartCoroutine([](Probe* p) -> Routine {
        co_await [](Probe* q) -> Routine {
            q->StopAllCoroutines();
            q->mark("child runs on to its wait");
            co_await Wait(0.1);
            q->mark("child never");
        }(p);
        p->mark("caller never");
    }(probe));
    frames(30);
    ASSERT_EQ(probe->marks.size(), 1u);
    EXPECT_EQ(probe->marks[0].first, "child runs on to its wait");
}

TEST_F(Routines, ARepeatingCallMayCancelItselfInItsImmediateFirstRun) {
    probe->InvokeRepeating("Ping", 0, 0.1);  // Probe's Ping does not cancel
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    probe->CancelInvoke("Ping");
    // The zero delay has already run Ping once, and that mark would spoil the count below.
    probe->marks.clear();
    // A handler that cancels itself.
    probe->InvokeRepeating("CancelPing", 0, 0.1);
    frames(30);
    EXPECT_FALSE(probe->IsInvoking("CancelPing"));
    EXPECT_EQ(probe->marks.size(), 1u);
}

TEST_F(Routines, DelayedCallsDueInOneFrameRunInDueOrder) {
    probe->Invoke("Ping", 0.05);
    probe->Invoke("Second", 0.04);
    // Both calls fall due in the third frame, at 0.05 s, since the second frame ends at 0.033 s.
    // They were requested in the opposite order, so the marks show that due time decides.
    frames(6);
    ASSERT_EQ(probe->marks.size(), 2u);
    EXPECT_EQ(probe->marks[0].first, "second");
    EXPECT_EQ(probe->marks[1].first, "ping");
}

TEST_F(Routines, RepeatingCallsKeepTheirScheduleAndAZeroDelayCallsAtOnce) {
    probe->InvokeRepeating("Ping", 0.5, 0.5);
    // Runs are due at 0.5, 1.0, 1.5 and 2.0 s; 121 frames reach just past the last one.
    frames(121);
    ASSERT_EQ(probe->marks.size(), 4u);
    EXPECT_NEAR(probe->marks[0].second, 0.5, 1e-9);
    EXPECT_NEAR(probe->marks[3].second, 2.0, 1e-9);
    probe->CancelInvoke("Ping");
    probe->Invoke("Ping", 0);
    EXPECT_EQ(probe->marks.size(), 5u);
    // The cancelled repetition would have been due again at 2.5 s, within these 60 frames.
    frames(60);
    EXPECT_EQ(probe->marks.size(), 5u);
}

}  // namespace fv
