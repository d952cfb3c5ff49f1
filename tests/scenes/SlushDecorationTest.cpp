/*
 * Builds the SlushDecoration scene directly first, so that a loader error is reported with its
 * text, then starts the game on it and prints the log.
 */
#include "TestGame.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"

namespace fv {

class SlushDecoration : public TestGame {};

TEST_F(SlushDecoration, SceneLoads) {
    std::string error;
    auto roots = SceneLoader::BuildScene("SlushDecoration", error);
    ASSERT_TRUE(error.empty()) << error;
    StartAt("SlushDecoration");
    ASSERT_TRUE(WaitForScene("SlushDecoration", 5)) << World::Get().sceneName();
    for (auto& l : Log::Lines()) std::cout << l << "\n";
}

}  // namespace fv
