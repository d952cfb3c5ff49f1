#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/app/HeapReturn.h"

namespace fv {

namespace {

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FV_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FV_OWN_ALLOCATOR 1
#endif

}  // namespace

// Pictures freed between small blocks that stay (what a scene change leaves)
// give their pages back, even after a very large block was freed first (which
// would otherwise make the library keep such pictures in its own heap).
TEST(HeapReturn, LargeBlocksFreedBetweenSmallOnesGiveTheirMemoryBack) {
#if defined(FV_OWN_ALLOCATOR) || !defined(__linux__)
    GTEST_SKIP() << "the sanitizer's allocator (or another system's) keeps its own rules";
#endif
    ReturnLargeBlocksToTheSystem();
    constexpr size_t kHuge = 16u << 20, kPicture = 256u << 10;
    void* volatile huge = std::malloc(kHuge);  // volatile: not optimised away
    std::memset(huge, 1, kHuge);
    std::free(huge);
    const long before = residentKb();
    std::vector<void*> pictures, small;
    for (int i = 0; i < 40; ++i) {
        pictures.push_back(std::malloc(kPicture));
        std::memset(pictures.back(), 1, kPicture);
        small.push_back(std::malloc(64));
    }
    const long full = residentKb();
    ASSERT_GT(full - before, 8000) << "the pictures take about 10 MB";
    for (void* p : pictures) std::free(p);
    EXPECT_LT(residentKb() - before, (full - before) / 4);
    for (void* p : small) std::free(p);
}

}  // namespace fv
