// Frostivo: make a frozen slush drink. Window mode for play, headless mode for
// tests, screenshots and the autoplay demo.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "autoplay/Autoplay.h"
#include "game/Game.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

const char* kHelp =
    "usage: frostivo [options]\n"
    "  (no options)         play in a window\n"
    "  --fullscreen         play fullscreen\n"
    "  --size WxH           window or headless picture size (window 720x1280, headless 1080x1920)\n"
    "  --headless           run without a window, on a simulated clock\n"
    "  --autoplay           a scripted player makes whole drinks (with --headless)\n"
    "  --drinks N           how many drinks autoplay makes (default 1)\n"
    "  --seed N             seed of the random source (default 1)\n"
    "  --report FILE        write the autoplay report as JSON\n"
    "  --screenshots DIR    write NN-SceneName.png as each scene settles (headless)\n"
    "  --seconds S          headless run length without autoplay (default 30)\n"
    "  --data-dir DIR       the app's own storage (default $XDG_DATA_HOME/frostivo)\n"
    "  --gallery DIR        where saved pictures go (default the pictures folder)\n"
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
    int drinks = 1, width = 0, height = 0;
    unsigned seed = 1;
    double seconds = 30;
    std::string report, screenshots;
    fv::EngineOptions engine;
};

bool parse(int argc, char** argv, Args& a) {
    a.engine.assetDir = envOr("FROSTIVO_ASSETS", FV_ASSET_DIR);
    a.engine.generatedDir = envOr("FROSTIVO_GENERATED", FV_GENERATED_DIR);
    a.engine.dataDir = envOr("XDG_DATA_HOME", home() + "/.local/share") + "/frostivo";
    a.engine.galleryDir = envOr("XDG_PICTURES_DIR", home() + "/Pictures");
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(k + " needs a value");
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
            a.drinks = std::stoi(value());
        else if (k == "--seed")
            a.seed = static_cast<unsigned>(std::stoul(value()));
        else if (k == "--seconds")
            a.seconds = std::stod(value());
        else if (k == "--report")
            a.report = value();
        else if (k == "--screenshots")
            a.screenshots = value();
        else if (k == "--data-dir")
            a.engine.dataDir = value();
        else if (k == "--gallery")
            a.engine.galleryDir = value();
        else if (k == "--size") {
            std::string s = value();
            auto x = s.find('x');
            if (x == std::string::npos) throw std::runtime_error("--size takes WxH");
            a.width = std::stoi(s.substr(0, x));
            a.height = std::stoi(s.substr(x + 1));
        } else {
            throw std::runtime_error("unknown option " + k + " (see --help)");
        }
    }
    a.engine.seed = a.seed;
    a.engine.registerGame = fv::RegisterGame;
    return true;
}

int runHeadless(Args& a) {
    bool pictures = !a.screenshots.empty();
    if (pictures) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::filesystem::create_directories(a.screenshots);
        std::string err;
        if (!fv::Renderer::Open(a.width ? a.width : 1080, a.height ? a.height : 1920, false, false, err)) {
            std::fprintf(stderr, "frostivo: cannot draw headless: %s\n", err.c_str());
            return 2;
        }
    }
    fv::Engine::Boot(a.engine);
    fv::Driver driver;
    int shot = 0;
    auto screenshot = [&](const std::string& scene) {
        if (!pictures) return;
        char name[64];
        std::snprintf(name, sizeof name, "%02d-%s.png", ++shot, scene.c_str());
        std::string err;
        if (!fv::Renderer::SaveScreenshot(a.screenshots + "/" + name, err))
            fv::Log::Write("Screenshot failed: " + err);
    };
    int code = 0;
    if (a.autoplay) {
        auto picture = [&](const std::string& label, const fv::Texture2D& t) {
            if (!pictures) return;
            std::vector<uint8_t> png = fv::EncodePng(t);
            std::ofstream out(a.screenshots + "/" + label + ".png", std::ios::binary);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!out) fv::Log::Write("Picture failed: " + label);
        };
        fv::Autoplay player(driver, {a.drinks, a.seed, screenshot, picture});
        bool ok = player.Run();
        if (!a.report.empty()) std::ofstream(a.report) << player.ReportJson(ok) << "\n";
        std::printf("autoplay: %s, %d drink(s), %.1f simulated seconds\n", ok ? "ok" : "failed",
                    player.drinksFinished(), fv::Time::unscaledTime());
        code = ok ? 0 : 1;
    } else {
        driver.RunFor(a.seconds);
        screenshot("End");
    }
    fv::Engine::Shutdown();
    if (pictures) fv::Renderer::Close();
    return code;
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
    if (a.headless) return runHeadless(a);
    if (a.autoplay) {
        std::fprintf(stderr, "frostivo: --autoplay needs --headless\n");
        return 2;
    }
    return fv::RunWindow(a.engine, a.width ? a.width : 720, a.height ? a.height : 1280, a.fullscreen);
}
