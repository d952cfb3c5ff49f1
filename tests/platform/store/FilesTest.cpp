#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/store/Files.h"

namespace fv {

namespace fs = std::filesystem;

TEST(Files, PlainNamesCannotLeaveTheirFolder) {
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "x..y", "/abs"})
        EXPECT_FALSE(isPlainName(bad)) << bad;
    for (const char* good : {"Frostivo", "Slush20260315203005", "my drink.1"})
        EXPECT_TRUE(isPlainName(good)) << good;
}

TEST(Files, ACopyNeverReplacesAndLeavesNoPartsBehind) {
    char tmpl[] = "/tmp/frostivo-files-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    std::ofstream(dir / "a") << "first";
    std::string error;
    ASSERT_TRUE(copyFileNoReplace((dir / "a").string(), (dir / "b").string(), error)) << error;
    std::vector<uint8_t> b;
    ASSERT_TRUE(readWholeFile((dir / "b").string(), b, error));
    EXPECT_EQ(std::string(b.begin(), b.end()), "first");
    std::ofstream(dir / "a") << "second";
    EXPECT_FALSE(copyFileNoReplace((dir / "a").string(), (dir / "b").string(), error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    ASSERT_TRUE(readWholeFile((dir / "b").string(), b, error));
    EXPECT_EQ(std::string(b.begin(), b.end()), "first");
    EXPECT_FALSE(copyFileNoReplace((dir / "missing").string(), (dir / "c").string(), error));
    bool taken = false;
    EXPECT_FALSE(writeFileNoReplace((dir / "b").string(), "x", 1, error, &taken));
    EXPECT_TRUE(taken) << "a taken name is told apart from a failing write";
    EXPECT_FALSE(writeFileNoReplace((dir / "nofolder" / "c").string(), "x", 1, error, &taken));
    EXPECT_FALSE(taken);
    EXPECT_FALSE(createFolders((dir / "a" / "sub").string(), error)) << "a file is in the way";
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir)) entries += !e.path().empty();
    EXPECT_EQ(entries, 2) << "no temporary files left";
    fs::remove_all(dir);
}

}  // namespace fv
