#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Math.h"

namespace fv {

class Texture2D;

// A picture: a named art file or a texture made at run time, with a pivot.
struct Sprite {
    std::string name;
    std::string file;  // rasterised PNG, "" for run-time pictures
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    std::shared_ptr<Texture2D> texture;  // run-time pictures, or loaded on demand
};

struct AudioClip {
    std::string name;
    std::string file;
    double length = 0;  // seconds, read from the WAV header when present
};

// Named assets that scene data refers to. Sources live in the source tree
// (assets/), generated files (rasterised art, synthesised sounds) in the build.
class Assets {
public:
    static Assets& get();
    Assets();
    ~Assets();
    void setRoots(const std::string& sourceDir, const std::string& generatedDir);
    const std::string& sourceDir() const { return source_; }
    const std::string& generatedDir() const { return generated_; }

    const Sprite* getSprite(const std::string& name);                                 // nullptr when unknown
    const AudioClip* getClip(const std::string& name);                                // nullptr when unknown
    const nlohmann::json* getJson(const std::string& kind, const std::string& name);  // anim, prefabs
    // The same, with why it failed: no such file, or where its text is broken.
    const nlohmann::json* getJson(const std::string& kind, const std::string& name, std::string& error);
    std::string scenePath(const std::string& scene) const;
    std::string readScene(const std::string& scene, std::string& error);
    // Data given as text in place of a file of that kind ("scenes", "prefabs",
    // "anim") and name, until the roots are set again; for tests and tools.
    void provideText(const std::string& kind, const std::string& name, const std::string& text);

    // Asset names are plain file names inside their folder: not empty, no
    // folder separators, no "..", so scene data cannot reach outside assets/.
    static bool isPlainName(const std::string& name);
    // Deeper nesting than this in a data file is refused, so that neither
    // reading nor copying it can exhaust the stack.
    static constexpr int kMaxJsonDepth = 256;
    static int jsonDepth(const nlohmann::json& j);

private:
    std::string source_, generated_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> json_;
    std::map<std::string, std::string> sceneText_;
    std::map<std::string, std::string> provided_;  // by kind/name
    std::string sourceText(const std::string& kind, const std::string& name) const;
};

}  // namespace fv
