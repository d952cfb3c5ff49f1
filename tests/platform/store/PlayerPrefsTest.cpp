#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace fv {
namespace {

namespace fs = std::filesystem;
using Crash = PlayerPrefs::CrashPoint;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "frostivo-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        logOutput_ = Log::OutputEnabled();
        Log::SetOutputEnabled(false);
        Log::Clear();
    }
    void TearDown() override {
        PlayerPrefs::SetCrashPointForTesting(Crash::None);
        PlayerPrefs::Close();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        Log::SetOutputEnabled(logOutput_);
    }

    fs::path dir_;
    bool logOutput_ = true;
};

TEST_F(PlayerPrefsTest, IntsAndTextsSurviveCloseAndOpen) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"SoundOn", 1}, {"Zero", 0}, {"Negative", -7}, {"Lowest", INT_MIN}, {"Highest", INT_MAX}};
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Data2", "99;0;0;0;0;0;0;0;0;0;"},      {"Empty", ""},
        {"Escapes", "say \"hi\" \\ /\n\ttab\r"}, {"Snow", "Schnee \xE2\x9D\x84 \xE9\x9B\xAA"},
        {"Zero byte", std::string("a\0b", 3)},
    };
    PlayerPrefs::Open(dir_.string());
    for (const auto& [key, value] : ints) PlayerPrefs::SetInt(key, value);
    for (const auto& [key, value] : texts) PlayerPrefs::SetString(key, value);
    PlayerPrefs::Close();

    PlayerPrefs::Open(dir_.string());
    for (const auto& [key, value] : ints) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        EXPECT_EQ(PlayerPrefs::GetInt(key, 12345), value);
        EXPECT_EQ(PlayerPrefs::GetString(key, "fallback"), "fallback");  // holds an int, not a text
    }
    for (const auto& [key, value] : texts) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        EXPECT_EQ(PlayerPrefs::GetString(key, "fallback"), value);
        EXPECT_EQ(PlayerPrefs::GetInt(key, 12345), 12345);  // holds a text, not an int
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("Missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Missing"), "");
    EXPECT_FALSE(Log::Contains("Preferences"));
}

