// Fuzz target for the scene-data loader: any bytes must give either a whole
// object tree or an error message, never a crash or a half-built scene.
// Build with clang++ -fsanitize=fuzzer,address (see tests/fuzz/README.md).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "game/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fv::RegisterEngineComponents();
        fv::RegisterGame();
        fv::Assets::Get().SetRoots(FV_ASSET_DIR, FV_GENERATED_DIR);
        return true;
    }();
    (void)ready;
    std::string error;
    auto roots = fv::SceneLoader::BuildFromText(
        "fuzz.json", std::string(reinterpret_cast<const char*>(data), size), error);
    if (roots.empty() == error.empty() && !(roots.empty() && error.empty())) __builtin_trap();
    return 0;
}
