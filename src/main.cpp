// Frostivo: make a frozen slush drink. Window mode for play, headless mode for
// tests, screenshots and the autoplay demo.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "autoplay/Autoplay.h"
#include "game/Game.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/host/Device.h"
#include "platform/render/DriverPin.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SafeFile.h"

namespace {

const char* kHelp =
    "usage: frostivo [options]\n"
    "  (no options)         play in a window\n"
    "  --fullscreen         play fullscreen\n"
    "  --size WxH           window or headless picture size (default: a portrait window\n"
    "                       that fits the screen; headless 1080x1920)\n"
    "  --headless           run without a window, on a simulated clock\n"
    "  --autoplay           a scripted player makes whole drinks (headless, or in a window as fast\n"
    "                       as it draws: every --draw-every N-th frame, default 4)\n"
    "  --scene NAME         in a window, go straight on to that scene (for measuring)\n"
    "  --drinks N           how many drinks autoplay makes (default 1)\n"
    "  --seed N             seed of the random source (default 1)\n"
    "  --report FILE        write the autoplay report as JSON\n"
    "  --screenshots DIR    write NN-SceneName.png as each scene settles (headless)\n"
    "  --seconds S          headless run length without autoplay (default 30)\n"
    "  --data-dir DIR       the app's own storage (default $XDG_DATA_HOME/frostivo)\n"
    "  --gallery DIR        where saved pictures go (default the pictures folder)\n"
    "  --verbose            write the start-up timings to the log\n"
    "  --timings FILE       write the start-up timings as JSON (window play)\n"
    "  --help               this text\n";

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

std::string home() {
    return envOr("HOME", ".");
}

struct Args {
    bool headless = false, autoplay = false, fullscreen = false;
    int drinks = 1, width = 0, height = 0, drawEvery = 4;
    unsigned seed = 1;
    double seconds = 30;
    std::string report, screenshots;
    fv::EngineOptions engine;
};

// Command line mistakes are reported as a UsageError and end the program with
// status 2 before anything runs.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

long long wholeNumber(const std::string& option, const std::string& text, long long lo, long long hi) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || v < lo || v > hi)
        throw UsageError(option + " takes a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not \"" + text + "\"");
    return v;
}

double seconds(const std::string& option, const std::string& text, double hi) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || !(v >= 0 && v <= hi))
        throw UsageError(option + " takes a number of seconds from 0 to " + std::to_string(int(hi)) +
                         ", not \"" + text + "\"");
    return v;
}

std::string folderName(const std::string& option, const std::string& text) {
    if (text.empty()) throw UsageError(option + " needs a folder name, not \"\"");
    return text;
}

// The folder a file would be written into must exist and be a folder.
void checkWritableFile(const std::string& option, const std::string& path) {
    if (path.empty() || path.back() == '/') throw UsageError(option + " needs a file name");
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        throw UsageError(option + ": the folder " + folder.string() + " does not exist");
    if (std::filesystem::is_directory(path, ec)) throw UsageError(option + ": " + path + " is a folder");
}

void parse(int argc, char** argv, Args& a) {
    a.engine.assetDir = envOr("FROSTIVO_ASSETS", FV_ASSET_DIR);
    a.engine.generatedDir = envOr("FROSTIVO_GENERATED", FV_GENERATED_DIR);
    a.engine.dataDir = envOr("XDG_DATA_HOME", home() + "/.local/share") + "/frostivo";
    a.engine.galleryDir = envOr("XDG_PICTURES_DIR", home() + "/Pictures");
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(k + " needs a value");
            return argv[++i];
        };
        if (k == "--help" || k == "-h") {
            std::fputs(kHelp, stdout);
            std::exit(0);
        } else if (k == "--headless")
            a.headless = true;
        else if (k == "--autoplay")
            a.autoplay = true;
        else if (k == "--fullscreen")
            a.fullscreen = true;
        else if (k == "--drinks")
            a.drinks = static_cast<int>(wholeNumber(k, value(), 1, 1000));
        else if (k == "--seed")
            a.seed = static_cast<unsigned>(wholeNumber(k, value(), 0, std::numeric_limits<unsigned>::max()));
        else if (k == "--seconds")
            a.seconds = seconds(k, value(), 24 * 3600);
        else if (k == "--report")
            a.report = value();
        else if (k == "--screenshots")
            a.screenshots = folderName(k, value());
        else if (k == "--data-dir")
            a.engine.dataDir = folderName(k, value());
        else if (k == "--gallery")
            a.engine.galleryDir = folderName(k, value());
        else if (k == "--draw-every")
            a.drawEvery = static_cast<int>(wholeNumber(k, value(), 1, 600));
        else if (k == "--scene")
            a.engine.startScene = folderName(k, value());
        else if (k == "--verbose")
            a.engine.verbose = true;
        else if (k == "--timings")
            a.engine.timingsFile = value();
        else if (k == "--size") {
            std::string s = value();
            auto x = s.find('x');
            if (x == std::string::npos) throw UsageError("--size takes WxH, not \"" + s + "\"");
            a.width = static_cast<int>(wholeNumber(k + " width", s.substr(0, x), 16, 8192));
            a.height = static_cast<int>(wholeNumber(k + " height", s.substr(x + 1), 16, 8192));
        } else {
            throw UsageError("unknown option " + k + " (see --help)");
        }
    }
    if (!a.engine.startScene.empty() && (a.headless || a.autoplay))
        throw UsageError("--scene is for window play");
    if (!a.report.empty()) {
        if (!a.autoplay) throw UsageError("--report needs --autoplay");
        checkWritableFile("--report", a.report);
    }
    if (!a.engine.timingsFile.empty()) {
        if (a.headless) throw UsageError("--timings needs a window (no --headless)");
        checkWritableFile("--timings", a.engine.timingsFile);
    }
    if (!a.screenshots.empty()) {
        if (!a.headless) throw UsageError("--screenshots needs --headless");
        std::error_code ec;
        std::filesystem::create_directories(a.screenshots, ec);
        if (ec || !std::filesystem::is_directory(a.screenshots, ec))
            throw UsageError("--screenshots: cannot make the folder " + a.screenshots +
                             (ec ? ": " + ec.message() : ""));
    }
    a.engine.seed = a.seed;
    a.engine.registerGame = fv::RegisterGame;
}

