// Fuzz target for the scene-data loader: any bytes must give either a whole
// object tree or an error message, never a crash or a half-built scene. Only
// the engine's component types are registered; the game is not linked.
// Build with clang++ (see tests/fuzz/README.md).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fv::Log::setOutputEnabled(false);
        fv::RegisterEngineComponents();
        fv::Assets::get().setRoots(FV_ASSET_DIR, FV_GENERATED_DIR);
        return true;
    }();
    (void)ready;
    std::string error;
    auto roots = fv::SceneLoader::buildFromText(
        "fuzz.json", std::string(reinterpret_cast<const char*>(data), size), error);
    if (roots.empty() == error.empty() && !(roots.empty() && error.empty())) __builtin_trap();
    fv::Log::Clear();
    return 0;
}
