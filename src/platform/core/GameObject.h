#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace fv {

class GameObject;

// UI layout of an element under a canvas, in UI units.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 anchoredPosition, sizeDelta{100, 100};
};

class Transform {
public:
    explicit Transform(GameObject& o) : object_(o) {}
    GameObject& gameObject() const { return object_; }

    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);

    // The object's local-to-world map (x, y); z is kept separately.
    Affine localToWorld() const;
    Affine localMatrix() const;
    float worldZ() const;

    // UI layout, when the object is a UI element.
    bool isRect() const { return rect_ != nullptr; }
    RectTransform* rect() const { return rect_.get(); }
    void makeRect();
    Vec2 anchoredPosition() const { return rect_ ? rect_->anchoredPosition : Vec2{}; }
    void setAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return rect_ ? rect_->sizeDelta : Vec2{}; }
    void setSizeDelta(Vec2 s);
    // The element's rectangle in its own local frame (origin at the pivot).
    Rect localRect() const;
    Vec2 size() const {
        Rect r = localRect();
        return {r.w, r.h};
    }
    void setOffsetsZero();

private:
    friend class GameObject;
    GameObject& object_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::unique_ptr<RectTransform> rect_;
    Vec2 layoutPosition() const;  // pivot position in the parent's frame
};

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
    void SetActive(bool on);

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const { return children_[static_cast<size_t>(i)].get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    void SetAsLastSibling();
    // Moves under newParent (nullptr: a root of the current scene).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> DetachChild(GameObject* c);

    // Lookup below this object, inactive objects included: "A/B" relative path
    // or a plain name at any depth.
    GameObject* Find(const std::string& path) const;
    bool IsDescendantOf(const GameObject* ancestor) const;
    std::string Path() const;

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (auto t = GetComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>(), std::type_index(typeid(T))));
    }
    Component* AddComponent(std::unique_ptr<Component> c, std::type_index type);
    Component* AddComponentByName(const std::string& typeName);
    void RemoveComponent(Component* c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Runs handler `name` on every component of this object that has one.
    void SendMessage(const std::string& name, const Value& arg = {});

    // False once the object's memory is gone; for holders of raw pointers.
    static bool IsAlive(const GameObject* o);
    bool dontDestroyOnLoad = false;
    bool destroyed() const { return destroyed_; }

    // Engine side: lifecycle propagation.
    void Awaken();  // first activation: Awake + OnEnable of the subtree
    void NotifyActivation(bool nowActive);
    // How often this object has left the active tree (itself or an ancestor).
    uint32_t deactivations() const { return deactivations_; }
    bool destroyed_ = false;
    bool inScene_ = false;  // attached to the live world (not a staging tree)

private:
    Transform transform_;
    bool active_ = true;
    uint32_t deactivations_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace fv
