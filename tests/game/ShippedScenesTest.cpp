#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/data/SceneLoader.h"

namespace fv {

using ShippedScenes = TestGame;

TEST_F(ShippedScenes, EveryShippedSceneLoads) {
    for (const char* s : {"Launch", "Splash", "HomeScene", "TransitionScene", "CupDecoration", "SelectFlavor",
                          "MakeIce", "CutFruit", "MixSlush", "SlushDecoration", "DrinkSlush"}) {
        std::string err;
        auto roots = SceneLoader::buildScene(s, err);
        EXPECT_EQ(err, "") << s;
        EXPECT_FALSE(roots.empty()) << s;
    }
}

}  // namespace fv
