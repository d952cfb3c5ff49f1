/*
 * Works out how the program is to run from the environment, the settings files and the command
 * line. StartPlace gathers the surroundings, and readStartOptions fills one StartOptions in
 * layers: built-in values and folders, the system settings, the user's settings, then the
 * arguments, with a later layer overwriting an earlier one. Options that depend on each other are
 * compared only after all layers are in. A mistake at any stage is thrown as StartMistake with a
 * text meant for the user.
 */
#include "platform/app/StartOptions.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

namespace fv {

namespace fs = std::filesystem;

namespace {

// Kept by hand: an option added to readCommandLine, a key added to kKeys or a changed default
// needs its line here too.
const char* kHelp =
    "usage: frostivo [options]\n"
    "  (no options)         play in a window\n"
    "  --fullscreen         play fullscreen (--no-fullscreen: in a window)\n"
    "  --kiosk              for a child alone: fullscreen, Back at home does not quit, the\n"
    "                       cursor hides once the screen is touched; an adult quits by holding\n"
    "                       Escape (or the back key) for 3 seconds (--no-kiosk: off)\n"
    "  --sound on|off       sound effects at the start (default: as last left, at first on)\n"
    "  --music on|off       music at the start (default: as last left, at first on)\n"
    "  --size WxH           window or headless picture size (default: a portrait window\n"
    "                       that fits the screen; headless 1080x1920)\n"
    "  --data-dir DIR       the app's own storage (default $XDG_DATA_HOME/frostivo); also --data\n"
    "  --gallery DIR        where saved pictures go (default the pictures folder)\n"
    "  --headless           run without a window, on a simulated clock\n"
    "  --autoplay           a scripted player makes whole drinks (headless, or in a window as fast\n"
    "                       as it draws: every --draw-every N-th frame, default 4)\n"
    "  --scene NAME         in a window, go straight on to that scene (for measuring)\n"
    "  --drinks N           how many drinks autoplay makes (default 1)\n"
    "  --seed N             seed of the random source (default 1)\n"
    "  --report FILE        write the autoplay report as JSON\n"
    "  --screenshots DIR    write NN-SceneName.png as each scene settles (headless)\n"
    "  --seconds S          headless run length without autoplay (default 30)\n"
    "  --verbose            print the game's log on standard error, with the start-up timings\n"
    "  --timings FILE       write the start-up timings as JSON (window play)\n"
    "  --version            print the version and end\n"
    "  --help               this text\n"
    "\n"
    "Settings:\n"
    "  /etc/frostivo/settings.ini is read first, then $XDG_CONFIG_HOME/frostivo/settings.ini\n"
    "  (~/.config/frostivo/settings.ini); the command line overrides both. Lines read\n"
    "  key = value; # or ; starts a comment. Keys: kiosk, sound, music, fullscreen (on or\n"
    "  off), size (WxH), gallery and data (a folder, absolute or starting with ~/).\n"
    "\n"
    "Exit status:\n"
    "  0 the run went well; 1 it failed while running (autoplay did not come home, the\n"
    "  window cannot open, a start scene cannot be loaded, another copy uses the data\n"
    "  folder, the display went away); 2 a mistake on the command line or in a settings\n"
    "  file; 128+N ended by signal N (143 SIGTERM, 130 SIGINT), after saving.\n";

// A variable that is set but empty counts as not set.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

long long wholeNumber(const std::string& what, const std::string& text, long long lo, long long hi) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars skips no spaces and stops at the first character that does not fit, so "12px"
    // fails because ptr is short of the end. A number too large for 64 bits comes back as an error
    // in ec, not as a wrapped value.
    if (text.empty() || ec != std::errc() || ptr != end || v < lo || v > hi)
        throw StartMistake(what + " takes a whole number from " + std::to_string(lo) + " to " +
                           std::to_string(hi) + ", not \"" + text + "\"");
    return v;
}

double seconds(const std::string& option, const std::string& text, double hi) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Written as a negated range so that "nan", which from_chars accepts, is refused: its
    // comparisons are all false. "inf" fails the upper limit.
    if (text.empty() || ec != std::errc() || ptr != end || !(v >= 0 && v <= hi))
        throw StartMistake(option + " takes a number of seconds from 0 to " + std::to_string(int(hi)) +
                           ", not \"" + text + "\"");
    return v;
}

