#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace fv {

class Component;
struct RoutineRecord;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, FixedStep, Until };

// A timed sequence: a C++20 coroutine owned by a component. It runs up to its
// first wait inside the call that starts it, and the frame loop resumes it.
// A Routine may also be co_awaited by another one, which then waits for it.
class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> parent;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        auto h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a sub-sequence: it starts now and the caller resumes when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Seconds of game time (frozen while timeScale is 0).
WaitAwaiter Wait(double seconds);
// Seconds of real time, unaffected by timeScale.
WaitAwaiter WaitRealtime(double seconds);
WaitAwaiter NextFrame();
// End of the current frame, after drawing (also in frames that draw nothing).
WaitAwaiter EndOfFrame();
// Right after the next physics step.
WaitAwaiter FixedStep();
WaitAwaiter WaitUntil(std::function<bool()> pred);

}  // namespace fv