TEST_F(PlayerPrefsTest, DeletionsAreSaved) {
    PlayerPrefs::Open(dir_.string());
    PlayerPrefs::SetInt("Keep", 1);
    PlayerPrefs::SetString("Drop", "x");
    PlayerPrefs::SetInt("AlsoKeep", 2);
    PlayerPrefs::DeleteKey("Drop");
    PlayerPrefs::Close();

    PlayerPrefs::Open(dir_.string());
    EXPECT_FALSE(PlayerPrefs::HasKey("Drop"));
    EXPECT_EQ(PlayerPrefs::GetInt("Keep"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AlsoKeep"), 2);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Keep"));
    PlayerPrefs::Close();

    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir_ / "prefs.json").value()), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, SetIsVisibleAtOnceButReachesDiskOnlyOnSaveOrClose) {
    const fs::path nested = dir_ / "save" / "games";
    const fs::path file = nested / "prefs.json";
    PlayerPrefs::Open(nested.string());
    EXPECT_TRUE(fs::is_directory(nested));

    PlayerPrefs::SetInt("SoundOn", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn"), 1);
    EXPECT_FALSE(fs::exists(file));

    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file).value()), nlohmann::json({{"SoundOn", 1}}));

    PlayerPrefs::SetInt("SoundOn", 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 9), 0);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file).value()), nlohmann::json({{"SoundOn", 1}}));

    PlayerPrefs::Close();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file).value()), nlohmann::json({{"SoundOn", 0}}));
    EXPECT_FALSE(fs::exists(nested / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, EntriesTheGameCannotReadAreKeptByteForByte) {
    struct Row {
        std::string key;
        std::string json;
        std::optional<int> asInt;  // set when the game can read it as an int
    };
    const std::vector<Row> rows = {
        {"Volume", "0.50", {}},
        {"Scale", "1E5", {}},
        {"Flag", "true", {}},
        {"Nothing", "null", {}},
        {"List", "[1, \"x\", {\"y\": [ ]}]", {}},
        {"Nested", "{\n    \"k\": {\"deep\": -0.0e-1}\n  }", {}},
        {"Past32Bits", "4294967296", {}},
        {"Below32Bits", "-2147483649", {}},
        {"Huge", "123456789012345678901234567890", {}},
        {"Highest", "2147483647", INT_MAX},
        {"Lowest", "-2147483648", INT_MIN},
    };
    std::string content = "{";
    for (const Row& row : rows) content += "\"" + row.key + "\": " + row.json + ",\n  ";
    content += "\"Name\": \"Pip\"}";
    WriteFile(dir_ / "prefs.json", content);

    PlayerPrefs::Open(dir_.string());
    EXPECT_FALSE(Log::Contains("could not read"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(PlayerPrefs::HasKey(row.key), row.asInt.has_value());
        EXPECT_EQ(PlayerPrefs::GetInt(row.key, 7), row.asInt.value_or(7));
        EXPECT_EQ(PlayerPrefs::GetString(row.key, "d"), "d");
    }
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Pip");
    PlayerPrefs::SetInt("SoundOn", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    const std::string saved = ReadFile(dir_ / "prefs.json").value();
    std::size_t previous = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const std::size_t at = saved.find("\"" + row.key + "\": " + row.json);
        ASSERT_NE(at, std::string::npos) << saved;
        EXPECT_GE(at, previous);  // file order kept
        previous = at;
    }
    EXPECT_LT(previous, saved.find("\"SoundOn\": 1"));  // new keys go last
}

TEST_F(PlayerPrefsTest, DamagedFileGivesDefaultsAndIsKeptAsDamagedOnNextSave) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not-json", "not json"},
        {"array", "[1,2]"},
        {"truncated", "{\"a\": 1"},
        {"empty", ""},
        {"binary", std::string("\x00\xFF\x13\x80{\x01", 6)},
        {"utf16", std::string("\xFF\xFE{\0}\0", 6)},
        {"bad-utf8-text", "{\"a\": \"\xC3\x28\"}"},
        {"trailing-data", "{\"a\": 1} {}"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const fs::path dir = dir_ / name;
        const fs::path file = dir / "prefs.json";
        const fs::path damaged = dir / "prefs.json.damaged";
        fs::create_directories(dir);
        WriteFile(file, bytes);
        Log::Clear();

        PlayerPrefs::Open(dir.string());
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
        EXPECT_TRUE(Log::Contains("Preferences: could not read " + file.string() + ": "));
        EXPECT_TRUE(Log::Contains("; using defaults"));

        PlayerPrefs::Close();  // nothing changed: the damaged file is left alone
        EXPECT_EQ(ReadFile(file), bytes);
        EXPECT_FALSE(fs::exists(damaged));

        PlayerPrefs::Open(dir.string());
        PlayerPrefs::SetInt("SoundOn", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(ReadFile(damaged), bytes);
        EXPECT_TRUE(Log::Contains(damaged.string()));
        PlayerPrefs::Close();

        Log::Clear();
        PlayerPrefs::Open(dir.string());
        EXPECT_EQ(PlayerPrefs::GetInt("SoundOn"), 1);
        EXPECT_FALSE(Log::Contains("could not read"));
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, EveryDamagedCopyIsKept) {
    const std::vector<std::string> damagedFiles = {"first damage", "[2]", "{\"third\""};
    for (const std::string& bytes : damagedFiles) {
        WriteFile(dir_ / "prefs.json", bytes);
        PlayerPrefs::Open(dir_.string());
        PlayerPrefs::SetInt("SoundOn", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.damaged"), damagedFiles[0]);
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.damaged.2"), damagedFiles[1]);
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.damaged.3"), damagedFiles[2]);
}

TEST_F(PlayerPrefsTest, SaveNeverWritesThroughALinkAtThePrefsFile) {
    const fs::path outside = dir_ / "outside.json";
    WriteFile(outside, "{\"SoundOn\": 1}");
    fs::create_directories(dir_ / "data");
    fs::create_symlink(outside, dir_ / "data" / "prefs.json");
    PlayerPrefs::Open((dir_ / "data").string());
    PlayerPrefs::SetInt("SoundOn", 0);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Log::Contains("Preferences: could not save"));
    EXPECT_EQ(ReadFile(outside), "{\"SoundOn\": 1}");
}

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAsideNotOverwritten) {
    // A folder where the file should be cannot be read, even by root.
    fs::create_directories(dir_ / "prefs.json");
    WriteFile(dir_ / "prefs.json" / "inside", "x");

    PlayerPrefs::Open(dir_.string());
    EXPECT_TRUE(Log::Contains("could not read"));
    PlayerPrefs::SetInt("SoundOn", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    EXPECT_EQ(ReadFile(dir_ / "prefs.json.damaged" / "inside"), "x");
    EXPECT_TRUE(fs::is_regular_file(dir_ / "prefs.json"));
}

TEST_F(PlayerPrefsTest, CrashBeforeRenameKeepsOldContent) {
    for (const Crash point : {Crash::MidTempWrite, Crash::AfterTempWrite}) {
        SCOPED_TRACE(static_cast<int>(point));
        const fs::path dir = dir_ / std::to_string(static_cast<int>(point));
        PlayerPrefs::Open(dir.string());
        PlayerPrefs::SetInt("Level", 1);
        PlayerPrefs::SetString("Data2", "old");
        ASSERT_TRUE(PlayerPrefs::Save());

        PlayerPrefs::SetInt("Level", 2);
        PlayerPrefs::SetString("Data2", "new");
        PlayerPrefs::SetCrashPointForTesting(point);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp"));
        PlayerPrefs::Close();  // the "dead" process writes nothing more

        Log::Clear();
        PlayerPrefs::Open(dir.string());  // the restart ignores the left-over temp file
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("Data2"), "old");
        EXPECT_FALSE(Log::Contains("could not read"));

        PlayerPrefs::SetInt("Level", 3);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir.string());
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
        PlayerPrefs::Close();
    }
}

// A child process saves a large store over and over and is killed at a random
// moment; what the next start finds must be one whole generation. Every other
// round waits for the temp file to appear first, so those kills land while a
// save is writing, syncing or renaming.
TEST_F(PlayerPrefsTest, KilledWhileSavingLeavesOldOrNewContent) {
    constexpr int kKeys = 200;
    constexpr int kRounds = 10;
    const fs::path temp = dir_ / "prefs.json.tmp";
    const auto level = [](int i) { return "Level" + std::to_string(i); };
    const auto note = [](int i) { return "Note" + std::to_string(i); };
    const auto noteFor = [](int generation) {
        std::string text;
        while (text.size() < 200) text += std::to_string(generation) + ";";
        return text;
    };
    const auto writeGeneration = [&](int generation) {
        const std::string text = noteFor(generation);
        for (int i = 0; i < kKeys; ++i) {
            PlayerPrefs::SetInt(level(i), generation);
            PlayerPrefs::SetString(note(i), text);
        }
    };

    PlayerPrefs::Open(dir_.string());
    writeGeneration(0);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> anyMoment(0, 10000);
    std::uniform_int_distribution<int> duringSave(0, 800);
    int lastGeneration = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::error_code ignored;
        fs::remove(temp, ignored);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            PlayerPrefs::Open(dir_.string());
            int generation = PlayerPrefs::GetInt(level(0)) + 1;
            (void)!::write(ready[1], "r", 1);
            for (int n = 0; n < 100000; ++n) {
                writeGeneration(generation++);
                PlayerPrefs::Save();
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        if (round % 2 == 1) {
            for (int poll = 0; poll < 20000 && !fs::exists(temp); ++poll) ::usleep(10);
            ::usleep(static_cast<useconds_t>(duringSave(random)));
        } else {
            ::usleep(static_cast<useconds_t>(anyMoment(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        Log::Clear();
        PlayerPrefs::Open(dir_.string());
        EXPECT_FALSE(Log::Contains("could not read"));
        const int generation = PlayerPrefs::GetInt(level(0), -1);
        EXPECT_GE(generation, lastGeneration);
        int mismatches = 0;
        for (int i = 0; i < kKeys; ++i) {
            if (PlayerPrefs::GetInt(level(i), -1) != generation) ++mismatches;
            if (PlayerPrefs::GetString(note(i)) != noteFor(generation)) ++mismatches;
        }
        EXPECT_EQ(mismatches, 0) << "generation " << generation;
        lastGeneration = generation;
        PlayerPrefs::Close();
    }
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.damaged"));
}

TEST_F(PlayerPrefsTest, FailedSaveReportsFalseLogsAndKeepsValues) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> breakIt;
        std::function<void(const fs::path&)> repair;
    };
    const std::vector<Case> cases = {
        {"folder-removed", [](const fs::path& d) { fs::remove_all(d); },
         [](const fs::path& d) { fs::create_directories(d); }},
        {"temp-path-is-a-folder",
         [](const fs::path& d) { fs::create_directories(d / "prefs.json.tmp" / "x"); },
         [](const fs::path& d) { fs::remove_all(d / "prefs.json.tmp"); }},
        {"file-path-is-a-folder", [](const fs::path& d) { fs::create_directories(d / "prefs.json" / "x"); },
         [](const fs::path& d) { fs::remove_all(d / "prefs.json"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / c.name;
        PlayerPrefs::Open(dir.string());
        PlayerPrefs::SetInt("Level", 4);
        c.breakIt(dir);
        Log::Clear();

        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(Log::Contains("Preferences: could not save " + (dir / "prefs.json").string()));
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);

        c.repair(dir);
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir.string());
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, SaveBeforeOpenReportsFalse) {
    PlayerPrefs::SetInt("Level", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Log::Contains("Preferences: could not save"));
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
    PlayerPrefs::Open(dir_.string());
    PlayerPrefs::SetString("Name",
                           "a\xFF"
                           "b");
    EXPECT_EQ(PlayerPrefs::GetString("Name"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_TRUE(Log::Contains("not UTF-8"));
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_.string());
    EXPECT_EQ(PlayerPrefs::GetString("Name"),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace fv
