#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "state/PrefKeys.h"

extern char** environ;

namespace fv {
namespace {

namespace fs = std::filesystem;

std::string findXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (::access((std::string(dir) + "/Xvfb").c_str(), X_OK) == 0) return std::string(dir) + "/Xvfb";
    return {};
}

std::string text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Waits up to `seconds` for the child; its status, or -1 if it is still running.
int waitFor(pid_t pid, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// The X server going away under a running window (a logout, an unplugged or
// stopped display) ends the game like any failure at run time: the
// preferences on disk, no sanitizer report, status 1.
TEST(DisplayLoss, StoppingTheDisplayUnderAWindowEndsTheGameCleanlyAndSaves) {
    const std::string xvfb = findXvfb();
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): no virtual display to stop";
    char tmpl[] = "/tmp/frostivo-display-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);

    // Xvfb picks a free display and names it on the pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string fd = std::to_string(fds[1]);
    const char* xargv[] = {xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                           "480x800x24", "-nolisten",  "tcp",      nullptr};
    pid_t server = 0;
    ASSERT_EQ(posix_spawn(&server, xvfb.c_str(), nullptr, nullptr, const_cast<char**>(xargv), environ), 0);
    ::close(fds[1]);
    std::string display;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') display += c;
    ::close(fds[0]);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";

    const std::string cmd = std::string("exec env DISPLAY=:") + display +
                            " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" +
                            FV_SOURCE_DIR "/tests/sanitizer/lsan.supp " + FV_FROSTIVO_BIN +
                            " --size 240x400 --data-dir " + (dir / "data").string() + " --gallery " +
                            (dir / "gallery").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const char* gargv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
    pid_t game = 0;
    ASSERT_EQ(posix_spawn(&game, "/bin/sh", nullptr, nullptr, const_cast<char**>(gargv), environ), 0);
    // Running in its window, the launch saved (however slowly a loaded or
    // sanitized build gets there), and a moment more.
    const auto launched = std::chrono::steady_clock::now();
    int early = -1;
    while (!fs::exists(dir / "data/prefs.json") && early == -1 &&
           std::chrono::steady_clock::now() - launched < std::chrono::seconds(30))
        early = waitFor(game, 0.05);
    if (early == -1) early = waitFor(game, 2);
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    ASSERT_EQ(early, -1) << "the game ended before the display went:\n" << text(dir / "out.txt");
    int status = waitFor(game, 20);
    if (status == -1) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
        ADD_FAILURE() << "still running 20 s after the display went";
    }
    const std::string out = text(dir / "out.txt");
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error"})
        EXPECT_EQ(out.find(report), std::string::npos) << out;
    ASSERT_TRUE(fs::exists(dir / "data/prefs.json")) << out;
    EXPECT_EQ(nlohmann::json::parse(text(dir / "data/prefs.json"))[PrefKeys::AppStartedNumber], 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fv
