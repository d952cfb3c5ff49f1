#pragma once
#include <memory>
#include <string>
#include <vector>

namespace fv {

class GameObject;

// Builds object trees from scene data and prefabs. Everything is checked before
// anything is handed out; an error names file, object path and field.
class SceneLoader {
public:
    static std::vector<std::unique_ptr<GameObject>> buildScene(const std::string& name, std::string& error);
    static std::vector<std::unique_ptr<GameObject>> buildFromText(const std::string& file,
                                                                  const std::string& text,
                                                                  std::string& error);
    // A template copy, not yet in the world (add it with AddChild / AddRoot).
    static std::unique_ptr<GameObject> buildPrefab(const std::string& prefab, std::string& error);
    // Makes a template copy under parent (or as a scene root); nullptr on error (logged).
    static GameObject* instantiate(const std::string& prefab, GameObject* parent);
};

}  // namespace fv
