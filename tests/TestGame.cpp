/*
 * Boots the engine for each test on its own temporary data folder and takes it down again. SetUp
 * and the relaunching helpers all go through boot, which reads assetDir and kiosk, so a change to
 * either counts from the next boot.
 */
#include "TestGame.h"

#include <unistd.h>

#include "game/Game.h"
#include "platform/core/Registry.h"

namespace fv {

void TestGame::SetUp() {
    char tmpl[] = "/tmp/frostivo-test-XXXXXX";
    dataDir = mkdtemp(tmpl);
    Log::setOutputEnabled(false);
    Log::clear();
    boot();
}

void TestGame::TearDown() {
    Engine::shutdown();
    Registry::get().reset();  // the next test registers what it needs afresh
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing.
    std::filesystem::remove_all(dataDir, ec);
}

void TestGame::boot() {
    AudioBackend::Set(std::make_unique<RecordingAudio>());
    EngineOptions o;
    o.assetDir = assetDir;
    o.generatedDir = FV_GENERATED_DIR;
    o.dataDir = dataDir.string();
    o.galleryDir = (dataDir / "gallery").string();
    o.registerGame = RegisterGame;
    o.kiosk = kiosk;
    Engine::boot(o);
}

void TestGame::Relaunch() {
    Engine::shutdown();
    boot();
}

// An earlier copy is removed first, so edits do not add up; assetDir stays on the copy for later
// relaunches.
void TestGame::BootOnAssetCopy(const std::function<void(const std::filesystem::path&)>& edit) {
    Engine::shutdown();
    const std::filesystem::path copy = dataDir / "assets";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(FV_ASSET_DIR, copy, std::filesystem::copy_options::recursive);
    edit(copy);
    assetDir = copy.string();
    boot();
}

void TestGame::StartAt(const std::string& scene) {
    driver.step();  // services start
    World::get().loadScene(scene);
    driver.step();
}

// The extra step after the match lets the new scene start.
bool TestGame::WaitForScene(const std::string& name, double maxSeconds) {
    return driver.runUntil([&] { return World::get().sceneName() == name; }, maxSeconds) &&
           (driver.step(), true);
}

bool TestGame::CurtainShown() const {
    return World::get().find("TransitionImageC") != nullptr;
}

// The cast holds because boot installs a RecordingAudio each time.
RecordingAudio& TestGame::audio() {
    return static_cast<RecordingAudio&>(AudioBackend::get());
}

}  // namespace fv
