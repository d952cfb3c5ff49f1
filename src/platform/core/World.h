#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace fv {

// Builds the objects of a named scene, or fails with a message; a scene is
// built completely before the world sees any of it.
using SceneBuilder =
    std::function<std::vector<std::unique_ptr<GameObject>>(const std::string& name, std::string& error)>;

struct AsyncLoad {
    std::string scene;
    float progress = 0;
    bool isDone = false;
    int framesLeft = 3;
    bool failed = false;
};

// The live object tree: the current scene's roots and the roots that survive
// scene changes, plus the lifecycle bookkeeping the frame loop needs.
class World {
public:
    static World& get();

    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    void addRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> takeRoot(GameObject* root);
    void dontDestroyOnLoad(GameObject* obj);
    void Destroy(GameObject* obj);
    void Destroy(Component* c);

    // Active objects only; "A/B/C" is C under B under A, A at any depth.
    GameObject* find(const std::string& path) const;
    GameObject* mainCamera() const;
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachObject([&](GameObject& o) {
            if (!found) found = o.getComponent<T>();
        });
        return found;
    }
    void forEachObject(const std::function<void(GameObject&)>& fn, bool activeOnly = false) const;
    std::vector<GameObject*> roots() const;

    // Scenes.
    const std::string& sceneName() const { return sceneName_; }
    void setSceneBuilder(SceneBuilder b) { builder_ = std::move(b); }
    // Queues a load for the start of the next frame; false (with message) for
    // an empty or unknown name, which leaves the current scene in place.
    bool loadScene(const std::string& name, std::string* error = nullptr);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name, std::string* error = nullptr);
    // Builds (and so checks) a scene now and keeps the tree for the next load
    // of that name; false (with the loader's message) when it cannot be built.
    // A scene change that passes through other scenes checks its target first.
    bool prepareScene(const std::string& name, std::string* error = nullptr);
    // The first scene at launch; a scene that cannot be built ends the run
    // with the loader's message (Device::quitError).
    void loadSceneNow(const std::string& name);
    bool applyPendingLoad();  // frame phase 1
    void advanceAsyncLoads();
    using SceneLoadedListener = std::function<void(const std::string&)>;
    void addSceneLoadedListener(const void* owner, SceneLoadedListener fn);
    void removeSceneLoadedListener(const void* owner);
    int loadCount() const { return loadCount_; }
    // Hooks of the modules above core. Each scene's objects arrive after the
    // scene hooks have run (physics puts its usual gravity back); the first
    // scene failing to build goes to the fatal hook (the device ends the run).
    // A module registers again on every boot; the same owner replaces its hook.
    void setSceneResetHook(const void* owner, std::function<void()> fn);
    void setFatalLoadHook(std::function<void(const std::string& message)> fn) { fatalLoad_ = std::move(fn); }

    // Lifecycle.
    void scheduleStart(Component* c);
    void runPendingStarts();
    void flushDestroyed();
    void forgetComponent(Component* c);
    void clear();

private:
    static void markInScene(GameObject* o, bool in);
    void destroyNow(GameObject* obj);
    std::vector<std::unique_ptr<GameObject>> sceneRoots_, persistentRoots_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Component*> pendingStarts_;
    std::string sceneName_;
    using SceneTree = std::vector<std::unique_ptr<GameObject>>;
    bool build(const std::string& name, SceneTree& roots, std::string* error) const;
    std::string pendingLoad_;
    SceneTree pendingRoots_;
    mutable std::string preparedName_;
    mutable SceneTree preparedRoots_;
    std::vector<std::pair<std::shared_ptr<AsyncLoad>, SceneTree>> asyncLoads_;
    SceneBuilder builder_;
    std::vector<std::pair<const void*, SceneLoadedListener>> listeners_;
    std::vector<std::pair<const void*, std::function<void()>>> sceneResetHooks_;
    std::function<void(const std::string&)> fatalLoad_;
    int loadCount_ = 0;
};

void Destroy(GameObject* obj);
void Destroy(Component* c);

}  // namespace fv
