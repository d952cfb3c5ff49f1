/*
 * Checks that a file write either puts the complete new content in place or leaves the old content
 * as it was. The bytes go to a file named like the target with .tmp added, which is then renamed
 * over the target. A link at the target makes the write fail, while a link at the temp name is
 * removed first. Failures are reported by a false result and a text that the fixture keeps in
 * error_.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "platform/store/SafeFile.h"

namespace fv {
namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
protected:
    // An armed stop is held outside the fixture, so one that did not fire would otherwise hit the
    // next test.
    void TearDown() override { stopNextSafeWriteForTesting(SafeWriteStop::None); }
    // Clearing the text first makes sure that what a test finds in error_ comes from this call.
    bool write(const fs::path& path, const std::string& bytes) {
        error_.clear();
        return writeFileSafely(path.string(), bytes.data(), bytes.size(), error_);
    }

    TempFolder folder_{"frostivo-safefile"};
    const fs::path dir_ = folder_.path();
    std::string error_;
};

TEST_F(SafeFileTest, WritesAndReplacesWholeFiles) {
    const fs::path file = dir_ / "a.bin";
    // The length of 7 counts the zero byte in the middle, so content cut off at that byte would be
    // noticed.
    ASSERT_TRUE(write(file, std::string("one\0two", 7))) << error_;
    EXPECT_EQ(ReadFile(file), std::string("one\0two", 7));
    ASSERT_TRUE(write(file, "")) << error_;
    EXPECT_EQ(ReadFile(file), "");
    EXPECT_FALSE(fs::exists(dir_ / "a.bin.tmp"));
}

TEST_F(SafeFileTest, LinkAtTargetIsNeverWrittenThrough) {
    const fs::path outside = dir_ / "outside.txt";
    WriteFile(outside, "keep me");
    const fs::path target = dir_ / "shot.png";
    fs::create_symlink(outside, target);

    EXPECT_FALSE(write(target, "planted"));
    EXPECT_NE(error_.find(target.string()), std::string::npos) << error_;
    EXPECT_EQ(ReadFile(outside), "keep me");
    EXPECT_TRUE(fs::is_symlink(target));

    // A dangling link must not create the file it points at either.
    const fs::path nowhere = dir_ / "nowhere.txt";
    const fs::path dangling = dir_ / "dangling.png";
    fs::create_symlink(nowhere, dangling);
    EXPECT_FALSE(write(dangling, "planted"));
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(SafeFileTest, LinkPlantedAtTempNameIsRemovedNotFollowed) {
    const fs::path outside = dir_ / "outside.txt";
    WriteFile(outside, "keep me");
    const fs::path target = dir_ / "report.json";
    fs::create_symlink(outside, dir_ / "report.json.tmp");

    ASSERT_TRUE(write(target, "{}")) << error_;
    EXPECT_EQ(ReadFile(target), "{}");
    EXPECT_EQ(ReadFile(outside), "keep me");
    // A rename moves a link as a link, so a temp link left in place would have ended up at the
    // target.
    EXPECT_FALSE(fs::is_symlink(target));
}

TEST_F(SafeFileTest, FailuresNameTheFileAndLeaveTheOldContent) {
    // Missing parent folders are not created, and the write fails instead.
    const fs::path missingFolder = dir_ / "no" / "such" / "file";
    EXPECT_FALSE(write(missingFolder, "x"));
    EXPECT_NE(error_.find(missingFolder.string()), std::string::npos) << error_;

    const fs::path folderAtTarget = dir_ / "folder";
    fs::create_directories(folderAtTarget / "inside");
    EXPECT_FALSE(write(folderAtTarget, "x"));
    EXPECT_TRUE(fs::is_directory(folderAtTarget / "inside"));
    EXPECT_FALSE(fs::exists(dir_ / "folder.tmp"));

    EXPECT_FALSE(write("", "x"));
    EXPECT_FALSE(error_.empty());
}

TEST_F(SafeFileTest, StopBeforeRenameLeavesOldContent) {
    const fs::path file = dir_ / "prefs.json";
    for (const SafeWriteStop stop : {SafeWriteStop::MidTempWrite, SafeWriteStop::AfterTempWrite}) {
        SCOPED_TRACE(static_cast<int>(stop));
        ASSERT_TRUE(write(file, "old")) << error_;
        stopNextSafeWriteForTesting(stop);
        // The stopped write leaves its temp file behind as a crash would, and the next write has
        // to cope with it.
        EXPECT_FALSE(write(file, "new content"));
        EXPECT_EQ(ReadFile(file), "old");
        EXPECT_TRUE(fs::exists(dir_ / "prefs.json.tmp"));
        ASSERT_TRUE(write(file, "newer")) << error_;  // the stop fires once
        EXPECT_EQ(ReadFile(file), "newer");
        EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
    }
}

}  // namespace
}  // namespace fv
