#pragma once
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace fv {

class GameObject;
class Transform;
struct TypeInfo;
struct PointerEvent;

enum PointerEventKind : unsigned {
    kPointerDown = 1,
    kPointerUp = 2,
    kPointerExit = 4,
    kPointerEnter = 8,
    kBeginDrag = 16,
    kDrag = 32,
    kEndDrag = 64,
    kPointerClick = 128,
};

// Base of every behaviour attached to a GameObject. The engine calls the
// lifecycle hooks; named handlers and fields are declared once per type with
// ComponentInfo (see TypeInfo.h).
class Component {
public:
    Component();
    virtual ~Component();

    GameObject& gameObject() const {
        FV_ASSERT(object_ != nullptr, "a component is used only once it sits on an object");
        return *object_;
    }
    Transform& transform() const;
    const std::string& typeName() const;
    const TypeInfo* typeInfo() const { return info_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}

    // Pointer events; pointerEvents() says which of them this component takes.
    virtual unsigned pointerEvents() const { return 0; }
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    // A component that answers every hit test of its element with a miss.
    virtual bool VetoesRaycast() const { return false; }

    // Timed sequences.
    void StartCoroutine(Routine r, std::string name = "");
    bool StartCoroutine(const std::string& name, const Value& arg = {});
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    bool IsCoroutineRunning(const std::string& name) const;

    // Delayed calls of a named handler, in game time.
    void Invoke(const std::string& name, double delay);
    void InvokeRepeating(const std::string& name, double firstDelay, double period);
    void CancelInvoke(const std::string& name = "");
    bool IsInvoking(const std::string& name = "") const;

    // Runs the handler `name` if this component's type has one; true if it did.
    bool handleMessage(const std::string& name, const Value& arg);

    // Lifecycle state, as the engine keeps it.
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

protected:
    // For engine helpers only; game components override Awake and OnDestroy.
    virtual void beforeAwake() {}
    virtual void afterDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;
    bool canRunSequences() const;
    // The engine wakes and destroys components through these, so that helpers
    // such as SingleInstance add their part around the component's own hook.
    void runAwake() {
        beforeAwake();
        Awake();
    }
    void runOnDestroy() {
        OnDestroy();
        afterDestroy();
    }
    bool awoken_ = false, started_ = false, destroyed_ = false;
    GameObject* object_ = nullptr;
    const TypeInfo* info_ = nullptr;
    bool enabled_ = true;
};

}  // namespace fv
