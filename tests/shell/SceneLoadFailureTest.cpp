#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestGame.h"
#include "autoplay/Autoplay.h"
#include "autoplay/pages/AreYouSure.h"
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
    // From a scene that plays, the curtain goes down for the broken
    // select-flavour scene; the child stays where it was.
    void TryToEnterSelectFlavor() {
        StartAt("CupDecoration");
        driver.runFor(1.5);
        Log::clear();
        LevelTransition::Instance->HideSceneAndLoadNext("SelectFlavor");
        driver.runFor(4.0);
        EXPECT_EQ(World::get().sceneName(), "CupDecoration");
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
        TryToEnterSelectFlavor();
        EXPECT_TRUE(Log::Contains("Can't load scene: ")) << "the failure is logged";
        EXPECT_TRUE(Log::Contains(named));
        EXPECT_FALSE(CurtainShown()) << "the curtain opened again";
        EXPECT_FALSE(BlockClicks::Instance->IsBlocking());
        // The child goes on: home and yes, through the pointer.
        ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
        driver.runFor(1.0);
        ASSERT_TRUE(AreYouSure::Answer(driver, true));
        EXPECT_TRUE(WaitForScene("HomeScene", 6));
    }
}

// Text is UTF-8 when a strict JSON writer takes it without complaint.
static bool isUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// Stray bytes in a scene or a prefab: the loader's error quotes them, and the
// log line, the autoplay report and the message at exit carry a replacement
// character instead, so the report is written and nothing raw reaches the terminal.
TEST_F(BrokenScene, StrayBytesInASceneOrPrefabAreLoggedAsTextAndTheReportIsStillWritten) {
    struct Case {
        std::string file;  // under assets/
        std::string find, replace;
    };
    const std::vector<Case> cases = {
        {"scenes/SelectFlavor.json", "\"name\": \"Canvas\"", "\"name\": \"Canv\xff\xfe as\""},
        {"scenes/SelectFlavor.json", "\"name\": \"Canvas\"", "\"name\": \"Canvas\"\x80\x80"},
        {"scenes/SelectFlavor.json", "\"name\": \"Canvas\"", "\"name\": \"Canvas\xe2\x82\""},
        {"prefabs/FlavorContainer.json", "\"name\"", "\"na\xc0\xafme\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " with " + std::to_string(c.replace.size()) + " bytes");
        BootOnAssetCopy([&](const fs::path& assets) {
            std::ifstream in(assets / c.file);
            std::stringstream text;
            text << in.rdbuf();
            std::string s = text.str();
            size_t at = s.find(c.find);
            ASSERT_NE(at, std::string::npos);
            s.replace(at, c.find.size(), c.replace);
            std::ofstream(assets / c.file, std::ios::trunc) << s;
        });
        TryToEnterSelectFlavor();
        ASSERT_TRUE(Log::Contains("Can't load scene: ")) << "the failure is logged";
        EXPECT_TRUE(Log::Contains("\xEF\xBF\xBD")) << "the stray bytes are shown as a replacement character";
        for (const std::string& line : Log::lines()) EXPECT_TRUE(isUtf8(line)) << line;
        Autoplay player(driver, {});
        std::string report;
        ASSERT_NO_THROW(report = player.ReportJson(false));
        nlohmann::json parsed = nlohmann::json::parse(report);
        EXPECT_EQ(parsed["log"].size(), Log::lines().size());
    }
    // The same bytes in the first scenes end the run with a message that is text.
    BootOnAssetCopy([](const fs::path& assets) {
        std::ofstream(assets / "scenes" / "HomeScene.json", std::ios::trunc) << "{\"objects\": [\xff]}";
    });
    EXPECT_TRUE(driver.runUntil([] { return !Engine::running(); }, 15));
    EXPECT_NE(Device::quitError().find("HomeScene"), std::string::npos);
    EXPECT_TRUE(isUtf8(Device::quitError())) << Device::quitError();
}

TEST_F(BrokenScene, ABrokenHomeSceneAtStartUpEndsTheRunWithTheError) {
    BootWithDamaged("HomeScene", "{ not json");
    EXPECT_TRUE(driver.runUntil([] { return !Engine::running(); }, 15));
    EXPECT_NE(Device::quitError().find("HomeScene"), std::string::npos) << Device::quitError();
    EXPECT_TRUE(Log::Contains("Can't load scene: scenes/HomeScene.json"));
}

TEST_F(BrokenScene, ABrokenFirstSceneEndsTheRunWithTheError) {
    BootWithDamaged("Launch", "[]");
    driver.step();
    EXPECT_FALSE(Engine::running());
    EXPECT_NE(Device::quitError().find("Launch"), std::string::npos) << Device::quitError();
}

}  // namespace fv
