#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fv {

// Work that would stall a frame (decoding a picture file) runs here, on one
// worker thread, in the order posted; what it produced is handed back on the
// main thread by deliver(), which the owner calls once a frame.
//
// A job runs on the worker and returns the completion to run on the main
// thread (or nothing). A job must only touch what it owns or what is safe
// from two threads: the engine's file helpers and plain pixel buffers are;
// scene objects are not, so those belong in the completion.
class BackgroundQueue {
public:
    using Completion = std::function<void()>;
    using Job = std::function<Completion()>;
    // Shared with the owner: set it to drop a job that has not run yet (and
    // its completion, if it already ran).
    using Cancel = std::shared_ptr<std::atomic<bool>>;

    BackgroundQueue();
    ~BackgroundQueue();  // drops what has not started, waits for the running job
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    Cancel post(Job job);
    // Runs the completions of finished jobs; returns how many ran.
    int deliver();
    // Blocks until every posted job has run (for tests and scripted runs,
    // which step a simulated clock far faster than the worker works).
    void waitIdle();
    size_t pending() const;

private:
    struct Task {
        Job job;
        Cancel cancel;
    };
    struct Done {
        Completion completion;
        Cancel cancel;
    };
    void run();
    mutable std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<Task> queue_;
    std::vector<Done> done_;
    bool stop_ = false, busy_ = false;
    std::thread worker_;
};

}  // namespace fv