// The words are matched exactly, in lower case, so "On" is a mistake.
bool onOff(const std::string& what, const std::string& text) {
    for (const char* on : {"on", "yes", "true", "1"})
        if (text == on) return true;
    for (const char* off : {"off", "no", "false", "0"})
        if (text == off) return false;
    throw StartMistake(what + " takes on or off, not \"" + text + "\"");
}

void size(const std::string& what, const std::string& text, StartOptions& o) {
    // Split at the first x: "1080x1920" gives 1080 and 1920. In "1080x1920x2" the height would be
    // "1920x2", which wholeNumber refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) throw StartMistake(what + " takes WxH, not \"" + text + "\"");
    o.width = static_cast<int>(wholeNumber(what + " width", text.substr(0, x), 16, 8192));
    o.height = static_cast<int>(wholeNumber(what + " height", text.substr(x + 1), 16, 8192));
}

std::string folderName(const std::string& option, const std::string& text) {
    if (text.empty()) throw StartMistake(option + " needs a folder name, not \"\"");
    return text;
}

// The folder a file would be written into must exist and be a folder.
void checkWritableFile(const std::string& option, const std::string& path) {
    if (path.empty() || path.back() == '/') throw StartMistake(option + " needs a file name");
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and means the current folder, so there is nothing to
    // look up. The error code form of is_directory answers false for a missing folder instead of
    // throwing its own exception.
    if (!folder.empty() && !fs::is_directory(folder, ec))
        throw StartMistake(option + ": the folder " + folder.string() + " does not exist");
    if (fs::is_directory(path, ec)) throw StartMistake(option + ": " + path + " is a folder");
}

std::string trim(const std::string& s) {
    // The \r is in the set so that a file with Windows line ends reads the same.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// A folder named in a settings file: absolute, or under the home folder.
std::string settingsFolder(const std::string& text, const StartPlace& place) {
    // Dropping only the ~ keeps the slash: "~/Pics" with home "/home/me" becomes "/home/me/Pics".
    if (text.rfind("~/", 0) == 0) return place.home + text.substr(1);
    // A relative name is refused, as it would mean a different folder for each directory the
    // program is started from.
    if (text.empty() || text[0] != '/')
        throw StartMistake("takes a folder that starts with / or ~/, not \"" + text + "\"");
    return text;
}

// One key of a settings file: apply checks the value and stores it in the options, and fallback
// gives the default as text for an error message. Both are plain function pointers, so the lambdas
// in the table cannot capture anything.
struct SettingsKey {
    const char* name;
    std::string (*fallback)(const StartOptions& defaults);
    void (*apply)(const std::string& value, StartOptions& o, const StartPlace& place);
};

// The apply functions pass an empty option name to onOff and size, because readSettingsFile puts
// the file, line and key in front of their message itself.
const SettingsKey kKeys[] = {
    {"kiosk", [](const StartOptions&) -> std::string { return "off"; },
     [](const std::string& v, StartOptions& o, const StartPlace&) { o.kiosk = onOff("", v); }},
    {"fullscreen", [](const StartOptions&) -> std::string { return "off"; },
     [](const std::string& v, StartOptions& o, const StartPlace&) { o.fullscreen = onOff("", v); }},
    {"sound", [](const StartOptions&) -> std::string { return "as last left, at first on"; },
     [](const std::string& v, StartOptions& o, const StartPlace&) { o.sound = onOff("", v); }},
    {"music", [](const StartOptions&) -> std::string { return "as last left, at first on"; },
     [](const std::string& v, StartOptions& o, const StartPlace&) { o.music = onOff("", v); }},
    {"size", [](const StartOptions&) -> std::string { return "a window that fits the screen"; },
     [](const std::string& v, StartOptions& o, const StartPlace&) { size("", v, o); }},
    {"gallery", [](const StartOptions& d) { return d.engine.galleryDir; },
     [](const std::string& v, StartOptions& o, const StartPlace& p) {
         o.engine.galleryDir = settingsFolder(v, p);
     }},
    {"data", [](const StartOptions& d) { return d.engine.dataDir; },
     [](const std::string& v, StartOptions& o, const StartPlace& p) {
         o.engine.dataDir = settingsFolder(v, p);
     }},
};

void readSettingsFile(const std::string& file, StartOptions& o, const StartPlace& place) {
    std::ifstream in(file);
    if (!in) return;  // a missing file sets nothing
    // Copied before any line is applied, so a message about gallery or data names the folder in
    // force when this file began, not one that an earlier line of it set.
    const StartOptions defaults = o;
    std::string raw;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::string where = file + ":" + std::to_string(line) + ": ";
        // The comment is cut off before anything else is looked at, so a value cannot contain # or
        // ;. Without either, find_first_of gives npos and the whole line stays.
        std::string text = trim(raw.substr(0, raw.find_first_of("#;")));
        // A section heading such as [game] is skipped and does not affect the keys below it.
        if (text.empty() || (text.front() == '[' && text.back() == ']')) continue;
        const auto eq = text.find('=');
        if (eq == std::string::npos)
            throw StartMistake(where + "a line reads key = value, not \"" + text + "\"");
        // Only the first = splits the line, so a value may hold more of them. A key given twice
        // keeps its last value.
        const std::string key = trim(text.substr(0, eq)), value = trim(text.substr(eq + 1));
        const SettingsKey* found = nullptr;
        for (const SettingsKey& k : kKeys)
            if (key == k.name) found = &k;
        if (!found)
            throw StartMistake(where + "unknown key \"" + key +
                               "\" (the keys are kiosk, sound, music, fullscreen, size, gallery, data)");
        try {
            found->apply(value, o, place);
        } catch (const StartMistake& e) {
            std::string why = e.what();
            // With an empty option name the helper's text begins with a space: " takes on or off"
            // loses it here, and the message reads "kiosk takes on or off" after the file and
            // line.
            if (why.rfind(' ', 0) == 0) why.erase(0, 1);
            throw StartMistake(where + key + " " + why + " (the default is " + found->fallback(defaults) +
                               ")");
        }
    }
}

