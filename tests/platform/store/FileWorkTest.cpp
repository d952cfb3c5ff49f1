#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/store/FileWork.h"

namespace fv {

// A piece of file work is ready once it has ended, however it ended: one that
// throws is ready too, and taking its result gives the exception, so a caller
// polling ready() is never left waiting for good.
TEST(FileWork, APieceIsReadyOnceItEndsAndAFailedOneGivesItsException) {
    FileTask<int> fine([] { return 7; });
    FileTask<int> failing([]() -> int { throw std::runtime_error("the disk went away"); });
    EXPECT_TRUE(fine.pending());
    waitForFileWork();
    ASSERT_TRUE(fine.ready());
    EXPECT_EQ(fine.take(), 7);
    EXPECT_FALSE(fine.pending()) << "taken";
    ASSERT_TRUE(failing.ready()) << "a piece that threw is ready all the same";
    EXPECT_THROW(failing.take(), std::runtime_error);
    EXPECT_FALSE(failing.pending());
}

}  // namespace fv
