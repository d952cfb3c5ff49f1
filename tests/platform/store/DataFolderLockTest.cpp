#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/DataFolderLock.h"

namespace fv {
namespace {

namespace fs = std::filesystem;

// Exit status of a child process that tries to lock dir: 0 locked, 1 refused.
int LockInChild(const std::string& dir) {
    const pid_t child = ::fork();
    if (child == 0) {
        // A forked child shares the parent's lock; drop that copy to act as
        // another process would.
        unlockDataFolder();
        std::string error;
        const bool locked = lockDataFolder(dir, error);
        ::_exit(locked ? 0 : (error.find("another copy") != std::string::npos ? 1 : 3));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolderLock, ASecondCopyOnTheSameFolderIsRefusedUntilTheFirstLetsGo) {
    std::string pattern = (fs::temp_directory_path() / "frostivo-lock-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern + "/data";
    std::string error;
    ASSERT_TRUE(lockDataFolder(dir, error)) << error;
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(lockDataFolder(dir, error)) << "this process holds it already";
    EXPECT_EQ(LockInChild(dir), 1);
    EXPECT_EQ(LockInChild(pattern + "/other"), 0) << "another folder is free";
    unlockDataFolder();
    EXPECT_EQ(LockInChild(dir), 0);
    EXPECT_FALSE(lockDataFolder("", error));
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace fv
