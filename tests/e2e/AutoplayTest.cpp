#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "TestGame.h"
#include "autoplay/Autoplay.h"
#include "platform/host/Ads.h"
#include "platform/render/Texture.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PlayerPrefs.h"
#include "state/GameData.h"
#include "state/PrefKeys.h"

namespace fv {

using WholeDrink = TestGame;

static std::vector<std::string> names(const Autoplay& p) {
    std::vector<std::string> out;
    for (auto& s : p.scenes()) out.push_back(s.name);
    return out;
}

TEST_F(WholeDrink, FirstLaunchWalksTheRoadOfOneDrinkAndComesHome) {
    Autoplay player(driver, {2, 1, {}, {}});
    ASSERT_TRUE(player.Run());
    EXPECT_EQ(player.drinksFinished(), 2);
    std::vector<std::string> road = {"Launch", "Splash", "HomeScene",
                                     // a look into the album, empty on a first launch
                                     "Album", "HomeScene",
                                     // the first try leaves through the home confirmation
                                     "CupDecoration", "HomeScene",
                                     // every container is empty: make slush, then pour
                                     "CupDecoration", "SelectFlavor", "MakeIce", "CutFruit", "MixSlush",
                                     "SelectFlavor", "SlushDecoration", "DrinkSlush", "HomeScene"};
    auto seen = names(player);
    ASSERT_GE(seen.size(), road.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + static_cast<long>(road.size())), road);
    // At the end, one more look into the album, which now holds the drinks.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"HomeScene", "Album", "HomeScene"}));
    // Home came on the splash's timeline: 3 s, the bar and its 3 s wait, the load.
    EXPECT_NEAR(player.scenes()[2].at, 3.0 + 41 * (2.0 / 60) + 3.0, 0.15);
    // The drink ended: the record is fresh again, the promotion was asked for on later arrivals.
    EXPECT_EQ(GameData::selectedFlavor, -1);
    EXPECT_FALSE(GameData::bFillFlavor);
    EXPECT_GE(Ads::count("promotion interstitial"), 2);
    EXPECT_GE(Ads::count("interstitial"), 1) << "the home confirmation's yes";
}

// The player's own moves at home and in the confirmations follow the seed as
// well as the scene players' do: the legs from the first home arrival to the
// second CupDecoration are the shell's alone, and differ between seeds; one
// seed gives one timeline.
TEST_F(WholeDrink, SeedsVaryTheShellMovesAndEachComesHome) {
    const auto timeline = [&](unsigned seed) {
        Relaunch();
        Autoplay player(driver, {1, seed, {}});
        EXPECT_TRUE(player.Run()) << "seed " << seed;
        std::vector<double> legs;
        for (size_t i = 3; i < 6 && i < player.scenes().size(); ++i)
            legs.push_back(player.scenes()[i].at - player.scenes()[2].at);
        return legs;
    };
    std::set<std::vector<double>> seen;
    for (unsigned seed = 1; seed <= 6; ++seed) seen.insert(timeline(seed));
    EXPECT_GE(seen.size(), 5u) << "the shell's legs hardly change with the seed";
    EXPECT_EQ(timeline(4), timeline(4)) << "a seed repeats its run";
}

// A scene that has no player ends the run as it opens, naming the scene,
// instead of waiting out the player's two minutes for a scene change.
TEST_F(WholeDrink, ASceneWithoutAPlayerEndsTheRunAtOnceNamingIt) {
    Autoplay::Options o{1, 1, {}};
    o.findPlayer = [](const std::string& scene) {
        return scene == "MakeIce" ? ScenePlayer() : FindScenePlayer(scene);
    };
    Autoplay player(driver, o);
    EXPECT_FALSE(player.Run());
    ASSERT_FALSE(player.scenes().empty());
    EXPECT_EQ(player.scenes().back().name, "MakeIce");
    EXPECT_LT(now() - player.scenes().back().at, 5.0) << "the run went on after MakeIce opened";
    const auto& log = Log::lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Autoplay: no player for \"MakeIce\""), log.end());
}

TEST_F(WholeDrink, EveryPlaySceneHasAPlayer) {
    for (const char* s : {"CupDecoration", "SelectFlavor", "MakeIce", "CutFruit", "MixSlush",
                          "SlushDecoration", "DrinkSlush", "Album"})
        EXPECT_TRUE(FindScenePlayer(s)) << s;
    EXPECT_FALSE(FindScenePlayer("NoSuchScene"));
}

