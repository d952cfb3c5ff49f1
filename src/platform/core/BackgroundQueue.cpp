/*
 * Runs posted jobs one at a time on a worker thread and hands their completions to the thread that
 * calls deliver(). Work passes from queue_ to done_ under m_, but jobs and completions run with it
 * unlocked, so either may post more.
 */
#include "platform/core/BackgroundQueue.h"

namespace fv {

// worker_ is declared last, so the mutex, queues and flags exist before run() uses them.
BackgroundQueue::BackgroundQueue() : worker_([this] { run(); }) {}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

BackgroundQueue::Cancel BackgroundQueue::post(Job job) {
    Cancel cancel = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard<std::mutex> lock(m_);
        queue_.push_back({std::move(job), cancel});
    }
    wake_.notify_one();
    return cancel;
}

void BackgroundQueue::run() {
    std::unique_lock<std::mutex> lock(m_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Task task = std::move(queue_.front());
        queue_.pop_front();
        if (task.cancel->load()) {
            // A cancelled job may be the last one, and waitIdle() must still be woken.
            if (queue_.empty()) idle_.notify_all();
            continue;
        }
        // Marks the time when the queue may be empty but a job still runs, so waitIdle() does not
        // return early.
        busy_ = true;
        lock.unlock();
        Completion c = task.job();
        lock.lock();
        busy_ = false;
        if (c) done_.push_back({std::move(c), task.cancel});
        if (queue_.empty()) idle_.notify_all();
    }
}

int BackgroundQueue::deliver() {
    std::vector<Done> ready;
    {
        std::lock_guard<std::mutex> lock(m_);
        ready.swap(done_);
    }
    int ran = 0;
    for (Done& d : ready) {
        // Checked again because the owner, or an earlier completion in this batch, may cancel
        // after the job has run.
        if (d.cancel->load()) continue;
        d.completion();
        ++ran;
    }
    return ran;
}

void BackgroundQueue::waitIdle() {
    std::unique_lock<std::mutex> lock(m_);
    idle_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

size_t BackgroundQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_);
    // Counts undelivered completions too, so it can be above zero right after waitIdle().
    return queue_.size() + (busy_ ? 1 : 0) + done_.size();
}

}  // namespace fv
