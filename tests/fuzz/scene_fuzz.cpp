// Fuzz target for the scene-data loader: any bytes must give either a whole
// object tree or an error message, never a crash or a half-built scene. A tree
// that loads is put into the world and run for a few frames, so its bodies and
// shapes reach the physics and its components wake up, start and update. Only
// the engine's component types are registered; the game is not linked.
// Build with clang++ (see tests/fuzz/README.md).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/World.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Physics2D.h"

namespace {

void bootOnce() {
    static bool ready = [] {
        fv::Log::setOutputEnabled(false);
        static char tmpl[] = "/tmp/frostivo-scene-fuzz-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        if (!dir) __builtin_trap();
        // The run's data folder goes with the run.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(tmpl, ec);
        });
        fv::AudioBackend::Set(std::make_unique<fv::RecordingAudio>());
        fv::EngineOptions o;
        o.assetDir = FV_ASSET_DIR;
        o.generatedDir = FV_GENERATED_DIR;
        o.dataDir = dir;
        o.galleryDir = std::string(dir) + "/gallery";
        o.firstScene = "";
        fv::Engine::boot(o);
        return true;
    }();
    (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bootOnce();
    std::string error;
    auto roots = fv::SceneLoader::buildFromText(
        "fuzz.json", std::string(reinterpret_cast<const char*>(data), size), error);
    if (roots.empty() == error.empty() && !(roots.empty() && error.empty())) __builtin_trap();
    for (auto& r : roots) fv::World::get().addRoot(std::move(r));
    // Three frames of 0.05 s: starts, several fixed steps with the physics,
    // updates, animation and the end of the frame.
    for (int i = 0; i < 3; ++i) fv::Engine::frame(0.05);
    fv::World::get().clear();
    fv::Scheduler::get().clear();
    fv::Physics2D::reset();
    static_cast<fv::RecordingAudio&>(fv::AudioBackend::get()).events.clear();
    fv::Log::clear();
    return 0;
}
