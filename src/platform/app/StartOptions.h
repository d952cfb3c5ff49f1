#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Engine.h"

namespace fv {

// What one run of the game was asked to do: the parent's settings files
// first (the system-wide one, then the user's), then the command line, each
// overriding what came before.
struct StartOptions {
    enum class Then { Play, Help, Version };
    Then then = Then::Play;
    bool headless = false, autoplay = false, fullscreen = false, kiosk = false, verbose = false;
    std::optional<bool> sound, music;  // unset: as the child last left the switch
    int drinks = 1, width = 0, height = 0, drawEvery = 4;
    unsigned seed = 1;
    double seconds = 30;
    std::string report, screenshots;
    EngineOptions engine;
};

// A mistake on the command line or in a settings file: the run ends with
// status 2 and this message before anything starts.
struct StartMistake : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the run looks for things: the environment it started in and its own
// executable's folder.
struct StartPlace {
    std::string home, xdgConfigHome, xdgDataHome, xdgPicturesDir;
    std::string assetsOverride, generatedOverride;  // FROSTIVO_ASSETS, FROSTIVO_GENERATED
    std::string executableDir;
    std::string systemSettings = "/etc/frostivo/settings.ini";

    static StartPlace fromEnvironment();
    // The settings files in the order they are read; missing ones are skipped.
    std::vector<std::string> settingsFiles() const;
};

// Throws StartMistake. `args` leaves out the program name.
StartOptions readStartOptions(const std::vector<std::string>& args, const StartPlace& place);

// The --help text (also the source of the manual page) and the version line.
const char* startHelp();
const char* versionLine();

}  // namespace fv
