/*
 * Checks a process-wide store of ints and texts that lives in memory and is written to prefs.json
 * in the folder passed to open. The tests mostly set values, save or close, open again, and then
 * compare both the getters and the bytes on disk. A save goes through prefs.json.tmp and a rename,
 * and a file that could not be read is moved to a .damaged name before a new one takes its place.
 * Failures show up as a false result from save and as log messages, so the fixture clears the log
 * and closes the store around each test.
 */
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

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace fv {
namespace {

namespace fs = std::filesystem;
using Crash = PlayerPrefs::CrashPoint;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Messages are still recorded while output is off, so tests can look for them without printing
    // expected warnings. Clearing drops what an earlier test logged, which would otherwise upset
    // the Contains checks.
    void SetUp() override {
        logOutput_ = Log::outputEnabled();
        Log::setOutputEnabled(false);
        Log::clear();
    }
    void TearDown() override {
        // The crash point outlives a test, and close may itself save, so it is disarmed before
        // closing.
        PlayerPrefs::setCrashPointForTesting(Crash::None);
        PlayerPrefs::close();
        Log::setOutputEnabled(logOutput_);
    }

    TempFolder folder_{"frostivo-prefs"};
    // Members are initialised in the order they are declared, so folder_ has to stay above dir_.
    const fs::path dir_ = folder_.path();
    // Holds the output switch as SetUp found it, so that TearDown can put it back.
    bool logOutput_ = true;
};

TEST_F(PlayerPrefsTest, IntsAndTextsSurviveCloseAndOpen) {
    // Zero equals the built-in default of getInt, so this key is told apart from a missing one by
    // hasKey and by passing another default.
    const std::vector<std::pair<std::string, int>> ints = {
        {"SoundOn", 1}, {"Zero", 0}, {"Negative", -7}, {"Lowest", INT_MIN}, {"Highest", INT_MAX}};
    // The last text is built with its length of 3, because a plain literal would end at the zero
    // byte and store just "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Data2", "99;0;0;0;0;0;0;0;0;0;"},      {"Empty", ""},
        {"Escapes", "say \"hi\" \\ /\n\ttab\r"}, {"Snow", "Schnee \xE2\x9D\x84 \xE9\x9B\xAA"},
        {"Zero byte", std::string("a\0b", 3)},
    };
    PlayerPrefs::open(dir_.string());
    for (const auto& [key, value] : ints) PlayerPrefs::setInt(key, value);
    for (const auto& [key, value] : texts) PlayerPrefs::setString(key, value);
    PlayerPrefs::close();

    PlayerPrefs::open(dir_.string());
    for (const auto& [key, value] : ints) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(PlayerPrefs::hasKey(key));
        // 12345 is not among the stored values, so getting it back can mean nothing but the
        // default.
        EXPECT_EQ(PlayerPrefs::getInt(key, 12345), value);
        EXPECT_EQ(PlayerPrefs::getString(key, "fallback"), "fallback");  // holds an int, not a text
    }
    for (const auto& [key, value] : texts) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(PlayerPrefs::hasKey(key));
        EXPECT_EQ(PlayerPrefs::getString(key, "fallback"), value);
        EXPECT_EQ(PlayerPrefs::getInt(key, 12345), 12345);  // holds a text, not an int
    }
    EXPECT_FALSE(PlayerPrefs::hasKey("Missing"));
    EXPECT_EQ(PlayerPrefs::getInt("Missing"), 0);
    EXPECT_EQ(PlayerPrefs::getString("Missing"), "");
    EXPECT_FALSE(Log::Contains("Preferences"));
}

