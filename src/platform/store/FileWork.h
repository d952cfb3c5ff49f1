#pragma once
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace fv {

// Work on files (encoding, writing, syncing) done off the main thread so a
// frame never waits for the disk. Pieces of file work run one at a time, in
// no particular order; their results are picked up on the main thread.

namespace file_work {
// Runs `fn` on a thread of its own, after any piece already running.
std::future<void> start(std::function<void()> fn);
}  // namespace file_work

// Blocks until every piece of file work started so far has finished. The
// headless driver calls it after each frame, so that a simulated run (which
// outruns the clock) sees a file written in the frame after it was asked for.
void waitForFileWork();

// One piece of file work with a result of type T.
template <class T>
class FileTask {
public:
    FileTask() = default;
    explicit FileTask(std::function<T()> fn) {
        auto state = std::make_shared<State>();
        // Finished before the piece counts itself out: waitForFileWork()
        // returning means ready() holds. Also when fn throws: take() then
        // gives the exception, and nothing polls ready() for good.
        done_ = file_work::start([fn = std::move(fn), state] {
            struct Finish {
                State& s;
                ~Finish() { s.finished.store(true, std::memory_order_release); }
            } finish{*state};
            state->result = fn();
        });
        state_ = std::move(state);
    }
    // Started and its result not yet taken.
    bool pending() const { return done_.valid(); }
    // Finished (or failed), its result ready to take.
    bool ready() const { return pending() && state_->finished.load(std::memory_order_acquire); }
    void wait() const {
        if (pending()) done_.wait();
    }
    // Waits if needed; the task is then no longer pending. Throws what the
    // work threw.
    T take() {
        done_.get();
        return std::move(state_->result);
    }

private:
    struct State {
        T result{};
        std::atomic<bool> finished{false};
    };
    std::future<void> done_;  // its destructor waits for the work: a task never outlives its files
    std::shared_ptr<State> state_;
};

}  // namespace fv
