/*
 * Owns the object trees of the current scene and the roots that outlive it, and drives scene
 * changes, destruction and first Starts. A load builds its tree at once but keeps it pending until
 * applyPendingLoad swaps it in, destroying the old scene before the new one wakes. Destruction has
 * two stages: destroyNow runs the callbacks and sets the flags, then the object sits in graveyard_
 * until flushDestroyed frees it. Components waiting for Start are queued and run by
 * runPendingStarts.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace fv {

World& World::get() {
    static World w;
    return w;
}

void Destroy(GameObject* obj) {
    World::get().Destroy(obj);
}
void Destroy(Component* c) {
    World::get().Destroy(c);
}

void World::markInScene(GameObject* o, bool in) {
    o->inScene_ = in;
    for (auto& c : o->children()) markInScene(c.get(), in);
}

GameObject* World::createObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(name);
    if (parent) return parent->addChild(std::move(obj));
    GameObject* raw = obj.get();
    addRoot(std::move(obj));
    return raw;
}

void World::addRoot(std::unique_ptr<GameObject> root) {
    FV_ASSERT(root && !root->parent(), "a root is an object without a parent");
    GameObject* raw = root.get();
    bool wasIn = raw->inScene_;
    (raw->dontDestroyOnLoad ? persistentRoots_ : sceneRoots_).push_back(std::move(root));
    // A tree that was in the world before, such as one taken out and put back, is not woken a
    // second time.
    if (!wasIn) {
        markInScene(raw, true);
        if (raw->activeSelf()) raw->awaken();
    }
}

std::unique_ptr<GameObject> World::takeRoot(GameObject* root) {
    for (auto* list : {&sceneRoots_, &persistentRoots_}) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == root; });
        if (it != list->end()) {
            auto out = std::move(*it);
            list->erase(it);
            return out;
        }
    }
    return nullptr;
}

void World::dontDestroyOnLoad(GameObject* obj) {
    while (obj->parent()) obj = obj->parent();
    if (obj->dontDestroyOnLoad) return;
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](auto& p) { return p.get() == obj; });
    // Set even when the root is not in sceneRoots_, so that a later addRoot files it among the
    // persistent ones.
    obj->dontDestroyOnLoad = true;
    if (it == sceneRoots_.end()) return;
    auto keep = std::move(*it);
    sceneRoots_.erase(it);
    persistentRoots_.push_back(std::move(keep));
}

void World::destroyNow(GameObject* obj) {
    if (obj->destroyed_) return;
    if (obj->inScene_ && obj->activeInHierarchy()) obj->notifyActivation(false);
    std::function<void(GameObject*)> kill = [&](GameObject* o) {
        for (auto& c : o->components()) {
            if (c->destroyed_) continue;
            if (c->awoken_) c->runOnDestroy();
            c->destroyed_ = true;
            forgetComponent(c.get());
        }
        o->destroyed_ = true;
        for (auto& ch : o->children()) kill(ch.get());
    };
    kill(obj);
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](auto& l) {
                                        for (auto& c : obj->components())
                                            if (l.first == c.get()) return true;
                                        return false;
                                    }),
                     listeners_.end());
}

void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    destroyNow(obj);
    // Detached only after the callbacks, which can therefore still see the parent. The memory is
    // kept in graveyard_, so code further up the stack that holds this pointer can still read its
    // destroyed flag.
    std::unique_ptr<GameObject> owned = obj->parent() ? obj->parent()->detachChild(obj) : takeRoot(obj);
    if (owned) graveyard_.push_back(std::move(owned));
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    GameObject& o = c->gameObject();
    if (c->awoken_ && c->enabled() && o.activeInHierarchy()) c->OnDisable();
    if (c->awoken_) c->runOnDestroy();
    c->destroyed_ = true;
    forgetComponent(c);
    removeSceneLoadedListener(c);
}

void World::forgetComponent(Component* c) {
    Scheduler::get().stopAll(c);
    Scheduler::get().CancelInvoke(c, "");
    // Blanked, not erased: runPendingStarts may be walking this list by index, and an erase would
    // shift the next entry into a slot already passed.
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, static_cast<Component*>(nullptr));
    removeSceneLoadedListener(c);
}

void World::forEachObject(const std::function<void(GameObject&)>& fn, bool activeOnly) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.destroyed_ || (activeOnly && !o.activeSelf())) return;
        fn(o);
        // Indexed, with the size read again each time, because fn may add children and move the
        // vector's storage.
        for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (auto* list : {&sceneRoots_, &persistentRoots_})
        for (size_t i = 0; i < list->size(); ++i) walk(*(*list)[i]);
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto* list : {&sceneRoots_, &persistentRoots_})
        for (auto& r : *list)
            if (!r->destroyed_) out.push_back(r.get());
    return out;
}

GameObject* World::find(const std::string& path) const {
    std::vector<std::string> segs;
    std::stringstream ss(path);
    for (std::string s; std::getline(ss, s, '/');)
        if (!s.empty()) segs.push_back(s);
    if (segs.empty()) return nullptr;
    GameObject* found = nullptr;
    // Matches the remaining segments against direct children and backtracks between siblings of
    // the same name. The first segment may be an active object at any depth: "Panel/Button" finds
    // the Button under a second Panel when the first Panel has none. Empty segments were dropped,
    // so "/Panel//Button" means the same.
    std::function<GameObject*(GameObject*, size_t)> down = [&](GameObject* o, size_t i) -> GameObject* {
        if (i == segs.size()) return o;
        for (auto& ch : o->children())
            if (!ch->destroyed_ && ch->activeSelf() && ch->name == segs[i])
                if (auto r = down(ch.get(), i + 1)) return r;
        return nullptr;
    };
    forEachObject(
        [&](GameObject& o) {
            if (!found && o.name == segs[0]) found = down(&o, 1);
        },
        true);
    return found;
}

GameObject* World::mainCamera() const {
    GameObject* cam = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!cam && o.tag == "MainCamera") cam = &o;
        },
        true);
    return cam;
}

bool World::build(const std::string& name, SceneTree& roots, std::string* error) const {
    std::string err;
    roots.clear();
    if (name.empty())
        err = "scene name is empty";
    else if (!builder_)
        err = "no scene data";
    else if (name == preparedName_ && !preparedRoots_.empty()) {
        // The prepared tree is handed out once; a further request for the same scene goes to the
        // builder. Preparing the same scene twice just takes the tree out and puts it back.
        roots = std::move(preparedRoots_);
        preparedRoots_.clear();
        preparedName_.clear();
    } else
        roots = builder_(name, err);
    if (err.empty()) return true;
    if (error) *error = err;
    roots.clear();
    return false;
}

// The scene is built (and so checked) when it is asked for; the built tree
// waits, outside the world, until the load takes effect.
bool World::loadScene(const std::string& name, std::string* error) {
    SceneTree roots;
    if (!build(name, roots, error)) return false;
    // Replaces an earlier request that has not taken effect yet. A failed build returns above and
    // leaves that request alone.
    pendingLoad_ = name;
    pendingRoots_ = std::move(roots);
    return true;
}

bool World::prepareScene(const std::string& name, std::string* error) {
    SceneTree roots;
    if (!build(name, roots, error)) return false;
    preparedName_ = name;
    preparedRoots_ = std::move(roots);
    return true;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(const std::string& name, std::string* error) {
    SceneTree roots;
    if (!build(name, roots, error)) return nullptr;
    auto op = std::make_shared<AsyncLoad>();
    op->scene = name;
    asyncLoads_.push_back({op, std::move(roots)});
    return op;
}

void World::advanceAsyncLoads() {
    for (auto& [op, roots] : asyncLoads_) {
        if (op->isDone) continue;
        // Only the waiting is spread over calls, as the tree is already built. With framesLeft 3
        // and progress 0, progress goes to 0.3, 0.6 and then 1, and the last call makes the scene
        // pending; before that it is capped at 0.9.
        if (--op->framesLeft > 0) {
            op->progress = std::min(0.9f, op->progress + 0.3f);
        } else {
            op->progress = 1.0f;
            op->isDone = true;
            pendingLoad_ = op->scene;
            pendingRoots_ = std::move(roots);
        }
    }
    std::erase_if(asyncLoads_, [](auto& load) { return load.first->isDone; });
}

void World::setSceneResetHook(const void* owner, std::function<void()> fn) {
    for (auto& [o, hook] : sceneResetHooks_)
        if (o == owner) {
            hook = std::move(fn);
            return;
        }
    sceneResetHooks_.emplace_back(owner, std::move(fn));
}

void World::loadSceneNow(const std::string& name) {
    std::string err;
    if (!loadScene(name, &err)) {
        Log::write("Scene \"" + name + "\" could not be loaded: " + err);
        if (fatalLoad_) fatalLoad_("scene \"" + name + "\" could not be loaded: " + err);
        return;
    }
    applyPendingLoad();
}

bool World::applyPendingLoad() {
    if (pendingLoad_.empty()) return false;
    // The request is emptied before any callback runs, so a loadScene made while the new scene
    // wakes is kept as the next request.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    auto roots = std::move(pendingRoots_);
    pendingRoots_.clear();
    // The old scene goes first, whole.
    auto old = std::move(sceneRoots_);
    sceneRoots_.clear();
    // Every old root gets its callbacks before any is freed, so an OnDestroy can still reach
    // objects in the other trees. The flush below then frees them, so this must not be called from
    // the old scene's own components.
    for (auto& r : old) destroyNow(r.get());
    for (auto& r : old) graveyard_.push_back(std::move(r));
    flushDestroyed();

    sceneName_ = name;
    ++loadCount_;
    // Every scene starts with time running and the usual gravity; a scene
    // that pauses or changes gravity sets its own as it wakes, below. A path
    // that left the last scene paused would otherwise freeze every scene
    // after it, and gravity switched off for one scene's stickers would
    // leave every later scene floating.
    Time::setTimeScale(1);
    for (auto& [owner, reset] : sceneResetHooks_) reset();
    // All roots are marked and listed before the first one wakes, so an Awake can find objects in
    // any of them. The raw pointers are kept apart because waking may add, move or remove entries
    // of sceneRoots_.
    std::vector<GameObject*> raw;
    for (auto& r : roots) {
        raw.push_back(r.get());
        markInScene(r.get(), true);
        sceneRoots_.push_back(std::move(r));
    }
    for (GameObject* r : raw)
        if (!r->destroyed_ && r->activeSelf()) r->awaken();
    // Walks a copy, since a listener may add or remove listeners. One added in this round is first
    // called on the next load.
    auto listeners = listeners_;
    for (auto& entry : listeners) {
        const void* owner = entry.first;
        // A listener removed by an earlier one in this round is not called.
        bool still =
            std::any_of(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.first == owner; });
        if (still) entry.second(name);
    }
    return true;
}

void World::addSceneLoadedListener(const void* owner, SceneLoadedListener fn) {
    listeners_.emplace_back(owner, std::move(fn));
}

void World::removeSceneLoadedListener(const void* owner) {
    std::erase_if(listeners_, [&](auto& l) { return l.first == owner; });
}

void World::scheduleStart(Component* c) {
    if (c->started_ || c->destroyed_) return;
    if (std::find(pendingStarts_.begin(), pendingStarts_.end(), c) == pendingStarts_.end())
        pendingStarts_.push_back(c);
}

void World::runPendingStarts() {
    // Starts may make new components ready; those run in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c || c->started_ || c->destroyed_) continue;
        // A disabled or inactive component stays queued and is tried again on the next pass.
        if (!c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        // Set before Start runs, so that a scheduleStart made from inside it does not queue the
        // component again.
        c->started_ = true;
        pendingStarts_[i] = nullptr;
        c->Start();
    }
    std::erase_if(pendingStarts_, [](Component* c) { return !c || c->started_; });
}

void World::flushDestroyed() {
    graveyard_.clear();
}

void World::clear() {
    // Both lists get their callbacks before either is freed, so an OnDestroy may still touch
    // objects under other roots.
    for (auto* list : {&sceneRoots_, &persistentRoots_})
        for (auto& r : *list) destroyNow(r.get());
    sceneRoots_.clear();
    persistentRoots_.clear();
    graveyard_.clear();
    pendingStarts_.clear();
    listeners_.clear();
    asyncLoads_.clear();
    pendingLoad_.clear();
    pendingRoots_.clear();
    preparedName_.clear();
    preparedRoots_.clear();
    sceneName_.clear();
    loadCount_ = 0;
}

}  // namespace fv
