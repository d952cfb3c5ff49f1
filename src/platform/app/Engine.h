#pragma once
#include <functional>
#include <string>

namespace fv {

struct EngineOptions {
    std::string assetDir;      // sources: scenes, prefabs, anim, art SVGs
    std::string generatedDir;  // build output: rasterised art, sounds
    std::string dataDir;       // the app's own storage
    std::string galleryDir;
    std::string firstScene = "Launch";  // "": no scene until one is loaded
    unsigned seed = 1;
    bool kiosk = false;                  // Device::kiosk(): a child alone, no way out but the adult's hold
    std::string startScene;              // window play: straight on to this scene after the first frame
    bool verbose = false;                // start-up timings and frames presented in the log
    std::string timingsFile;             // and as JSON there (window play)
    std::function<void()> registerGame;  // the game layer registers its components
    std::function<void()> prefsOpened;   // the store is read, no scene yet (starting settings)
};

// The frame loop. A front end (window or headless driver) calls Frame once per
// displayed frame with the real frame time; everything else happens inside.
class Engine {
public:
    static void boot(const EngineOptions& options);
    static void frame(double dt);
    static void shutdown();
    static const EngineOptions& options();
    // Drawing hook: called in the draw phase when a picture is wanted.
    static void setDrawHook(std::function<void()> draw) { drawHook() = std::move(draw); }
    static void requestDraw() { drawRequested() = true; }
    static bool running();

private:
    static std::function<void()>& drawHook();
    static bool& drawRequested();
};

void RegisterEngineComponents();

}  // namespace fv
