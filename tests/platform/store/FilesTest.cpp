#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/store/AlbumFolder.h"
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
    std::string error;
    AlbumFolder from, to;
    ASSERT_TRUE(from.open(dir.string(), "from", error)) << error;
    ASSERT_TRUE(to.open(dir.string(), "to", error)) << error;
    std::ofstream(dir / "from" / "a") << "first";
    ASSERT_TRUE(to.copyFrom(from, "a", error)) << error;
    std::vector<uint8_t> b;
    ASSERT_TRUE(readWholeFile((dir / "to" / "a").string(), b, error));
    EXPECT_EQ(std::string(b.begin(), b.end()), "first");
    std::ofstream(dir / "from" / "a") << "second";
    EXPECT_FALSE(to.copyFrom(from, "a", error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    ASSERT_TRUE(readWholeFile((dir / "to" / "a").string(), b, error));
    EXPECT_EQ(std::string(b.begin(), b.end()), "first");
    EXPECT_FALSE(to.copyFrom(from, "missing", error));
    bool taken = false;
    EXPECT_FALSE(to.writeNoReplace("a", "x", 1, error, &taken));
    EXPECT_TRUE(taken) << "a taken name is told apart from a failing write";
    AlbumFolder gone;
    EXPECT_FALSE(gone.writeNoReplace("c", "x", 1, error, &taken));
    EXPECT_FALSE(taken);
    EXPECT_FALSE(createFolders((dir / "from" / "a" / "sub").string(), error)) << "a file is in the way";
    for (const char* album : {"from", "to"}) {
        int entries = 0;
        for (auto& e : fs::directory_iterator(dir / album)) entries += !e.path().empty();
        EXPECT_EQ(entries, 1) << album << ": no temporary files left";
    }
    fs::remove_all(dir);
}

// Each sweep reads the whole album again: one that ran before (and left the
// folder read to its end) does not hide the parts that came since.
TEST(Files, EverySweepOfAnAlbumFindsTheStalePartsThereAtThatTime) {
    char tmpl[] = "/tmp/frostivo-files-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    std::string error;
    AlbumFolder album;
    ASSERT_TRUE(album.open(dir.string(), "album", error)) << error;
    for (const char* part : {".frostivo-part-999999999-a.png", ".frostivo-part-999999999-b.png"}) {
        std::ofstream(dir / "album" / part) << "half a picture";
        EXPECT_EQ(album.removeStaleParts(), 1) << part;
        EXPECT_FALSE(fs::exists(dir / "album" / part)) << part;
    }
    fs::remove_all(dir);
}

// A folder that cannot be looked at (a link that points at itself, a name
// too long for the system) is a failure with its reason, never an exception:
// the folders the user names are created on the thread that saves pictures.
TEST(Files, AFolderThatCannotBeLookedAtFailsWithItsReason) {
    char tmpl[] = "/tmp/frostivo-files-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    fs::create_symlink(dir / "loop", dir / "loop");
    for (const std::string& path : {(dir / "loop").string(), (dir / "loop" / "album").string(),
                                    (dir / std::string(300, 'x')).string()}) {
        std::string error;
        bool made = true;
        EXPECT_NO_THROW(made = createFolders(path, error)) << path;
        EXPECT_FALSE(made) << path;
        EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
        AlbumFolder album;
        EXPECT_NO_THROW(made = album.open(path, "Frostivo", error)) << path;
        EXPECT_FALSE(made) << path;
    }
    fs::remove_all(dir);
}

}  // namespace fv

namespace fv {

// A file is read whole whether its size is known up front (a picture) or
// cannot be told (the kernel's own files, a pipe).
TEST(Files, AWholeFileIsReadWhateverItsReportedSize) {
    char tmpl[] = "/tmp/frostivo-read-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    std::string error;
    std::vector<uint8_t> b;
    std::string big(300000, 'x');
    big[123456] = 'y';
    std::ofstream(dir / "big", std::ios::binary) << big;
    ASSERT_TRUE(readWholeFile((dir / "big").string(), b, error)) << error;
    EXPECT_TRUE(std::string(b.begin(), b.end()) == big);
    ASSERT_TRUE(readWholeFile("/proc/self/status", b, error)) << error;
    EXPECT_NE(std::string(b.begin(), b.end()).find("VmRSS"), std::string::npos)
        << "no size to tell, read whole";
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << "through a pipe"; });
    ASSERT_TRUE(readWholeFile(pipe.string(), b, error)) << error;
    writer.join();
    EXPECT_EQ(std::string(b.begin(), b.end()), "through a pipe");
    EXPECT_FALSE(readWholeFile((dir / "missing").string(), b, error));
    fs::remove_all(dir);
}

}  // namespace fv
