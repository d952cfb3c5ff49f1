/*
 * Runs the game from its start options and turns the outcome into an exit status, with or without
 * a window. Both entry points go through play(), which either lets the game run for a set time or
 * drives an Autoplay player whose callbacks feed the picture folder. RunHeadless adds the set-up
 * around it: the renderer when pictures or autoplay need one, then the engine, then the driver,
 * with the engine shut down before the renderer closes.
 */
#include "autoplay/HeadlessRun.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "autoplay/Autoplay.h"
#include "platform/app/Driver.h"
#include "platform/app/EndOfRun.h"
#include "platform/app/StartError.h"
#include "platform/app/StopSignals.h"
#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/host/Device.h"
#include "platform/render/DriverPin.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "platform/store/SafeFile.h"

namespace fv {

namespace {

// Every picture of a headless run goes through here: DIR/label.png, written
// safely (never through a link planted in the folder).
class PictureFolder {
public:
    explicit PictureFolder(std::string dir) : dir_(std::move(dir)) {}
    // An empty folder name means that no pictures are wanted; play() then leaves the player's
    // callbacks unset.
    bool wanted() const { return !dir_.empty(); }

    // A failure is only logged, so a lost picture does not change the exit status.
    void write(const std::string& label, const std::vector<uint8_t>& png) const {
        std::string err;
        if (png.empty())
            err = "nothing to write";
        else
            writeFileSafely(dir_ + "/" + label + ".png", png.data(), png.size(), err);
        if (!err.empty()) Log::write("Picture " + label + " failed: " + err);
    }
    // Draws a frame on the spot, because a headless run does not otherwise draw the screen it is
    // about to read.
    void screen(const std::string& label) const {
        Renderer::drawFrame();
        Texture2D frame(1, 1);
        if (Renderer::readPixels(frame))
            write(label, EncodePng(frame));
        else
            Log::write("Picture " + label + " failed: the screen cannot be read");
    }
    // The bytes are passed on unchanged, without decoding them.
    void copy(const std::string& label, const std::string& file) const {
        std::vector<uint8_t> bytes;
        std::string err;
        if (readWholeFile(file, bytes, err))
            write(label, bytes);
        else
            Log::write("Picture " + label + " failed: " + err);
    }

private:
    std::string dir_;
};

int play(const StartOptions& a, Driver& driver, const PictureFolder& pictures) {
    if (!a.autoplay) {
        driver.runFor(a.seconds);
        if (pictures.wanted()) pictures.screen("End");
        return 0;
    }
    int shot = 0;
    // The empty braces are the three callbacks, which Autoplay tests before calling; findPlayer
    // keeps its default, FindScenePlayer.
    Autoplay::Options play{a.drinks, a.seed, {}, {}, {}};
    if (pictures.wanted()) {
        play.onSceneSettled = [&](const std::string& scene) {
            char name[64];
            // The counter runs through the whole run, so names sort in the order taken: a third
            // picture, of HomeScene, becomes "03-HomeScene". Labels too long for the buffer are
            // cut.
            std::snprintf(name, sizeof name, "%02d-%s", ++shot, scene.c_str());
            pictures.screen(name);
        };
        play.onPicture = [&](const std::string& label, const std::string& file) {
            pictures.copy(label, file);
        };
        play.onRecordPicture = [&](const std::string& label, const Texture2D& tex) {
            pictures.write(label, EncodePng(tex));
        };
    }
    Autoplay player(driver, play);
    const bool ok = player.Run();
    std::printf("autoplay: %s, %d drink(s), %.1f simulated seconds\n", ok ? "ok" : "failed",
                player.drinksFinished(), Time::unscaledTime());
    int code = ok ? 0 : 1;
    // The report is written for a failed run too, and a report that cannot be written makes even a
    // good run return 1.
    if (!a.report.empty()) {
        const std::string report = player.ReportJson(ok) + "\n";
        std::string err;
        if (!writeFileSafely(a.report, report.data(), report.size(), err)) {
            std::fprintf(stderr, "frostivo: --report: %s\n", err.c_str());
            code = 1;
        }
    }
    return code;
}

}  // namespace

int RunWindowAutoplay(const StartOptions& a) {
    return RunWindowScripted(a.engine, a.width, a.height, a.drawEvery,
                             [&](Driver& driver) { return play(a, driver, PictureFolder("")); });
}

int RunHeadless(const StartOptions& a) {
    const PictureFolder pictures(a.screenshots);
    // Autoplay draws only when a picture is taken, but the game's own pictures
    // (the finished cup and slush, the saved drink) need the renderer.
    if (pictures.wanted() || a.autoplay) {
        // The last argument, 0, leaves a video driver already set in the environment alone. This
        // has to come before the renderer opens, when SDL picks its driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string err;
        // Width and height fall back separately: a width of 720 with height 0 opens 720 by 1920.
        if (!Renderer::open(a.width ? a.width : 1080, a.height ? a.height : 1920, false, false, err)) {
            reportStartFailure("cannot draw headless: " + err, false);
            return 1;
        }
        keepGraphicsDriverLoaded();
    }
    Engine::boot(a.engine);
    endRunAtExit();
    Driver driver;
    int code = 0;
    try {
        code = play(a, driver, pictures);
    } catch (const StopRequested& stop) {
        // The shell's convention for a run ended by a signal: SIGTERM, 15, gives 143. Catching it
        // here lets the shutdown below run as after a normal end.
        code = 128 + stop.signal;
    }
    Engine::shutdown();
    if (Renderer::isOpen()) Renderer::close();
    // Checked after the shutdown, and it overrides the run's own result: even a finished autoplay
    // returns 1.
    if (!Device::quitError().empty()) {
        reportStartFailure(Device::quitError(), false);
        return 1;
    }
    return code;
}

}  // namespace fv
