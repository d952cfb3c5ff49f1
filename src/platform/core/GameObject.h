#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"

namespace fv {

class GameObject;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const {
        FV_ASSERT(i >= 0 && i < childCount(), "child index in range");
        return children_[static_cast<size_t>(i)].get();
    }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    void setAsLastSibling();
    // Moves under newParent (nullptr: a root of the current scene).
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject* addChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> detachChild(GameObject* c);

    // Lookup below this object, inactive objects included: "A/B" relative path
    // or a plain name at any depth.
    GameObject* find(const std::string& path) const;
    bool isDescendantOf(const GameObject* ancestor) const;
    std::string path() const;

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = true) const {
        if (auto t = getComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(std::make_unique<T>(), std::type_index(typeid(T))));
    }
    Component* addComponent(std::unique_ptr<Component> c, std::type_index type);
    Component* addComponentByName(const std::string& typeName);
    void removeComponent(Component* c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Runs handler `name` on every component of this object that has one.
    void sendMessage(const std::string& name, const Value& arg = {});

    // False once the object's memory is gone. It goes by the address alone,
    // so it cannot tell a new object made at the same address from the old
    // one: a pointer kept across frames is an ObjectRef (ObjectRef.h).
    static bool isAlive(const GameObject* o);
    static size_t liveCount();  // objects in memory, in any tree
    bool dontDestroyOnLoad = false;
    bool destroyed() const { return destroyed_; }

    // How often this object has left the active tree (itself or an ancestor).
    uint32_t deactivations() const { return deactivations_; }
    bool inScene() const { return inScene_; }  // attached to the live world (not a staging tree)

private:
    friend class World;
    friend class Component;
    void awaken();  // first activation: Awake + OnEnable of the subtree
    void notifyActivation(bool nowActive);
    bool destroyed_ = false;
    bool inScene_ = false;
    Transform transform_;
    bool active_ = true;
    uint32_t deactivations_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace fv
