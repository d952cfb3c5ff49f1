#include "TestGame.h"

#include <unistd.h>

#include "game/Game.h"
#include "platform/core/Registry.h"

namespace fv {

void TestGame::SetUp() {
    char tmpl[] = "/tmp/frostivo-test-XXXXXX";
    dataDir = mkdtemp(tmpl);
    Log::SetOutputEnabled(false);
    Log::Clear();
    Boot();
}

void TestGame::TearDown() {
    Engine::Shutdown();
    Registry::Get().reset();  // the next test registers what it needs afresh
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void TestGame::Boot() {
    ResetGameState();
    AudioBackend::Set(std::make_unique<RecordingAudio>());
    EngineOptions o;
    o.assetDir = assetDir;
    o.generatedDir = FV_GENERATED_DIR;
    o.dataDir = dataDir.string();
    o.galleryDir = (dataDir / "gallery").string();
    o.registerGame = RegisterGame;
    Engine::Boot(o);
}

void TestGame::Relaunch() {
    Engine::Shutdown();
    Boot();
}

void TestGame::BootOnAssetCopy(const std::function<void(const std::filesystem::path&)>& edit) {
    Engine::Shutdown();
    const std::filesystem::path copy = dataDir / "assets";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(FV_ASSET_DIR, copy, std::filesystem::copy_options::recursive);
    edit(copy);
    assetDir = copy.string();
    Boot();
}

void TestGame::StartAt(const std::string& scene) {
    driver.Step();  // services start
    World::Get().LoadScene(scene);
    driver.Step();
}

bool TestGame::WaitForScene(const std::string& name, double maxSeconds) {
    return driver.RunUntil([&] { return World::Get().sceneName() == name; }, maxSeconds) &&
           (driver.Step(), true);
}

bool TestGame::CurtainShown() const {
    return World::Get().Find("TransitionImageC") != nullptr;
}

RecordingAudio& TestGame::audio() {
    return static_cast<RecordingAudio&>(AudioBackend::Get());
}

}  // namespace fv
