/*
 * Gives each engine test a freshly booted engine on its own temporary data folder, with recorded
 * audio and a scene that holds just a camera. Scenes and prefabs are supplied as text through
 * Assets, and objects built from text are handed to the World. TearDown shuts the engine down
 * before it resets the registries and deletes the folder.
 */
#include "EngineTest.h"

#include <unistd.h>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/data/Assets.h"
#include "platform/data/Layers.h"
#include "platform/data/SceneLoader.h"

namespace fv {

const char* const EngineTest::kEmptyScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#2B3A67"}]}]})";

void EngineTest::SetUp() {
    char tmpl[] = "/tmp/frostivo-engine-test-XXXXXX";
    // mkdtemp writes the final name into its argument, so tmpl has to be a writable array and not
    // a pointer to a literal.
    dataDir = mkdtemp(tmpl);
    Log::setOutputEnabled(false);
    Log::clear();
    boot();
}

void EngineTest::boot() {
    // audio() casts the installed backend to RecordingAudio and depends on this line.
    AudioBackend::Set(std::make_unique<RecordingAudio>());
    EngineOptions o;
    o.assetDir = FV_ASSET_DIR;
    o.generatedDir = FV_GENERATED_DIR;
    o.dataDir = dataDir.string();
    o.galleryDir = (dataDir / "gallery").string();
    o.firstScene = "";
    Engine::boot(o);
    AddScene("Empty", kEmptyScene);
    World::get().loadSceneNow("Empty");
}

void EngineTest::TearDown() {
    Engine::shutdown();
    Registry::get().reset();  // the next test registers what it needs afresh
    Layers::reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void EngineTest::AddScene(const std::string& name, const std::string& text) {
    Assets::get().provideText("scenes", name, text);
}

void EngineTest::AddPrefab(const std::string& name, const std::string& text) {
    Assets::get().provideText("prefabs", name, text);
}

void EngineTest::StartAt(const std::string& scene) {
    driver.step();
    std::string err;
    EXPECT_TRUE(World::get().loadScene(scene, &err)) << err;
    driver.step();  // the load takes effect and the scene starts
}

std::vector<GameObject*> EngineTest::Build(const std::string& text) {
    std::string err;
    auto roots = SceneLoader::buildFromText("test.json", text, err);
    EXPECT_EQ(err, "");
    std::vector<GameObject*> out;
    for (auto& r : roots) {
        // The raw pointer is taken before the move; from then on the World owns the object.
        out.push_back(r.get());
        World::get().addRoot(std::move(r));
    }
    return out;
}

RecordingAudio& EngineTest::audio() {
    return static_cast<RecordingAudio&>(AudioBackend::get());
}

}  // namespace fv
