/*
 * Posts jobs to a queue with a worker thread and checks where and when their two halves run: the
 * job on the worker, the completion it returns on the owner's thread inside deliver. Atomic flags
 * hold the worker at a known point where a test needs jobs to be still waiting. The last test is
 * separate and reads picture sizes from PNG bytes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/BackgroundQueue.h"
#include "platform/render/PngInfo.h"
#include "platform/render/Texture.h"

namespace fv {

TEST(BackgroundQueue, JobsRunOffTheCallersThreadAndCompleteOnItInOrder) {
    BackgroundQueue q;
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> done;
    std::vector<bool> offThread;
    for (int i = 0; i < 5; ++i)
        q.post([&, i]() -> BackgroundQueue::Completion {
            // The worker writes this list without a lock; the test reads it after waitIdle, when
            // no job is running.
            offThread.push_back(std::this_thread::get_id() != caller);
            return [&, i] {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                done.push_back(i);
            };
        });
    q.waitIdle();
    EXPECT_TRUE(done.empty()) << "nothing completes until the owner asks";
    // The result is the number of completions that ran.
    EXPECT_EQ(q.deliver(), 5);
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(offThread, std::vector<bool>(5, true));
    EXPECT_EQ(q.pending(), 0u);
}

TEST(BackgroundQueue, ACancelledJobNeitherRunsNorCompletes) {
    BackgroundQueue q;
    std::atomic<bool> release{false};
    int ran = 0, completed = 0;
    // The first job holds the worker, so the second is still queued when cancelled.
    q.post([&]() -> BackgroundQueue::Completion {
        while (!release) std::this_thread::yield();
        return [&] { ++completed; };
    });
    BackgroundQueue::Cancel second = q.post([&]() -> BackgroundQueue::Completion {
        ++ran;
        return [&] { ++completed; };
    });
    // The flag is set while the first job still spins, so the worker finds it before it reaches
    // the second job.
    second->store(true);
    release = true;
    q.waitIdle();
    q.deliver();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(completed, 1);
}

TEST(BackgroundQueue, AQueueGoingAwayDropsWhatWaits) {
    // The first job holds the worker until the queue is on its way out, so
    // the others are still waiting when it goes, however the threads are
    // scheduled; the 50 ms after the signal cover the few steps from there
    // to the queue's own stop.
    std::atomic<bool> started{false}, leaving{false}, firstRan{false};
    // These live outside the block because the jobs refer to them and the queue's destructor still
    // waits for the running one.
    std::atomic<int> othersRan{0};
    {
        BackgroundQueue q;
        q.post([&]() -> BackgroundQueue::Completion {
            started = true;
            while (!leaving) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            firstRan = true;
            // An empty completion leaves nothing for the owner to run.
            return {};
        });
        while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 0; i < 20; ++i)
            q.post([&]() -> BackgroundQueue::Completion {
                ++othersRan;
                return {};
            });
        leaving = true;
    }
    EXPECT_TRUE(firstRan) << "the running job is waited for";
    EXPECT_EQ(othersRan, 0) << "what waited was dropped";
}

TEST(PngInfo, TheHeaderTellsAPngAndItsSize) {
    Texture2D t(7, 3);
    std::vector<uint8_t> png = EncodePng(t);
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(png, w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 3);
    std::vector<uint8_t> head(png.begin(), png.begin() + static_cast<long>(kPngHeadBytes));
    EXPECT_TRUE(PngSize(head, w, h)) << "the first bytes are enough";
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    // The padding makes it longer than the 24 bytes that reach the end of a PNG's height, so the
    // content has to be what rules it out.
    text.resize(40, ' ');
    EXPECT_FALSE(PngSize(text, w, h));
    // The height takes bytes 20 to 23, so 20 bytes end just before it.
    head.resize(20);
    EXPECT_FALSE(PngSize(head, w, h)) << "cut short";
    std::vector<uint8_t> zero(png.begin(), png.begin() + static_cast<long>(kPngHeadBytes));
    // Bytes 16 to 19 hold the width.
    zero[16] = zero[17] = zero[18] = zero[19] = 0;
    EXPECT_FALSE(PngSize(zero, w, h)) << "no picture is 0 pixels wide";
}

}  // namespace fv
