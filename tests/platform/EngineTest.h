#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/Driver.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace fv {

// The engine alone, headless, with simulated time: only the engine's component
// types are registered (a test adds its own helpers with RegisterComponent),
// the pictures, sounds and animation files are the project's, and scenes and
// prefabs are written in the test as text.
class EngineTest : public ::testing::Test {
protected:
    // "Empty": a camera (background #2B3A67) and nothing else.
    static const char* const kEmptyScene;

    void SetUp() override;
    void TearDown() override;
    // Boots the engine on the test's data folder, in the "Empty" scene.
    void boot();

    // Scene data or a prefab the test writes, under a name the loader finds.
    void AddScene(const std::string& name, const std::string& text);
    void AddPrefab(const std::string& name, const std::string& text);
    // Loads a scene by name and runs the frame that starts it.
    void StartAt(const std::string& scene);
    // Builds objects from scene text into the current scene; a load error
    // fails the test and adds nothing.
    std::vector<GameObject*> Build(const std::string& text);
    GameObject* find(const std::string& path) const { return World::get().find(path); }
    double now() const { return Time::unscaledTime(); }
    RecordingAudio& audio();

    Driver driver;
    std::filesystem::path dataDir;
};

}  // namespace fv
