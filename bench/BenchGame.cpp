/*
 * Clears the log and game state and swaps in a fresh audio backend before booting the engine, so
 * one process can run several benchmarks in turn.
 */
#include "BenchGame.h"

#include <cstdlib>
#include <memory>

#include "game/Game.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"

namespace fv::bench {

void bootGame(const std::string& dataDir, const std::string& galleryDir) {
    // Runs its initializer once, so later boots without a dataDir reuse this folder and its
    // contents.
    static std::string shared = [] {
        char tmpl[] = "/tmp/frostivo-bench-XXXXXX";
        return std::string(mkdtemp(tmpl));
    }();
    Log::setOutputEnabled(false);
    Log::clear();
    ResetGameState();
    AudioBackend::Set(std::make_unique<RecordingAudio>());
    EngineOptions o;
    o.assetDir = FV_ASSET_DIR;
    o.generatedDir = FV_GENERATED_DIR;
    o.dataDir = dataDir.empty() ? shared : dataDir;
    if (!galleryDir.empty()) o.galleryDir = galleryDir;
    o.registerGame = RegisterGame;
    Engine::boot(o);
}

}  // namespace fv::bench
