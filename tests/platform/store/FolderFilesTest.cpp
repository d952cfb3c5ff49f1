/*
 * Checks folder listing, plain file reading and removal against a real temporary tree that is
 * built anew for each test. The album folder holds one entry of each kind (file, folder, link to a
 * file, link to a folder, named pipe), and the link targets lie outside it. The tests share one
 * rule: a link is treated as a link, and what it points at is neither listed, read nor removed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/store/FolderFiles.h"

namespace fv {

namespace fs = std::filesystem;

class FolderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/frostivo-folder-XXXXXX";
        // mkdtemp writes the final name over the X characters, so tmpl must be a writable array
        // and not a pointer to a literal.
        dir = mkdtemp(tmpl);
        fs::create_directories(dir / "album");
        fs::create_directories(dir / "outside");
        std::ofstream(dir / "outside" / "secret.png") << "not yours";
        std::ofstream(dir / "album" / "a.png") << "0123456789";
        fs::create_directories(dir / "album" / "sub");
        fs::create_symlink(dir / "outside" / "secret.png", dir / "album" / "link.png");
        fs::create_directory_symlink(dir / "outside", dir / "album" / "linkdir");
        ::mkfifo((dir / "album" / "pipe.png").c_str(), 0600);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const char* name) const { return (dir / "album" / name).string(); }
    fs::path dir;
};

TEST_F(FolderFiles, AListingNamesEachEntryAsWhatItIsWithoutFollowingLinks) {
    std::vector<FolderEntry> entries;
    std::string error;
    ASSERT_TRUE(listFolder((dir / "album").string(), entries, error)) << error;
    std::map<std::string, FolderEntry::Kind> kinds;
    for (auto& e : entries) kinds[e.name] = e.kind;
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_EQ(kinds["a.png"], FolderEntry::Kind::File);
    EXPECT_EQ(kinds["sub"], FolderEntry::Kind::Folder);
    EXPECT_EQ(kinds["link.png"], FolderEntry::Kind::Link);
    EXPECT_EQ(kinds["linkdir"], FolderEntry::Kind::Link) << "a link to a folder is a link";
    EXPECT_EQ(kinds["pipe.png"], FolderEntry::Kind::Other);
    for (auto& e : entries)
        if (e.name == "a.png") {
            EXPECT_EQ(e.size, 10u);
        }
    EXPECT_FALSE(listFolder(at("linkdir"), entries, error)) << "nor is a linked folder listed";
    EXPECT_FALSE(listFolder(at("missing"), entries, error));
    EXPECT_TRUE(isPlainFolder(at("sub")));
    EXPECT_FALSE(isPlainFolder(at("linkdir")));
}

TEST_F(FolderFiles, OnlyPlainFilesAreRead) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(readPlainFile(at("a.png"), bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    // The last argument caps the read, and a capped read still succeeds. bytes holds ten
    // characters from the call before, so the result must replace them, not follow them.
    ASSERT_TRUE(readPlainFile(at("a.png"), bytes, error, 4));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123") << "the start only";
    // An ordinary open for reading on a pipe without a writer blocks, so a reader that did not
    // refuse the pipe would hang here. bytes starts out as "0123", which shows that a refusal also
    // empties the output.
    for (const char* refused : {"link.png", "sub", "pipe.png", "missing.png"}) {
        SCOPED_TRACE(refused);
        error.clear();
        EXPECT_FALSE(readPlainFile(at(refused), bytes, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(bytes.empty());
    }
}

TEST_F(FolderFiles, RemovingALinkLeavesWhatItPointsAtAndFoldersAreNeverRemoved) {
    std::string error;
    EXPECT_TRUE(removePlainFile(at("link.png"), error)) << error;
    // symlink_status looks at the link itself, where a plain exists would follow it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("link.png"))));
    EXPECT_TRUE(fs::exists(dir / "outside" / "secret.png"));
    EXPECT_FALSE(removePlainFile(at("sub"), error));
    EXPECT_TRUE(fs::is_directory(at("sub")));
    EXPECT_TRUE(removePlainFile(at("a.png"), error));
    EXPECT_FALSE(fs::exists(at("a.png")));
    EXPECT_TRUE(removePlainFile(at("a.png"), error)) << "what is already gone is gone";
}

}  // namespace fv