TEST_F(PlayerPrefsTest, DeletionsAreSaved) {
    PlayerPrefs::open(dir_.string());
    PlayerPrefs::setInt("Keep", 1);
    PlayerPrefs::setString("Drop", "x");
    PlayerPrefs::setInt("AlsoKeep", 2);
    PlayerPrefs::deleteKey("Drop");
    PlayerPrefs::close();

    PlayerPrefs::open(dir_.string());
    EXPECT_FALSE(PlayerPrefs::hasKey("Drop"));
    EXPECT_EQ(PlayerPrefs::getInt("Keep"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("AlsoKeep"), 2);
    PlayerPrefs::deleteAll();
    EXPECT_FALSE(PlayerPrefs::hasKey("Keep"));
    PlayerPrefs::close();

    // An emptied store is still written out, as an empty object, or the deleted keys would come
    // back on the next open. Comparing parsed JSON leaves the whitespace open.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir_ / "prefs.json").value()), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, SetIsVisibleAtOnceButReachesDiskOnlyOnSaveOrClose) {
    // Neither folder of this path exists yet, so open has to create the whole chain.
    const fs::path nested = dir_ / "save" / "games";
    const fs::path file = nested / "prefs.json";
    PlayerPrefs::open(nested.string());
    EXPECT_TRUE(fs::is_directory(nested));

    PlayerPrefs::setInt("SoundOn", 1);
    EXPECT_EQ(PlayerPrefs::getInt("SoundOn"), 1);
    EXPECT_FALSE(fs::exists(file));

    ASSERT_TRUE(PlayerPrefs::save());
    // nlohmann::json turns a nested brace pair of a string and a value into an object, here
    // {"SoundOn": 1}, and not into an array.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file).value()), nlohmann::json({{"SoundOn", 1}}));

    PlayerPrefs::setInt("SoundOn", 0);
    EXPECT_EQ(PlayerPrefs::getInt("SoundOn", 9), 0);
    // Memory already says 0 while the file still says 1, until close writes the change.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file).value()), nlohmann::json({{"SoundOn", 1}}));

    PlayerPrefs::close();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file).value()), nlohmann::json({{"SoundOn", 0}}));
    EXPECT_FALSE(fs::exists(nested / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, EntriesTheGameCannotReadAreKeptByteForByte) {
    struct Row {
        std::string key;
        std::string json;
        std::optional<int> asInt;  // set when the game can read it as an int
    };
    // Parsing and printing again would alter several of these, for example 0.50 to 0.5, so the raw
    // text has to be carried along. The number rows sit around the int range: 4294967296 would
    // become 0 if cut to 32 bits, -2147483649 is one below INT_MIN, and the last two just fit.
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
    // Each row brings its own trailing comma, so the Name entry added after the loop is what
    // closes the object validly.
    for (const Row& row : rows) content += "\"" + row.key + "\": " + row.json + ",\n  ";
    content += "\"Name\": \"Pip\"}";
    WriteFile(dir_ / "prefs.json", content);

    PlayerPrefs::open(dir_.string());
    EXPECT_FALSE(Log::Contains("could not read"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // An entry that is neither an int nor a text is hidden from callers, as if the key were
        // missing, although it stays in the file.
        EXPECT_EQ(PlayerPrefs::hasKey(row.key), row.asInt.has_value());
        EXPECT_EQ(PlayerPrefs::getInt(row.key, 7), row.asInt.value_or(7));
        EXPECT_EQ(PlayerPrefs::getString(row.key, "d"), "d");
    }
    EXPECT_EQ(PlayerPrefs::getString("Name"), "Pip");
    PlayerPrefs::setInt("SoundOn", 1);
    ASSERT_TRUE(PlayerPrefs::save());

    const std::string saved = ReadFile(dir_ / "prefs.json").value();
    std::size_t previous = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Searching for the exact text, one space after the colon included, catches any
        // reformatting of the value that a comparison of parsed JSON would miss.
        const std::size_t at = saved.find("\"" + row.key + "\": " + row.json);
        ASSERT_NE(at, std::string::npos) << saved;
        EXPECT_GE(at, previous);  // file order kept
        previous = at;
    }
    EXPECT_LT(previous, saved.find("\"SoundOn\": 1"));  // new keys go last
}

TEST_F(PlayerPrefsTest, DamagedFileGivesDefaultsAndIsKeptAsDamagedOnNextSave) {
    // The binary and utf16 rows give their length because they contain zero bytes. In
    // bad-utf8-text the byte C3 opens a two-byte sequence, but 28 cannot continue it. The
    // truncated and trailing-data rows start with a readable "a": 1, which must not leak out of a
    // file that is damaged as a whole.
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
        Log::clear();

        PlayerPrefs::open(dir.string());
        EXPECT_FALSE(PlayerPrefs::hasKey("a"));
        EXPECT_EQ(PlayerPrefs::getInt("a", 5), 5);
        EXPECT_TRUE(Log::Contains("Preferences: could not read " + file.string() + ": "));
        EXPECT_TRUE(Log::Contains("; using defaults"));

        PlayerPrefs::close();  // nothing changed: the damaged file is left alone
        EXPECT_EQ(ReadFile(file), bytes);
        EXPECT_FALSE(fs::exists(damaged));

        PlayerPrefs::open(dir.string());
        PlayerPrefs::setInt("SoundOn", 1);
        ASSERT_TRUE(PlayerPrefs::save());
        EXPECT_EQ(ReadFile(damaged), bytes);
        EXPECT_TRUE(Log::Contains(damaged.string()));
        PlayerPrefs::close();

        // Without this the message from the earlier opens would still be in the log and the check
        // below would fail.
        Log::clear();
        PlayerPrefs::open(dir.string());
        EXPECT_EQ(PlayerPrefs::getInt("SoundOn"), 1);
        EXPECT_FALSE(Log::Contains("could not read"));
        PlayerPrefs::close();
    }
}

