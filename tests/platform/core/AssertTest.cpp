// The contract check itself, switched on here whatever the build; this file
// includes nothing else of the engine, so its inline code is not affected.
#define FV_ASSERTS 1
#include <gtest/gtest.h>

#include "platform/core/Assert.h"

namespace fv {

TEST(EngineContracts, ABrokenContractEndsTheProgramNamingWhatMustHoldAndWhere) {
    int children = 2;
    FV_ASSERT(children == 2, "two children");
    EXPECT_DEATH(FV_ASSERT(children > 5, "more than five children"),
                 "AssertTest.cpp:[0-9]+: engine contract broken: more than five children \\(children > 5\\)");
}

}  // namespace fv
