#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace fv {

class Component;

struct RoutineRecord {
    Component* owner = nullptr;
    std::string name;
    Routine::Handle top;
    std::coroutine_handle<> current;
    WaitKind kind = WaitKind::None;
    double waitStart = 0, waitSeconds = 0;
    int64_t waitFrame = 0, waitFixedStep = 0;
    uint64_t generation = 0;
    std::function<bool()> pred;
    bool running = false, killed = false;
};

// Owns every running timed sequence and every delayed call, and resumes them in
// the frame phases the loop asks for.
class Scheduler {
public:
    static Scheduler& get();

    RoutineRecord* Start(Component* owner, std::string name, Routine routine);
    void stopAll(Component* owner);
    void stop(Component* owner, const std::string& name);
    bool isRunning(Component* owner, const std::string& name) const;
    int countRunning(Component* owner) const;

    void Invoke(Component* owner, std::string name, double delay, double period = -1);
    void CancelInvoke(Component* owner, const std::string& name);  // "" cancels all of owner's
    bool IsInvoking(Component* owner, const std::string& name) const;

    // Frame phases.
    void resumeFixedStep();
    void resumeFramePhase();  // NextFrame, Wait, WaitRealtime, Until, then due delayed calls
    void resumeEndOfFrame();
    void clear();  // drops everything (engine shutdown, tests)

private:
    void resumeDue(WaitKind a, WaitKind b = WaitKind::None, WaitKind c = WaitKind::None,
                   WaitKind d = WaitKind::None);
    bool isDue(const RoutineRecord& r) const;
    void resume(RoutineRecord* r);
    void kill(RoutineRecord* r);
    void sweep();

    struct Timer {
        Component* owner;
        std::string name;
        double due, period;
        bool dead = false;
    };
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::vector<Timer> timers_;
    int depth_ = 0;
};

}  // namespace fv