TEST_F(PlayerPrefsTest, EveryDamagedCopyIsKept) {
    const std::vector<std::string> damagedFiles = {"first damage", "[2]", "{\"third\""};
    for (const std::string& bytes : damagedFiles) {
        WriteFile(dir_ / "prefs.json", bytes);
        PlayerPrefs::open(dir_.string());
        PlayerPrefs::setInt("SoundOn", 1);
        ASSERT_TRUE(PlayerPrefs::save());
        PlayerPrefs::close();
    }
    // The first copy has no number and the next ones count from 2, so a later damaged file does
    // not replace an earlier copy.
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.damaged"), damagedFiles[0]);
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.damaged.2"), damagedFiles[1]);
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.damaged.3"), damagedFiles[2]);
}

TEST_F(PlayerPrefsTest, SaveNeverWritesThroughALinkAtThePrefsFile) {
    const fs::path outside = dir_ / "outside.json";
    WriteFile(outside, "{\"SoundOn\": 1}");
    fs::create_directories(dir_ / "data");
    fs::create_symlink(outside, dir_ / "data" / "prefs.json");
    PlayerPrefs::open((dir_ / "data").string());
    PlayerPrefs::setInt("SoundOn", 0);
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_TRUE(Log::Contains("Preferences: could not save"));
    // Memory holds 0 by now, so a 1 behind the link proves that the save did not reach it.
    EXPECT_EQ(ReadFile(outside), "{\"SoundOn\": 1}");
}

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAsideNotOverwritten) {
    // A folder where the file should be cannot be read, even by root.
    fs::create_directories(dir_ / "prefs.json");
    // The inner file lets the test see that the folder was moved aside with its contents, not
    // deleted or emptied.
    WriteFile(dir_ / "prefs.json" / "inside", "x");

    PlayerPrefs::open(dir_.string());
    EXPECT_TRUE(Log::Contains("could not read"));
    PlayerPrefs::setInt("SoundOn", 1);
    ASSERT_TRUE(PlayerPrefs::save());

    EXPECT_EQ(ReadFile(dir_ / "prefs.json.damaged" / "inside"), "x");
    EXPECT_TRUE(fs::is_regular_file(dir_ / "prefs.json"));
}