TEST_F(WholeDrink, TwoDrinksFromAFirstLaunchLeaveTwoContainersWithWhatWasNotPoured) {
    Autoplay player(driver, {2, 3, {}});
    ASSERT_TRUE(player.Run());
    std::array<int, 10> levels{};
    GameData::Decode(PlayerPrefs::getString(PrefKeys::Data2), levels);
    int nonEmpty = 0, taken = 0;
    for (int a : levels) {
        if (a == 0) continue;
        ++nonEmpty;
        EXPECT_LT(a, 99);
        taken += 99 - a;
    }
    EXPECT_EQ(nonEmpty, 2) << PlayerPrefs::getString(PrefKeys::Data2);
    // Two cups of 224 layers, one amount per seven layers; the second cup came from two visits.
    EXPECT_GE(taken, 63);
    EXPECT_LE(taken, 64);
}

// The real binary, as a parent or CI would run it.
class Binary : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/frostivo-e2e-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    int run(const std::string& args, const std::string& env = "") {
        std::string cmd = env + " " + std::string(FV_FROSTIVO_BIN) + " --headless --data-dir " +
                          dir.string() + "/data " + args + " > " + dir.string() + "/out.txt 2>&1";
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    nlohmann::json readJson(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str());
    }
    std::filesystem::path dir;
};

TEST_F(Binary, AutoplayReportsEveryDrinkHomeAndASecondLaunchCountsTwo) {
    ASSERT_EQ(run("--autoplay --drinks 1 --report " + dir.string() + "/r.json"), 0);
    auto report = readJson(dir / "r.json");
    EXPECT_EQ(report["result"], "ok");
    ASSERT_FALSE(report["scenes"].empty());
    EXPECT_EQ(report["scenes"].back()["name"], "HomeScene");
    EXPECT_TRUE(report["log"].is_array());
    EXPECT_EQ(readJson(dir / "data/prefs.json")[PrefKeys::AppStartedNumber], 1);

    ASSERT_EQ(run("--seconds 5"), 0);
    EXPECT_EQ(readJson(dir / "data/prefs.json")[PrefKeys::AppStartedNumber], 2);
}

TEST_F(Binary, ScreenshotsGiveATourOfEverySceneInArrivalOrder) {
    // The GL driver is unloaded at exit, so a sanitizer build cannot tell its
    // allocations from ours; leak checking stays on for everything that does not draw.
    ASSERT_EQ(run("--autoplay --size 270x480 --screenshots " + dir.string() + "/shots",
                  "ASAN_OPTIONS=detect_leaks=0"),
              0);
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(dir / "shots"))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    // The game's own pictures come beside the tour: the decorated cup and the
    // saved drink of the first drink.
    EXPECT_EQ(std::count(files.begin(), files.end(), "drink1-FinishedCupSprite.png"), 1);
    EXPECT_EQ(std::count(files.begin(), files.end(), "drink1-Saved.png"), 1);
    std::erase_if(files, [](const std::string& f) { return f.rfind("drink", 0) == 0; });
    // The album, on this first launch empty at first, then with the drink's picture, one open.
    auto ending = [&](const std::string& tail) {
        return std::count_if(files.begin(), files.end(), [&](const std::string& f) {
            return f.size() == tail.size() + 3 && f[2] == '-' && f.substr(3) == tail;
        });
    };
    EXPECT_EQ(ending("Album.png"), 2);
    EXPECT_EQ(ending("Album-empty.png"), 1);
    EXPECT_EQ(ending("Album-picture.png"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "drink1-SlushImage.png"))
        << "the cup's slush picture";
    ASSERT_GE(files.size(), 12u);
    EXPECT_EQ(files[0], "01-Splash.png");
    EXPECT_EQ(files[1], "02-HomeScene.png");
    EXPECT_EQ(files.back().substr(files.back().size() - 13), "HomeScene.png");
    std::shared_ptr<Texture2D> tex;
    std::string err;
    ASSERT_TRUE(LoadPngFile((dir / "shots" / files[1]).string(), tex, err)) << err;
    EXPECT_EQ(tex->width, 270);
    EXPECT_EQ(tex->height, 480);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < tex->rgba.size(); i += 4 * 97)
        colours.insert(tex->rgba[i] | tex->rgba[i + 1] << 8 | tex->rgba[i + 2] << 16);
    EXPECT_GT(colours.size(), 50u) << "a drawn scene, not a flat fill";
}