int runHeadless(Args& a) {
    bool pictures = !a.screenshots.empty();
    // Autoplay draws only when a picture is taken, but the game's own pictures
    // (the finished cup and slush, the saved drink) need the renderer.
    if (pictures || a.autoplay) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string err;
        if (!fv::Renderer::open(a.width ? a.width : 1080, a.height ? a.height : 1920, false, false, err)) {
            std::fprintf(stderr, "frostivo: cannot draw headless: %s\n", err.c_str());
            return 2;
        }
        fv::keepGraphicsDriverLoaded();
    }
    fv::Engine::boot(a.engine);
    fv::Driver driver;
    int shot = 0;
    auto screenshot = [&](const std::string& scene) {
        if (!pictures) return;
        char name[64];
        std::snprintf(name, sizeof name, "%02d-%s.png", ++shot, scene.c_str());
        std::string err;
        if (!fv::Renderer::saveScreenshot(a.screenshots + "/" + name, err))
            fv::Log::write("Screenshot failed: " + err);
    };
    auto picture = [&](const std::string& label, const fv::Texture2D& tex) {
        if (!pictures) return;
        std::vector<uint8_t> png = fv::EncodePng(tex);
        std::string err;
        if (!fv::writeFileSafely(a.screenshots + "/" + label + ".png", png.data(), png.size(), err))
            fv::Log::write("Picture failed: " + err);
    };
    int code = 0;
    if (a.autoplay) {
        // A copy of a saved picture beside the screenshots, written like them
        // (never through a link planted in the folder).
        auto keepPicture = [&](const std::string& label, const std::string& file) {
            if (!pictures) return;
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            std::string err;
            if (!in.good() && !in.eof())
                err = "cannot read " + file;
            else
                fv::writeFileSafely(a.screenshots + "/" + label + ".png", bytes.data(), bytes.size(), err);
            if (!err.empty()) fv::Log::write("Picture copy failed: " + err);
        };
        fv::Autoplay player(driver, {a.drinks, a.seed, screenshot, keepPicture, picture});
        bool ok = player.Run();
        std::printf("autoplay: %s, %d drink(s), %.1f simulated seconds\n", ok ? "ok" : "failed",
                    player.drinksFinished(), fv::Time::unscaledTime());
        code = ok ? 0 : 1;
        if (!a.report.empty()) {
            const std::string report = player.ReportJson(ok) + "\n";
            std::string err;
            if (!fv::writeFileSafely(a.report, report.data(), report.size(), err)) {
                std::fprintf(stderr, "frostivo: --report: %s\n", err.c_str());
                code = 2;
            }
        }
    } else {
        driver.runFor(a.seconds);
        screenshot("End");
    }
    fv::Engine::shutdown();
    if (fv::Renderer::isOpen()) fv::Renderer::close();
    if (!fv::Device::quitError().empty()) {
        std::fprintf(stderr, "frostivo: %s\n", fv::Device::quitError().c_str());
        return 1;
    }
    return code;
}

// The scripted player in a real window, for measuring what whole drinks cost.
int runWindowAutoplay(Args& a) {
    return fv::RunWindowScripted(a.engine, a.width, a.height, a.drawEvery, [&](fv::Driver& driver) {
        fv::Autoplay player(driver, {a.drinks, a.seed, {}, {}});
        bool ok = player.Run();
        std::printf("autoplay: %s, %d drink(s), %.1f simulated seconds\n", ok ? "ok" : "failed",
                    player.drinksFinished(), fv::Time::unscaledTime());
        int code = ok ? 0 : 1;
        if (!a.report.empty()) {
            const std::string report = player.ReportJson(ok) + "\n";
            std::string err;
            if (!fv::writeFileSafely(a.report, report.data(), report.size(), err)) {
                std::fprintf(stderr, "frostivo: --report: %s\n", err.c_str());
                code = 2;
            }
        }
        return code;
    });
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    try {
        parse(argc, argv, a);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frostivo: %s\n", e.what());
        return 2;
    }
    std::string lockError;
    if (!fv::lockDataFolder(a.engine.dataDir, lockError)) {
        std::fprintf(stderr, "frostivo: %s\n", lockError.c_str());
        return 1;
    }
    if (a.headless) return runHeadless(a);
    if (a.autoplay) return runWindowAutoplay(a);
    return fv::RunWindow(a.engine, a.width, a.height, a.fullscreen);
}