// Installed, the data lies in PREFIX/share/frostivo beside PREFIX/bin, wherever
// PREFIX was moved; otherwise this is a build tree and the sources are used.
void findData(const StartPlace& place, EngineOptions& e) {
    // Paths fixed when the program was built; they hold unless an installed layout or an override
    // replaces them below.
    e.assetDir = FV_ASSET_DIR;
    e.generatedDir = FV_GENERATED_DIR;
    if (!place.executableDir.empty()) {
        // The parent of the executable's folder is the prefix: /opt/game/bin leads to
        // /opt/game/share/frostivo.
        const fs::path share = fs::path(place.executableDir).parent_path() / "share" / "frostivo";
        std::error_code ec;
        // The scenes folder is the sign of an installation. Both paths change together, so
        // installed assets are not paired with a build tree's generated files.
        if (fs::is_directory(share / "assets" / "scenes", ec)) {
            e.assetDir = (share / "assets").string();
            e.generatedDir = (share / "generated").string();
        }
    }
    // The overrides come last and work separately, so one folder can be replaced while the other
    // stays as found.
    if (!place.assetsOverride.empty()) e.assetDir = place.assetsOverride;
    if (!place.generatedOverride.empty()) e.generatedDir = place.generatedOverride;
}

// Goes through the arguments once, from left to right, so of two options that set the same thing
// the later one wins: --kiosk --no-kiosk leaves it off.
void readCommandLine(const std::vector<std::string>& args, StartOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& k = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Whatever comes next is taken, even if it starts with dashes. k refers to the argument
        // itself, not to i, and still names the option in messages afterwards.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw StartMistake(k + " needs a value");
            return args[++i];
        };
        if (k == "--help" || k == "-h")
            o.then = StartOptions::Then::Help;
        else if (k == "--version")
            o.then = StartOptions::Then::Version;
        else if (k == "--verbose")
            o.verbose = o.engine.verbose = true;
        else if (k == "--draw-every")
            o.drawEvery = static_cast<int>(wholeNumber(k, value(), 1, 600));
        else if (k == "--scene")
            o.engine.startScene = folderName(k, value());
        else if (k == "--timings")
            o.engine.timingsFile = value();
        else if (k == "--headless")
            o.headless = true;
        else if (k == "--autoplay")
            o.autoplay = true;
        else if (k == "--fullscreen" || k == "--no-fullscreen")
            o.fullscreen = k == "--fullscreen";
        else if (k == "--kiosk" || k == "--no-kiosk")
            o.kiosk = k == "--kiosk";
        else if (k == "--sound")
            o.sound = onOff(k, value());
        else if (k == "--music")
            o.music = onOff(k, value());
        else if (k == "--drinks")
            o.drinks = static_cast<int>(wholeNumber(k, value(), 1, 1000));
        else if (k == "--seed")
            o.seed = static_cast<unsigned>(wholeNumber(k, value(), 0, std::numeric_limits<unsigned>::max()));
        else if (k == "--seconds")
            o.seconds = seconds(k, value(), 24 * 3600);
        else if (k == "--report")
            o.report = value();
        else if (k == "--screenshots")
            o.screenshots = folderName(k, value());
        else if (k == "--data-dir" || k == "--data")
            o.engine.dataDir = folderName(k, value());
        else if (k == "--gallery")
            o.engine.galleryDir = folderName(k, value());
        else if (k == "--size")
            size(k, value(), o);
        else
            throw StartMistake("unknown option " + k + " (see --help)");
    }
}

}  // namespace