TEST_F(Binary, EveryDrinkLeavesItsPictureInTheGalleryAndTheSameBytesInTheAppsAlbum) {
    std::string gallery = dir.string() + "/G";
    ASSERT_EQ(run("--autoplay --drinks 2 --size 270x480 --gallery " + gallery + " --report " + dir.string() +
                  "/r.json"),
              0);
    std::vector<std::filesystem::path> saved;
    for (auto& e : std::filesystem::directory_iterator(gallery + "/Frostivo")) saved.push_back(e.path());
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved.size(), 2u);
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    auto report = readJson(dir / "r.json");
    for (auto& p : saved) {
        SCOPED_TRACE(p.string());
        std::string name = p.filename().string();
        EXPECT_EQ(name.substr(0, 5), "Slush");
        EXPECT_EQ(name.size(), 5 + 14 + 4u);
        EXPECT_EQ(bytes(p), bytes(dir / "data/Frostivo" / name));
        std::shared_ptr<Texture2D> thumb;
        std::string thumbErr;
        ASSERT_TRUE(LoadPngFile((dir / "data/Frostivo/.thumbnails" / name).string(), thumb, thumbErr))
            << "the album's thumbnail, written with the picture: " << thumbErr;
        EXPECT_EQ(thumb->width, 1080 / 4);
        EXPECT_EQ(thumb->height, 1920 / 4);
        std::shared_ptr<Texture2D> tex;
        std::string err;
        ASSERT_TRUE(LoadPngFile(p.string(), tex, err)) << err;
        // The capture camera's whole view, 1920 rows tall even from a small window.
        EXPECT_EQ(tex->width, 1080) << "the drink's picture is the capture camera's whole view";
        EXPECT_EQ(tex->height, 1920);
        EXPECT_EQ(std::count(report["pictures"].begin(), report["pictures"].end(), p.string()), 1);
    }
    EXPECT_LT(saved[0].filename(), saved[1].filename()) << "the second drink's picture is named later";
}

TEST_F(Binary, BadArgumentsAreRefused) {
    EXPECT_EQ(run("--drinks"), 2);
}

// Each mistake is named in one line and ends the program with status 2 before
// anything runs.
TEST_F(Binary, CommandLineMistakesGiveAMessageAndStatusTwo) {
    { std::ofstream(dir / "file.txt") << "x"; }
    const std::string d = dir.string();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--screenshots " + d + "/file.txt/shots", "--screenshots: cannot make the folder"},
        {"--autoplay --report " + d + "/no/such/folder/r.json", "--report: the folder"},
        {"--autoplay --report " + d, "--report: " + d + " is a folder"},
        {"--data-dir ''", "--data-dir needs a folder name"},
        {"--seconds nan", "--seconds takes a number of seconds"},
        {"--seconds inf", "--seconds takes a number of seconds"},
        {"--seconds 1e9", "--seconds takes a number of seconds"},
        {"--seconds -1", "--seconds takes a number of seconds"},
        {"--drinks 0", "--drinks takes a whole number"},
        {"--drinks 3x", "--drinks takes a whole number"},
        {"--seed -1", "--seed takes a whole number"},
        {"--size 0x480", "--size width takes a whole number"},
        {"--report " + d + "/r.json", "--report needs --autoplay"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        EXPECT_EQ(run(args), 2);
        std::ifstream in(dir / "out.txt");
        std::string out((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(out.find("frostivo: " + message), std::string::npos) << out;
    }
    EXPECT_FALSE(std::filesystem::exists("prefs.json")) << "nothing is written into the current folder";
}

TEST_F(Binary, AReportThatCannotBeWrittenFailsTheRun) {
    // A link at the report's name is never written through.
    { std::ofstream(dir / "elsewhere.json") << "keep"; }
    std::filesystem::create_symlink(dir / "elsewhere.json", dir / "r.json");
    // A failure at run time (1), not a mistake on the command line (2).
    EXPECT_EQ(run("--autoplay --report " + dir.string() + "/r.json"), 1);
    std::ifstream in(dir / "elsewhere.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep");
}

TEST_F(Binary, ABrokenHomeSceneEndsTheProgramWithTheErrorAndAFailingStatus) {
    std::filesystem::copy(FV_ASSET_DIR, dir / "assets", std::filesystem::copy_options::recursive);
    { std::ofstream(dir / "assets/scenes/HomeScene.json", std::ios::trunc) << "{\"objects\": [}"; }
    EXPECT_EQ(run("--seconds 20", "FROSTIVO_ASSETS=" + dir.string() + "/assets"), 1);
    std::ifstream in(dir / "out.txt");
    std::string out((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(out.find("frostivo: scene \"HomeScene\" could not be loaded: scenes/HomeScene.json"),
              std::string::npos)
        << out;
}

TEST_F(Binary, ASecondCopyOnTheSameDataFolderSaysSoAndEnds) {
    std::string error;
    ASSERT_TRUE(lockDataFolder((dir / "data").string(), error)) << error;  // the first copy
    EXPECT_EQ(run("--seconds 1"), 1);
    std::ifstream in(dir / "out.txt");
    std::string out((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(out.find("another copy of the game is already using the data folder"), std::string::npos)
        << out;
    EXPECT_FALSE(std::filesystem::exists(dir / "data/prefs.json")) << "the second copy saved nothing";
    unlockDataFolder();
    EXPECT_EQ(run("--seconds 1"), 0);
}

}  // namespace fv