TEST_F(PlayerPrefsTest, CrashBeforeRenameKeepsOldContent) {
    for (const Crash point : {Crash::MidTempWrite, Crash::AfterTempWrite}) {
        SCOPED_TRACE(static_cast<int>(point));
        // Each crash point gets a folder of its own, so the second round does not start from the
        // file that the first one left.
        const fs::path dir = dir_ / std::to_string(static_cast<int>(point));
        PlayerPrefs::open(dir.string());
        PlayerPrefs::setInt("Level", 1);
        PlayerPrefs::setString("Data2", "old");
        ASSERT_TRUE(PlayerPrefs::save());

        PlayerPrefs::setInt("Level", 2);
        PlayerPrefs::setString("Data2", "new");
        // Armed after the first save, so that there is a complete old file for the interrupted
        // save to leave alone.
        PlayerPrefs::setCrashPointForTesting(point);
        EXPECT_FALSE(PlayerPrefs::save());
        EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp"));
        PlayerPrefs::close();  // the "dead" process writes nothing more

        Log::clear();
        PlayerPrefs::open(dir.string());  // the restart ignores the left-over temp file
        EXPECT_EQ(PlayerPrefs::getInt("Level"), 1);
        EXPECT_EQ(PlayerPrefs::getString("Data2"), "old");
        EXPECT_FALSE(Log::Contains("could not read"));

        // Opening again ends the simulated death: this save must work although the crash point was
        // not reset, and it must also clear away the left-over temp file.
        PlayerPrefs::setInt("Level", 3);
        ASSERT_TRUE(PlayerPrefs::save());
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        PlayerPrefs::close();
        PlayerPrefs::open(dir.string());
        EXPECT_EQ(PlayerPrefs::getInt("Level"), 3);
        PlayerPrefs::close();
    }
}

