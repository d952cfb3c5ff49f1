#include <fstream>

#include "TestGame.h"
#include "platform/host/Device.h"
#include "shell/BlockClicks.h"
#include "shell/LevelTransition.h"

namespace fv {

namespace fs = std::filesystem;

// Boots on a copy of the assets in which one scene file is damaged.
class BrokenScene : public TestGame {
protected:
    void BootWithDamaged(const std::string& scene, const std::string& text) {
        BootOnAssetCopy([&](const fs::path& assets) {
            std::ofstream(assets / "scenes" / (scene + ".json"), std::ios::trunc) << text;
        });
    }
};

// A broken scene reached in the middle of the game: the error is logged with
// the file, the curtain opens on the scene the child was in, and it still plays.
TEST_F(BrokenScene, AFailedLoadLogsTheErrorAndOpensTheCurtainOnTheCurrentScene) {
    const std::vector<std::pair<std::string, std::string>> damage = {
        {"{\"objects\": [", "scenes/SelectFlavor.json"},
        {R"({"objects": [{"name": "Main Camera", "components": [{"type": "NoSuchType"}]}]})",
         "unknown component type \"NoSuchType\""},
        {R"({"objects": [{"name": "Canvas", "rect": {"sise": [1, 1]}}]})", "scenes/SelectFlavor.json"},
    };
    for (const auto& [text, named] : damage) {
        SCOPED_TRACE(text);
        BootWithDamaged("SelectFlavor", text);
        StartAt("CupDecoration");
        driver.runFor(1.5);
        Log::Clear();
        LevelTransition::Instance->HideSceneAndLoadNext("SelectFlavor");
        driver.runFor(4.0);
        EXPECT_EQ(World::get().sceneName(), "CupDecoration");
        EXPECT_TRUE(Log::Contains("Can't load scene: ")) << "the failure is logged";
        EXPECT_TRUE(Log::Contains(named));
        EXPECT_FALSE(CurtainShown()) << "the curtain opened again";
        EXPECT_FALSE(BlockClicks::Instance->IsBlocking());
        // The child goes on: home and yes, through the pointer.
        ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonHome"));
        driver.runFor(1.0);
        ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/ButtonYes"));
        EXPECT_TRUE(WaitForScene("HomeScene", 6));
    }
}

TEST_F(BrokenScene, ABrokenHomeSceneAtStartUpEndsTheRunWithTheError) {
    BootWithDamaged("HomeScene", "{ not json");
    EXPECT_TRUE(driver.runUntil([] { return !Engine::running(); }, 15));
    EXPECT_NE(Device::quitError().find("HomeScene"), std::string::npos) << Device::quitError();
    EXPECT_TRUE(Log::Contains("Can't load scene: scenes/HomeScene.json"));
}

TEST_F(BrokenScene, ABrokenFirstSceneEndsTheRunWithTheError) {
    BootWithDamaged("Launch", "[]");
    driver.Step();
    EXPECT_FALSE(Engine::running());
    EXPECT_NE(Device::quitError().find("Launch"), std::string::npos) << Device::quitError();
}

}  // namespace fv
