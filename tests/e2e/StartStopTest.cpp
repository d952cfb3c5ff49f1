/*
 * Runs the built binary as a child process and judges it from outside, by its exit status, its
 * captured output and the files it leaves. Each test gets a fresh temporary folder holding the
 * home, data and gallery paths, and every launch builds its command line from these. Short runs go
 * through a blocking shell call, while the signal test spawns the process itself so that it has a
 * pid to signal. Output goes to one file that each launch overwrites, so it must be read before
 * the next launch.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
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

// The real binary started as a parent would: its own home folder (settings
// under ~/.config), its own data folder and gallery.
class StartStop : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/frostivo-startstop-XXXXXX";
        dir = mkdtemp(tmpl);
        // Only the home is made here; data and gallery stay absent, so a test can tell whether a
        // run created them.
        fs::create_directories(dir / "home");
    }
    void TearDown() override {
        // A test may have taken write permission away, and without it remove_all could not delete
        // entries inside the folder.
        if (fs::exists(dir / "data")) fs::permissions(dir / "data", fs::perms::owner_all);
        fs::remove_all(dir);
    }
    std::string command(const std::string& args) const {
        // The variable assignments lead, a form both a shell and `env` accept. The args come last,
        // so a --data-dir among them follows the default one.
        return "HOME=" + (dir / "home").string() + " XDG_CONFIG_HOME= XDG_DATA_HOME= " + FV_FROSTIVO_BIN +
               " --data-dir " + (dir / "data").string() + " --gallery " + (dir / "gallery").string() + " " +
               args;
    }
    int run(const std::string& args) {
        const std::string cmd = command(args) + " > " + (dir / "out.txt").string() + " 2>&1";
        const int rc = std::system(cmd.c_str());
        // system() returns a wait status, not an exit code; -1 stands for a shell that did not
        // exit normally and matches no status expected here.
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string output() const { return text(dir / "out.txt"); }
    static std::string text(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void settings(const std::string& text) const {
        fs::create_directories(dir / "home/.config/frostivo");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game starts.
        std::ofstream(dir / "home/.config/frostivo/settings.ini") << text;
    }
    fs::path dir;
};

TEST_F(StartStop, VersionAndHelpEndAtOnce) {
    EXPECT_EQ(run("--version"), 0);
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(output().rfind("frostivo ", 0), 0u) << output();
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(output().find("--kiosk"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing was started";
}

TEST_F(StartStop, AMistakeInTheSettingsFileEndsWithStatusTwoAndSaysWhere) {
    settings("sound = off\nsize = huge\n");
    EXPECT_EQ(run("--headless --seconds 1"), 2);
    EXPECT_NE(
        output().find(
            "settings.ini:2: size takes WxH, not \"huge\" (the default is a window that fits the screen)"),
        std::string::npos)
        << output();
    EXPECT_FALSE(fs::exists(dir / "data/prefs.json"));
}

TEST_F(StartStop, TheSettingsFileSetsTheStartingSwitches) {
    settings("sound = off\nmusic = off\n");
    ASSERT_EQ(run("--headless --seconds 1"), 0) << output();
    const auto prefs = nlohmann::json::parse(text(dir / "data/prefs.json"));
    EXPECT_EQ(prefs[PrefKeys::SoundOn], 0);
    EXPECT_EQ(prefs[PrefKeys::MusicOn], 0);
    // The file still says off and the first run saved 0, so a saved 1 must come from the argument.
    ASSERT_EQ(run("--headless --seconds 1 --sound on"), 0) << "the command line overrides the file";
    EXPECT_EQ(nlohmann::json::parse(text(dir / "data/prefs.json"))[PrefKeys::SoundOn], 1);
}

// A folder that cannot be made (a file stands in its path, which stops root
// too) or, for other users, one without write permission.
TEST_F(StartStop, AnUnwritableDataFolderStillPlaysAndSavesThePictureToTheGallery) {
    std::ofstream(dir / "file") << "not a folder";
    std::vector<fs::path> folders = {dir / "file/data"};
    if (::geteuid() != 0) {
        fs::create_directories(dir / "data");
        // Read and execute let the game list and enter the folder, but not create files in it.
        fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
        folders.push_back(dir / "data");
    }
    for (const fs::path& data : folders) {
        // Emptied for each folder, so the count of one picture below belongs to this run alone.
        fs::remove_all(dir / "gallery");
        ASSERT_EQ(run("--headless --autoplay --size 270x480 --verbose --data-dir " + data.string()), 0)
            << data << "\n"
            << output();
        EXPECT_NE(output().find("Data folder: "), std::string::npos) << output();
        EXPECT_FALSE(fs::exists(data / "prefs.json"));
        int pictures = 0;
        for (auto& e : fs::recursive_directory_iterator(dir / "gallery"))
            pictures += e.path().extension() == ".png";
        EXPECT_EQ(pictures, 1) << data;
    }
}

// A headless run, autoplay or not, ends on SIGTERM between two frames: the
// preferences saved, the data folder free, status 128 + 15.
TEST_F(StartStop, SigtermEndsAHeadlessAutoplayRunWithinASecondAndSaves) {
    for (const char* args : {"--headless --autoplay --drinks 1000", "--headless --seconds 80000"}) {
        // A prefs.json left by the previous pass would end the wait below at once and spoil the
        // launch count of 1.
        fs::remove_all(dir / "data");
        // `exec` and `env` each replace the process before them, so the spawned pid becomes the
        // game's own and SIGTERM reaches it, not a shell.
        const std::string cmd = "exec env " + command(args) + " > " + (dir / "out.txt").string() + " 2>&1";
        const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        // Well into the run: the launch has been counted and saved (however
        // slowly a loaded or sanitized build gets there), and a moment more.
        const auto launched = std::chrono::steady_clock::now();
        while (!fs::exists(dir / "data/prefs.json") &&
               std::chrono::steady_clock::now() - launched < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        int status = 0;
        pid_t done = 0;
        const auto sent = std::chrono::steady_clock::now();
        // waitpid gives 0 while the child runs and its pid once it has ended, which also reaps it.
        while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() - sent < std::chrono::seconds(1))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Kill and reap before failing, so no game outlives the test.
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << args << ": still running 1 s after SIGTERM";
        }
        ASSERT_TRUE(WIFEXITED(status)) << args << ": ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 143) << args << "\n" << output();
        ASSERT_TRUE(fs::exists(dir / "data/prefs.json")) << args;
        EXPECT_EQ(nlohmann::json::parse(text(dir / "data/prefs.json"))[PrefKeys::AppStartedNumber], 1)
            << args;
        // Comes last because it starts the game on the same data folder and overwrites the output
        // quoted above.
        EXPECT_EQ(run("--headless --seconds 0"), 0) << "the lock was released";
    }
}

}  // namespace
}  // namespace fv
