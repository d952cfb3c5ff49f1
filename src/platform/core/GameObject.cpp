/*
 * Keeps the object tree and drives component callbacks as parts of it enter or leave the active
 * scene. Each object owns its children and components, while parent_ is a plain back pointer. A
 * child added to an object in the scene has its whole subtree marked as in the scene and is then
 * awakened; later switches go through notifyActivation, which awakens or disables. Callbacks may
 * change the tree during the walk, so awaken checks the flags again between calls.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "platform/core/Lifetime.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace fv {

static std::unordered_set<const GameObject*>& liveObjects() {
    static std::unordered_set<const GameObject*> live;
    return live;
}

size_t GameObject::liveCount() {
    return liveObjects().size();
}

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {
    liveObjects().insert(this);
    lifetime::born(this);
}

GameObject::~GameObject() {
    // Children and components go first, while this object is still valid.
    children_.clear();
    components_.clear();
    liveObjects().erase(this);
    lifetime::died(this);
}

// The address is looked up before anything is read through it, so a pointer to freed memory is not
// dereferenced. An object marked destroyed but still in memory also gives false.
bool GameObject::isAlive(const GameObject* o) {
    return o && liveObjects().count(o) && !o->destroyed_;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

// Walks by index because Awake and OnEnable may append components or children, which would
// invalidate iterators. awoken_ is set before runAwake, so a later activation skips Awake and only
// repeats OnEnable.
void GameObject::awaken() {
    if (!inScene_ || !activeInHierarchy()) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->runAwake();
        }
        if (destroyed_) return;
        if (c->enabled() && !c->destroyed_) {
            c->OnEnable();
            World::get().scheduleStart(c);
        }
        // A callback may have switched this object or an ancestor off; the remaining components
        // and the children then wait for the next activation.
        if (destroyed_ || !activeInHierarchy()) return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        if (ch->active_ && !ch->destroyed_) ch->awaken();
    }
}

void GameObject::notifyActivation(bool nowActive) {
    if (nowActive) {
        awaken();
        return;
    }
    ++deactivations_;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (c->awoken_ && c->enabled()) c->OnDisable();
        Scheduler::get().stopAll(c.get());
    }
    for (auto& ch : children_)
        if (ch->active_) ch->notifyActivation(false);
}

// Stores the flag first and tells the subtree only if its effective state changed. Switching on a
// child under an inactive parent just sets active_, and the parent's own awaken reaches it later.
void GameObject::setActive(bool on) {
    if (active_ == on) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = on;
    if (!inScene_ || !parentActive || destroyed_) return;
    notifyActivation(on);
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    for (int i = 0; i < parent_->childCount(); ++i)
        if (parent_->child(i) == this) return i;
    return 0;
}

void GameObject::setAsLastSibling() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
    if (it == v.end()) return;
    auto self = std::move(*it);
    v.erase(it);
    v.push_back(std::move(self));
}

GameObject* GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject* c = child.get();
    c->parent_ = this;
    children_.push_back(std::move(child));
    if (inScene_) {
        // The whole subtree is marked before any Awake runs, since awaken does nothing on an
        // object outside the scene.
        std::function<void(GameObject*)> mark = [&](GameObject* o) {
            o->inScene_ = true;
            for (auto& k : o->children_) mark(k.get());
        };
        mark(c);
        if (c->activeInHierarchy()) c->awaken();
    }
    return c;
}

// Hands ownership to the caller, or gives nullptr when c is not a direct child. No callback runs
// and inScene_ stays as it was, so setParent can move an object without a fresh activation.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* c) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == c; });
    if (it == children_.end()) return nullptr;
    auto out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

// Refuses a move under itself or a descendant, which would make a cycle. The world pose is read
// before detaching, because afterwards the old parent no longer contributes to it.
void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isDescendantOf(this)) return;
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec2 worldScale = transform_.localToWorld().scale();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(this) : World::get().takeRoot(this);
    if (!self) return;
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        World::get().addRoot(std::move(self));
    }
    if (worldPositionStays) {
        // World scale 2 under a parent of scale 4 becomes local scale 0.5. A parent scale near
        // zero keeps the old local scale rather than dividing by it.
        Vec2 parentScale = parent_ ? parent_->transform().localToWorld().scale() : Vec2{1, 1};
        auto ls = transform_.localScale();
        if (parentScale.x > 1e-9f && parentScale.y > 1e-9f)
            transform_.setLocalScale({worldScale.x / parentScale.x, worldScale.y / parentScale.y, ls.z});
        transform_.setRotation(worldRot);
        transform_.setPosition(worldPos);
    }
    bool nowActive = activeInHierarchy();
    if (inScene_ && wasActive != nowActive) notifyActivation(nowActive);
}

// Backtracks over siblings of the same name: for "A/B" with two children named A, a first A
// without a B does not end the search.
static GameObject* findPathFrom(const GameObject* base, const std::vector<std::string>& segs, size_t i) {
    if (i == segs.size()) return const_cast<GameObject*>(base);
    for (auto& ch : base->children())
        if (!ch->destroyed() && ch->name == segs[i])
            if (auto r = findPathFrom(ch.get(), segs, i + 1)) return r;
    return nullptr;
}

static std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> segs;
    std::stringstream ss(path);
    std::string s;
    while (std::getline(ss, s, '/'))
        if (!s.empty()) segs.push_back(s);
    return segs;
}

static GameObject* findDeep(const GameObject* base, const std::vector<std::string>& segs) {
    for (auto& ch : base->children()) {
        if (ch->destroyed()) continue;
        if (ch->name == segs[0])
            if (auto r = findPathFrom(ch.get(), segs, 1)) return r;
        if (auto r = findDeep(ch.get(), segs)) return r;
    }
    return nullptr;
}

// A path that starts at a direct child wins over a match deeper down, even one under an earlier
// sibling.
GameObject* GameObject::find(const std::string& path) const {
    auto segs = splitPath(path);
    if (segs.empty()) return nullptr;
    if (auto r = findPathFrom(this, segs, 0)) return r;
    return findDeep(this, segs);
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

// info_ is null for a type that was never registered. On an active object in the scene, Awake and
// OnEnable run before this returns.
Component* GameObject::addComponent(std::unique_ptr<Component> c, std::type_index type) {
    c->object_ = this;
    c->info_ = Registry::get().find(type);
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (inScene_ && activeInHierarchy()) {
        raw->awoken_ = true;
        raw->runAwake();
        if (raw->enabled() && !raw->destroyed_) {
            raw->OnEnable();
            World::get().scheduleStart(raw);
        }
    }
    return raw;
}

// Only attaches the component and leaves Awake to a later awaken(); an unregistered name gives
// nullptr and changes nothing.
Component* GameObject::addComponentByName(const std::string& typeName) {
    const TypeInfo* info = Registry::get().find(typeName);
    if (!info) return nullptr;
    auto c = info->create();
    c->object_ = this;
    c->info_ = info;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    return raw;
}

void GameObject::removeComponent(Component* c) {
    World::get().Destroy(c);
}

void GameObject::sendMessage(const std::string& msg, const Value& arg) {
    if (destroyed_) return;
    // Handlers may add components; walk by index over the ones present now.
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed_) c->handleMessage(msg, arg);
    }
}

}  // namespace fv
