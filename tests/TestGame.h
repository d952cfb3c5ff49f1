#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/store/PlayerPrefs.h"

namespace fv {

// Registers a component type that only this test uses, before or after SetUp.
// The fixture resets the registry after each test, so no guard is needed; this
// is RegisterComponent by another name.
template <class T>
void RegisterForTests(const std::string& name) {
    RegisterComponent<T>(name);
}

// Runs the real game headless on the real scene data, with simulated time,
// a recording sound backend and a fresh data folder per test.
class TestGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots at the launch scene (the services come up), then goes straight to `scene`.
    void StartAt(const std::string& scene);
    void boot();
    void Relaunch();  // shut down and boot again on the same data folder
    // Shuts down and boots again on a copy of the assets that edit has changed.
    void BootOnAssetCopy(const std::function<void(const std::filesystem::path& assets)>& edit);

    // Steps until the scene is `name` and it has started; false on time-out.
    bool WaitForScene(const std::string& name, double maxSeconds = 30);
    bool CurtainShown() const;
    GameObject* find(const std::string& path) const { return World::get().find(path); }
    double now() const { return Time::unscaledTime(); }
    RecordingAudio& audio();

    Driver driver;
    std::filesystem::path dataDir;
    std::string assetDir = FV_ASSET_DIR;  // a test may boot on a changed copy
    bool kiosk = false;                   // the next boot's kiosk setting
};

}  // namespace fv
