/*
 * Reads start options against a made-up machine: a temporary folder holds the home, the system
 * settings file and the executable's folder, and a StartPlace tells the reader where they are. A
 * test writes settings files there, calls the reader with command line words and compares the
 * resulting options or the text of the mistake. Nothing is taken from the real home folder, so the
 * results don't depend on who runs the tests.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/app/StartOptions.h"

namespace fv {
namespace {

namespace fs = std::filesystem;

// A home folder of its own, with the system-wide settings file inside it too.
class StartOptionsTest : public ::testing::Test {
protected:
    // mkdtemp writes the folder's real name over the X's in the string it is given, so the name is
    // copied to dir after the call. The home and the other folders are not created here; write()
    // makes the ones a test needs.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "frostivo-start-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        place.home = dir + "/home";
        place.systemSettings = dir + "/etc/frostivo/settings.ini";
        place.executableDir = dir + "/bin";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The user's file as long as xdgConfigHome is empty.
    std::string userSettings() const { return place.home + "/.config/frostivo/settings.ini"; }
    // Opening the stream empties an existing file, so a second write replaces the first. The
    // unnamed stream closes at the end of its statement, and the text is on disk before the next
    // read.
    static void write(const std::string& file, const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file) << text;
    }
    StartOptions read(const std::vector<std::string>& args = {}) { return readStartOptions(args, place); }
    // Gives the message of the mistake, or a fixed marker when the options were read without one,
    // so a test can compare text in both cases.
    std::string mistake(const std::vector<std::string>& args = {}) {
        try {
            read(args);
        } catch (const StartMistake& e) {
            return e.what();
        }
        return "(no mistake)";
    }

    std::string dir;
    StartPlace place;
};

TEST_F(StartOptionsTest, WithoutSettingsTheDefaultsFollowTheHomeFolder) {
    const StartOptions o = read();
    EXPECT_FALSE(o.kiosk);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.sound.has_value()) << "the switch stays as the child left it";
    EXPECT_FALSE(o.music.has_value());
    // Zero stands for no size given.
    EXPECT_EQ(o.width, 0);
    EXPECT_EQ(o.engine.dataDir, place.home + "/.local/share/frostivo");
    EXPECT_EQ(o.engine.galleryDir, place.home + "/Pictures");
}

TEST_F(StartOptionsTest, EveryKeyOfTheUserFileIsRead) {
    // The text also covers the file's syntax: a comment line, a section heading, a comment after a
    // value, an equals sign without spaces, and ~/ for the home folder.
    write(userSettings(),
          "# for the playroom tablet\n"
          "[frostivo]\n"
          "kiosk = on\n"
          "sound = off   ; too loud\n"
          "music=no\n"
          "size = 540x960\n"
          "gallery = ~/Drawings\n"
          "data = /srv/frostivo\n");
    const StartOptions o = read();
    EXPECT_TRUE(o.kiosk);
    EXPECT_TRUE(o.fullscreen) << "a kiosk fills the screen";
    EXPECT_EQ(o.sound, std::optional<bool>(false));
    EXPECT_EQ(o.music, std::optional<bool>(false));
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.engine.galleryDir, place.home + "/Drawings");
    EXPECT_EQ(o.engine.dataDir, "/srv/frostivo");
}

TEST_F(StartOptionsTest, TheSystemFileComesFirstThenTheUsersThenTheCommandLine) {
    write(place.systemSettings, "sound = off\nmusic = off\nfullscreen = on\n");
    write(userSettings(), "music = on\n");
    // Both files are read key by key: the user's file has just "music", so "sound" and
    // "fullscreen" keep the system file's values.
    StartOptions o = read();
    EXPECT_EQ(o.sound, std::optional<bool>(false)) << "from the system file";
    EXPECT_EQ(o.music, std::optional<bool>(true)) << "the user's file overrides it";
    EXPECT_TRUE(o.fullscreen);
    // A switch can take its value as the next word or be turned off by its --no- form.
    o = read({"--sound", "on", "--no-fullscreen"});
    EXPECT_EQ(o.sound, std::optional<bool>(true)) << "the command line overrides both";
    EXPECT_FALSE(o.fullscreen);
}

TEST_F(StartOptionsTest, XdgConfigHomeMovesTheUsersFile) {
    place.xdgConfigHome = dir + "/config";
    write(dir + "/config/frostivo/settings.ini", "kiosk = yes\n");
    // The two files disagree, so the result shows that the one under xdgConfigHome wins.
    write(userSettings(), "kiosk = no\n");
    EXPECT_TRUE(read().kiosk);
}

TEST_F(StartOptionsTest, AMistakeNamesTheFileLineKeyAndDefault) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"kiosk = maybe\n", ":1: kiosk takes on or off, not \"maybe\" (the default is off)"},
        {"\n# a comment\nsize = big\n",
         ":3: size takes WxH, not \"big\" (the default is a window that fits the screen)"},
        {"size = 5x960\n",
         ":1: size width takes a whole number from 16 to 8192, not \"5\" (the default is a window that fits "
         "the screen)"},
        {"sound = loud\n",
         ":1: sound takes on or off, not \"loud\" (the default is as last left, at first on)"},
        {"gallery = Pictures\n",
         ":1: gallery takes a folder that starts with / or ~/, not \"Pictures\" (the default is " +
             place.home + "/Pictures)"},
        {"data =\n", ":1: data takes a folder that starts with / or ~/, not \"\" (the default is " +
                         place.home + "/.local/share/frostivo)"},
        {"colour = red\n", ":1: unknown key \"colour\""},
        {"kiosk\n", ":1: a line reads key = value, not \"kiosk\""},
    };
    for (const Case& c : cases) {
        write(userSettings(), c.text);
        const std::string m = mistake();
        // rfind with position 0 tests for a beginning: it gives 0 when the message starts with the
        // text, and whatever follows is left open.
        EXPECT_EQ(m.rfind(userSettings() + c.expected, 0), 0u) << c.text << "\n" << m;
    }
}

TEST_F(StartOptionsTest, AMistakeInTheSystemFileIsNamedAsSuch) {
    write(place.systemSettings, "music = loud\n");
    EXPECT_EQ(mistake().rfind(place.systemSettings + ":1: music", 0), 0u) << mistake();
}

TEST_F(StartOptionsTest, CommandLineMistakes) {
    // Among them are a switch without its value, a size without a height, an unknown switch and
    // switches that don't go together. The wording isn't compared, just that a mistake is
    // reported.
    const std::vector<std::vector<std::string>> cases = {
        {"--sound"},
        {"--sound", "loud"},
        {"--size", "720"},
        {"--drinks", "0"},
        {"--scene", "HomeScene", "--headless"},
        {"--what"},
        {"--report", "r.json"},
    };
    for (const auto& args : cases) EXPECT_NE(mistake(args), "(no mistake)") << args[0];
}

TEST_F(StartOptionsTest, HelpAndVersionNeedNothingElse) {
    EXPECT_EQ(read({"--version"}).then, StartOptions::Then::Version);
    EXPECT_EQ(read({"--help"}).then, StartOptions::Then::Help);
    EXPECT_EQ(std::string(versionLine()).rfind("frostivo ", 0), 0u);
    // The help must mention these switches; each is looked up as plain text.
    for (const char* key : {"--kiosk", "--sound", "--music", "--gallery", "--data-dir", "--size",
                            "--fullscreen", "--verbose", "--version"})
        EXPECT_NE(std::string(startHelp()).find(key), std::string::npos) << key;
}

// An installed game (PREFIX/bin/frostivo) reads PREFIX/share/frostivo, also
// after PREFIX moved; FROSTIVO_ASSETS still overrides.
TEST_F(StartOptionsTest, DataIsFoundBesideTheExecutable) {
    // The executable's folder is dir/bin, so the shared data is looked for in its sibling,
    // dir/share/frostivo.
    const std::string share = dir + "/share/frostivo";
    EXPECT_NE(read().engine.assetDir.rfind(share, 0), 0u) << "nothing installed yet: the build's own";
    // Creating the assets folder is enough for the installed place to be chosen; the generated
    // folder is named beside it although it doesn't exist here.
    fs::create_directories(share + "/assets/scenes");
    StartOptions o = read();
    EXPECT_EQ(o.engine.assetDir, share + "/assets");
    EXPECT_EQ(o.engine.generatedDir, share + "/generated");
    place.assetsOverride = dir + "/mine";
    EXPECT_EQ(read().engine.assetDir, dir + "/mine");
}

}  // namespace
}  // namespace fv
