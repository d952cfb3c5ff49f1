/*
 * Runs nested timed sequences on one shared RoutineRecord, whose current names the coroutine to
 * resume next. Awaiting a Routine starts the child at once; awaiting a WaitAwaiter fills the
 * record with what to wait for and suspends. When a child ends, control passes back to its caller.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace fv {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A child that ended after suspending resumes its caller directly. The outermost sequence, or
    // a child still inside its caller's await_suspend, has no parent and returns to whoever
    // resumed it.
    if (p.parent && p.record) {
        p.record->current = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::write("A timed sequence failed with an exception and was stopped");
    if (record) record->killed = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle caller) {
    auto& cp = h_.promise();
    cp.record = caller.promise().record;
    cp.parent = {};  // not yet: a child that ends inside this call returns here directly
    if (cp.record) cp.record->current = h_;
    h_.resume();
    // Stopped during the sub-sequence's first step: the caller ends here too
    // (the frame loop destroys the whole chain once it has suspended).
    if (cp.record && cp.record->killed) return true;
    // The child ended without waiting: false lets the caller carry on without suspending.
    if (h_.done()) {
        if (cp.record) cp.record->current = caller;
        return false;
    }
    cp.parent = caller;
    return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineRecord* r = h.promise().record;
    if (!r) return;
    r->current = h;
    r->kind = kind;
    r->waitSeconds = seconds;
    // The start is read from the clock that the wait is measured on, so timeScale does not stretch
    // a RealTime wait.
    r->waitStart = kind == WaitKind::RealTime ? Time::unscaledTime() : Time::time();
    r->waitFrame = Time::frameCount();
    r->waitFixedStep = Time::fixedStepCount();
    r->pred = std::move(pred);
    ++r->generation;
}

WaitAwaiter Wait(double s) {
    return {WaitKind::GameTime, s, {}};
}
WaitAwaiter WaitRealtime(double s) {
    return {WaitKind::RealTime, s, {}};
}
WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
WaitAwaiter FixedStep() {
    return {WaitKind::FixedStep, 0, {}};
}
WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred)};
}

}  // namespace fv
