#include "platform/store/FileWork.h"

#include <condition_variable>
#include <mutex>

namespace fv {
namespace {

struct Pieces {
    std::mutex oneAtATime;
    std::mutex countLock;
    std::condition_variable finished;
    int running = 0;
};

Pieces& pieces() {
    static Pieces* p = new Pieces;  // never destroyed: a piece may still finish while statics go
    return *p;
}

}  // namespace

std::future<void> file_work::start(std::function<void()> fn) {
    Pieces& p = pieces();
    {
        std::lock_guard<std::mutex> lock(p.countLock);
        ++p.running;
    }
    return std::async(std::launch::async, [&p, fn = std::move(fn)] {
        // Counted out however the piece ends, so nothing waits for it forever.
        struct Done {
            Pieces& p;
            ~Done() {
                std::lock_guard<std::mutex> lock(p.countLock);
                --p.running;
                p.finished.notify_all();
            }
        } done{p};
        std::lock_guard<std::mutex> one(p.oneAtATime);
        fn();
    });
}

void waitForFileWork() {
    Pieces& p = pieces();
    std::unique_lock<std::mutex> lock(p.countLock);
    p.finished.wait(lock, [&] { return p.running == 0; });
}

}  // namespace fv