// A child process saves a large store over and over and is killed at a random
// moment; what the next start finds must be one whole generation. Every other
// round waits for the temp file to appear first, so those kills land while a
// save is writing, syncing or renaming.
TEST_F(PlayerPrefsTest, KilledWhileSavingLeavesOldOrNewContent) {
    // With 200 texts of at least 200 bytes the file exceeds 40000 bytes, which gives a kill some
    // time to land inside a save.
    constexpr int kKeys = 200;
    constexpr int kRounds = 10;
    const fs::path temp = dir_ / "prefs.json.tmp";
    const auto level = [](int i) { return "Level" + std::to_string(i); };
    const auto note = [](int i) { return "Note" + std::to_string(i); };
    // Repeats the generation number until the text has at least 200 characters: 7 gives "7;" a
    // hundred times, 12 gives "12;" 67 times, which makes 201. Any part of the text therefore
    // shows which generation it came from.
    const auto noteFor = [](int generation) {
        std::string text;
        while (text.size() < 200) text += std::to_string(generation) + ";";
        return text;
    };
    // Every key of a generation carries the same number, so a file mixed from two saves shows up
    // as a mismatch.
    const auto writeGeneration = [&](int generation) {
        const std::string text = noteFor(generation);
        for (int i = 0; i < kKeys; ++i) {
            PlayerPrefs::setInt(level(i), generation);
            PlayerPrefs::setString(note(i), text);
        }
    };

    // A complete generation 0 is on disk before the first fork, so even a child killed before its
    // first save leaves something whole to find.
    PlayerPrefs::open(dir_.string());
    writeGeneration(0);
    ASSERT_TRUE(PlayerPrefs::save());
    PlayerPrefs::close();

    // The fixed seed repeats the same delays in every run, though the scheduling of the two
    // processes still varies.
    std::mt19937 random(20240611);
    // Both ranges are in microseconds: up to 10 ms at any moment, or up to 0.8 ms once the temp
    // file has been seen.
    std::uniform_int_distribution<int> anyMoment(0, 10000);
    std::uniform_int_distribution<int> duringSave(0, 800);
    int lastGeneration = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::error_code ignored;
        // A kill in the previous round can leave the temp file behind, and the polling below would
        // take it for a save in progress. The error_code form keeps a failed removal from
        // throwing.
        fs::remove(temp, ignored);
        // The child sends one byte through this pipe once it has opened the store, so the delay
        // does not run out while it is still starting up.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return from this block. It leaves through _exit, which skips
        // destructors, because the copied fixture would otherwise delete the folder that the
        // parent is still using.
        if (child == 0) {
            ::close(ready[0]);
            PlayerPrefs::open(dir_.string());
            // Continuing from what is on disk makes the numbers rise across rounds, which the
            // parent relies on when it compares with lastGeneration.
            int generation = PlayerPrefs::getInt(level(0)) + 1;
            (void)!::write(ready[1], "r", 1);
            // The bound ends the child on its own if the kill does not arrive.
            for (int n = 0; n < 100000; ++n) {
                writeGeneration(generation++);
                PlayerPrefs::save();
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // and the test fails instead of waiting forever.
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // The polling gives up after 20000 tries, so saves too quick to be seen cannot hang the
        // round.
        if (round % 2 == 1) {
            for (int poll = 0; poll < 20000 && !fs::exists(temp); ++poll) ::usleep(10);
            ::usleep(static_cast<useconds_t>(duringSave(random)));
        } else {
            ::usleep(static_cast<useconds_t>(anyMoment(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure that it is gone before the parent opens the same
        // folder.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        Log::clear();
        PlayerPrefs::open(dir_.string());
        EXPECT_FALSE(Log::Contains("could not read"));
        const int generation = PlayerPrefs::getInt(level(0), -1);
        // Equal is allowed, since the child may be killed before its first save has replaced the
        // file. A smaller number would mean that a finished save was lost.
        EXPECT_GE(generation, lastGeneration);
        // Mismatches are counted so that a mixed file gives one failure and not up to 400.
        int mismatches = 0;
        for (int i = 0; i < kKeys; ++i) {
            if (PlayerPrefs::getInt(level(i), -1) != generation) ++mismatches;
            if (PlayerPrefs::getString(note(i)) != noteFor(generation)) ++mismatches;
        }
        EXPECT_EQ(mismatches, 0) << "generation " << generation;
        lastGeneration = generation;
        PlayerPrefs::close();
    }
    // The child's saves would have moved an unreadable file to this name, so its absence covers
    // the openings inside the children too.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.damaged"));
}

TEST_F(PlayerPrefsTest, FailedSaveReportsFalseLogsAndKeepsValues) {
    // breakIt runs after open, so the store meets the obstacle while saving, not while reading.
    // repair undoes it so that the same store can try again.
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> breakIt;
        std::function<void(const fs::path&)> repair;
    };
    // The inner x keeps the blocking folders from being empty, so a simple remove cannot clear the
    // way. A folder at prefs.json fails the save here, unlike in
    // UnreadableFileIsMovedAsideNotOverwritten, because it appears after open and was not found
    // unreadable there.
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
        PlayerPrefs::open(dir.string());
        PlayerPrefs::setInt("Level", 4);
        c.breakIt(dir);
        Log::clear();

        EXPECT_FALSE(PlayerPrefs::save());
        EXPECT_TRUE(Log::Contains("Preferences: could not save " + (dir / "prefs.json").string()));
        EXPECT_EQ(PlayerPrefs::getInt("Level"), 4);

        c.repair(dir);
        // Nothing is set between the two saves, so the failed one must leave the change pending.
        // If it counted as saved, the value would be missing after the reopen.
        EXPECT_TRUE(PlayerPrefs::save());
        PlayerPrefs::close();
        PlayerPrefs::open(dir.string());
        EXPECT_EQ(PlayerPrefs::getInt("Level"), 4);
        PlayerPrefs::close();
    }
}

TEST_F(PlayerPrefsTest, SaveBeforeOpenReportsFalse) {
    PlayerPrefs::setInt("Level", 1);
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_TRUE(Log::Contains("Preferences: could not save"));
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
    PlayerPrefs::open(dir_.string());
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    PlayerPrefs::setString("Name",
                           "a\xFF"
                           "b");
    // EF BF BD is U+FFFD in UTF-8, so the one bad byte becomes three. The text is replaced when it
    // is set, so memory already agrees with what a reopen will read.
    EXPECT_EQ(PlayerPrefs::getString("Name"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_TRUE(Log::Contains("not UTF-8"));
    PlayerPrefs::close();
    PlayerPrefs::open(dir_.string());
    EXPECT_EQ(PlayerPrefs::getString("Name"),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace fv
