/*
 * Runs coroutines and delayed messages for components, one frame phase at a time. Start stores a
 * record and runs the first step; later a phase call gathers the records whose wait is over and
 * passes them to resume, which also ends the finished ones. Timers are kept apart and fire through
 * the owner's handleMessage, after the sequences of the frame phase. Stopped records and cancelled
 * timers are marked first and erased later, because a loop further up the stack may still hold
 * pointers or indices to them.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace fv {

Scheduler& Scheduler::get() {
    static Scheduler s;
    return s;
}

RoutineRecord* Scheduler::Start(Component* owner, std::string name, Routine routine) {
    auto h = routine.release();
    if (!h) return nullptr;
    auto rec = std::make_unique<RoutineRecord>();
    rec->owner = owner;
    rec->name = std::move(name);
    rec->top = h;
    rec->current = h;
    // Linked before the first resume, so the coroutine can reach its record from its first step
    // on. The record lives on the heap, so this pointer still holds when records_ grows.
    h.promise().record = rec.get();
    RoutineRecord* r = rec.get();
    records_.push_back(std::move(rec));
    resume(r);  // the first step runs inside the start call
    return r;
}

// Runs one step, up to the next suspension. While depth_ is above zero, stop and stopAll leave the
// records in place, so r is still valid when the coroutine returns here.
void Scheduler::resume(RoutineRecord* r) {
    if (r->killed || r->running) return;
    r->running = true;
    r->kind = WaitKind::None;
    ++depth_;
    r->current.resume();
    --depth_;
    r->running = false;
    // A sequence stopped during its own step was only flagged by kill; now that it is suspended,
    // its frame can be destroyed.
    if (r->top.done() || r->killed) kill(r);
}

void Scheduler::kill(RoutineRecord* r) {
    r->killed = true;
    if (r->running) return;  // ends at its next wait
    if (r->top) {
        r->top.destroy();
        r->top = {};
    }
}

void Scheduler::stopAll(Component* owner) {
    for (auto& r : records_)
        if (r->owner == owner && !r->killed) kill(r.get());
    if (depth_ == 0) sweep();
}

void Scheduler::stop(Component* owner, const std::string& name) {
    for (auto& r : records_)
        if (r->owner == owner && r->name == name && !r->killed) kill(r.get());
    if (depth_ == 0) sweep();
}

bool Scheduler::isRunning(Component* owner, const std::string& name) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const auto& r) { return r->owner == owner && r->name == name && !r->killed; });
}

int Scheduler::countRunning(Component* owner) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [&](const auto& r) { return r->owner == owner && !r->killed; }));
}

void Scheduler::Invoke(Component* owner, std::string name, double delay, double period) {
    if (delay > 0) {
        timers_.push_back({owner, std::move(name), Time::time() + delay, period});
        return;
    }
    // Registered before the immediate call, so that call may cancel the rest.
    if (period > 0) timers_.push_back({owner, name, Time::time() + period, period});
    owner->handleMessage(name, {});
}

void Scheduler::CancelInvoke(Component* owner, const std::string& name) {
    for (auto& t : timers_)
        if (t.owner == owner && (name.empty() || t.name == name)) t.dead = true;
}

bool Scheduler::IsInvoking(Component* owner, const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.dead && t.owner == owner && (name.empty() || t.name == name);
    });
}

bool Scheduler::isDue(const RoutineRecord& r) const {
    switch (r.kind) {
        case WaitKind::NextFrame:
            return Time::frameCount() > r.waitFrame;
        case WaitKind::GameTime:
            // The frame test makes even a zero wait last until a later frame. A wait of 0.5 begun
            // at 1.0 ends once time reaches 1.5, less the epsilon.
            return Time::frameCount() > r.waitFrame &&
                   Time::time() - r.waitStart + Time::kTimeEpsilon >= r.waitSeconds;
        case WaitKind::RealTime:
            return Time::frameCount() > r.waitFrame &&
                   Time::unscaledTime() - r.waitStart + Time::kTimeEpsilon >= r.waitSeconds;
        case WaitKind::Until:
            return Time::frameCount() > r.waitFrame && (!r.pred || r.pred());
        case WaitKind::FixedStep:
            return Time::fixedStepCount() > r.waitFixedStep;
        case WaitKind::EndOfFrame:
            return true;
        // resumeDue fills its unused arguments with None, so a record without a wait passes its
        // filter and must be refused here.
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::resumeDue(WaitKind a, WaitKind b, WaitKind c, WaitKind d) {
    // Gathered first and resumed second, since a step may start sequences and grow records_. Those
    // new ones are not in this list and wait for a later pass.
    std::vector<std::pair<RoutineRecord*, uint64_t>> due;
    for (auto& r : records_) {
        if (r->killed || r->running) continue;
        if ((r->kind == a || r->kind == b || r->kind == c || r->kind == d) && isDue(*r))
            due.emplace_back(r.get(), r->generation);
    }
    for (auto [r, gen] : due) {
        // A sequence stopped or re-armed by an earlier one in this pass is skipped.
        if (r->killed || r->generation != gen) continue;
        if (r->owner && !r->owner->canRunSequences()) continue;
        resume(r);
    }
    sweep();
}

void Scheduler::resumeFixedStep() {
    resumeDue(WaitKind::FixedStep);
}

void Scheduler::resumeFramePhase() {
    resumeDue(WaitKind::NextFrame, WaitKind::GameTime, WaitKind::RealTime, WaitKind::Until);
    // Delayed and repeating calls due by now, in due order (ties in the order
    // they were asked for). A handler may add, cancel or destroy others.
    std::vector<std::pair<double, size_t>> due;
    for (size_t i = 0; i < timers_.size(); ++i)
        if (!timers_[i].dead && Time::time() + Time::kTimeEpsilon >= timers_[i].due)
            due.emplace_back(timers_[i].due, i);
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [when, i] : due) {
        if (timers_[i].dead) continue;
        // Copied because the handler may add a timer and so move the storage. The entry is updated
        // before the call, from its old due time: due 1.0 with period 0.1 becomes 1.1 even when
        // the clock reads 1.35, so a late timer catches up by one call per frame.
        Timer t = timers_[i];
        if (t.period > 0)
            timers_[i].due += t.period;
        else
            timers_[i].dead = true;
        t.owner->handleMessage(t.name, {});
    }
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

void Scheduler::resumeEndOfFrame() {
    resumeDue(WaitKind::EndOfFrame);
}

void Scheduler::sweep() {
    std::erase_if(records_, [](const auto& r) { return r->killed && !r->running && !r->top; });
}

void Scheduler::clear() {
    for (auto& r : records_) {
        r->running = false;
        kill(r.get());
    }
    records_.clear();
    timers_.clear();
}

}  // namespace fv