// Collects what the process can learn about its surroundings in one value, so the functions that
// read the options take it as a parameter and do not ask the environment themselves.
StartPlace StartPlace::fromEnvironment() {
    StartPlace p;
    p.home = envOr("HOME", ".");
    p.xdgConfigHome = envOr("XDG_CONFIG_HOME", "");
    p.xdgDataHome = envOr("XDG_DATA_HOME", "");
    p.xdgPicturesDir = envOr("XDG_PICTURES_DIR", "");
    p.assetsOverride = envOr("FROSTIVO_ASSETS", "");
    p.generatedOverride = envOr("FROSTIVO_GENERATED", "");
    std::error_code ec;
    // On Linux this link points at the running program, wherever it was started from. If it cannot
    // be read, executableDir is left as it was.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) p.executableDir = self.parent_path().string();
    return p;
}

std::vector<std::string> StartPlace::settingsFiles() const {
    const std::string user =
        (xdgConfigHome.empty() ? home + "/.config" : xdgConfigHome) + "/frostivo/settings.ini";
    // The order matters: the files are applied one after the other, so the user's settings
    // overwrite the system's.
    return {systemSettings, user};
}

// The order of the calls is the order of precedence, lowest first. The folder defaults must be set
// before the settings files are read, since those may replace them and also quote them in error
// messages.
StartOptions readStartOptions(const std::vector<std::string>& args, const StartPlace& place) {
    StartOptions o;
    findData(place, o.engine);
    o.engine.dataDir =
        (place.xdgDataHome.empty() ? place.home + "/.local/share" : place.xdgDataHome) + "/frostivo";
    o.engine.galleryDir = place.xdgPicturesDir.empty() ? place.home + "/Pictures" : place.xdgPicturesDir;
    for (const std::string& file : place.settingsFiles()) readSettingsFile(file, o, place);
    readCommandLine(args, o);
    // Help and version end here, so the checks below do not get in their way and no screenshots
    // folder is made for them.
    if (o.then != StartOptions::Then::Play) return o;
    if (!o.engine.startScene.empty() && (o.headless || o.autoplay))
        throw StartMistake("--scene is for window play");
    if (!o.report.empty()) {
        if (!o.autoplay) throw StartMistake("--report needs --autoplay");
        // Checked now so that a mistyped path is reported at the start, not after a whole autoplay
        // run.
        checkWritableFile("--report", o.report);
    }
    if (!o.engine.timingsFile.empty()) {
        if (o.headless) throw StartMistake("--timings needs a window (no --headless)");
        checkWritableFile("--timings", o.engine.timingsFile);
    }
    if (!o.screenshots.empty()) {
        if (!o.headless) throw StartMistake("--screenshots needs --headless");
        std::error_code ec;
        // Unlike the file checks above, this makes the folder, with any missing parents. One that
        // already exists is no error.
        fs::create_directories(o.screenshots, ec);
        if (ec || !fs::is_directory(o.screenshots, ec))
            throw StartMistake("--screenshots: cannot make the folder " + o.screenshots +
                               (ec ? ": " + ec.message() : ""));
    }
    // Done after all layers are in, so kiosk mode in a window run is fullscreen even with
    // --no-fullscreen.
    if (o.kiosk && !o.headless) o.fullscreen = true;
    // Engine::boot reads the seed from the engine's own options, so the parsed value has to be
    // copied over.
    o.engine.seed = o.seed;
    return o;
}

const char* startHelp() {
    return kHelp;
}

const char* versionLine() {
    // The pieces are joined at compile time, so FV_VERSION must be defined as a quoted string.
    return "frostivo " FV_VERSION "\n";
}

}  // namespace fv
