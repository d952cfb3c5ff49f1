// Frostivo: make a frozen slush drink. Window mode for play, headless mode for
// tests, screenshots and the autoplay demo.
#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/HeadlessRun.h"
#include "game/Game.h"
#include "game/StartingState.h"
#include "platform/app/HeapReturn.h"
#include "platform/app/StartError.h"
#include "platform/app/StartOptions.h"
#include "platform/app/StopSignals.h"
#include "platform/app/Window.h"

int main(int argc, char** argv) {
    fv::ReturnLargeBlocksToTheSystem();
    const std::vector<std::string> args(argv + 1, argv + argc);
    fv::StartOptions options;
    try {
        options = fv::readStartOptions(args, fv::StartPlace::fromEnvironment());
    } catch (const fv::StartMistake& e) {
        // Started from the desktop menu, a mistake in a settings file has no terminal to go to.
        bool window = true;
        for (const std::string& a : args)
            window = window && a != "--headless" && a != "--help" && a != "--version";
        fv::reportStartFailure(e.what(), window);
        return 2;
    }
    if (options.then == fv::StartOptions::Then::Help) {
        std::fputs(fv::startHelp(), stdout);
        return 0;
    }
    if (options.then == fv::StartOptions::Then::Version) {
        std::fputs(fv::versionLine(), stdout);
        return 0;
    }
    fv::catchStopSignals();
    options.engine.registerGame = fv::RegisterGame;
    if (!fv::takeStartingState(options)) return 1;
    if (options.headless) return fv::RunHeadless(options);
    if (options.autoplay) return fv::RunWindowAutoplay(options);
    return fv::RunWindow(options.engine, options.width, options.height, options.fullscreen);
}
