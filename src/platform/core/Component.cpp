/*
 * Gives components their enabling rules, timed sequences, delayed calls and named messages.
 * Sequences and delayed calls are handed to the Scheduler with this component as their owner,
 * while names are looked up in the tables of info_. The state of the object it sits on decides
 * whether a change of enabled_ runs hooks and whether a sequence may start.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace fv {

Component::Component() {
    lifetime::born(this);
}

Component::~Component() {
    // The Scheduler knows its work by this pointer, so that work is dropped before the pointer
    // goes stale.
    Scheduler::get().stopAll(this);
    Scheduler::get().CancelInvoke(this, "");
    lifetime::died(this);
}

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::typeName() const {
    static const std::string unknown = "Component";
    return info_ ? info_->name : unknown;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The new flag is already stored, so a component outside the scene or on an inactive object
    // keeps the setting without any hook running.
    if (!object_ || !object_->inScene_ || !object_->activeInHierarchy() || destroyed_) return;
    if (on) {
        if (!awoken_) {
            // Set before the hook runs, so an Awake() that switches the component off and on again
            // does not wake it twice.
            awoken_ = true;
            runAwake();
        }
        OnEnable();
        World::get().scheduleStart(this);
    } else {
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

bool Component::canRunSequences() const {
    // enabled_ is left out on purpose of this test: a disabled component on an active object may
    // still start sequences, unlike what isActiveAndEnabled() would allow.
    return !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::StartCoroutine(Routine r, std::string name) {
    if (!canRunSequences()) return;
    Scheduler::get().Start(this, std::move(name), std::move(r));
}

bool Component::StartCoroutine(const std::string& name, const Value& arg) {
    if (!info_ || !canRunSequences()) return false;
    auto it = info_->routines.find(name);
    if (it == info_->routines.end()) return false;
    // The table entry builds the routine for this component, and it is started under the same name
    // that StopCoroutine() takes.
    Scheduler::get().Start(this, name, it->second(*this, arg));
    return true;
}

void Component::StopCoroutine(const std::string& name) {
    Scheduler::get().stop(this, name);
}
void Component::StopAllCoroutines() {
    Scheduler::get().stopAll(this);
}
bool Component::IsCoroutineRunning(const std::string& name) const {
    return Scheduler::get().isRunning(const_cast<Component*>(this), name);
}

void Component::Invoke(const std::string& name, double delay) {
    Scheduler::get().Invoke(this, name, delay);
}
void Component::InvokeRepeating(const std::string& name, double firstDelay, double period) {
    Scheduler::get().Invoke(this, name, firstDelay, period);
}
void Component::CancelInvoke(const std::string& name) {
    Scheduler::get().CancelInvoke(this, name);
}
bool Component::IsInvoking(const std::string& name) const {
    return Scheduler::get().IsInvoking(const_cast<Component*>(this), name);
}

bool Component::handleMessage(const std::string& name, const Value& arg) {
    if (!info_ || destroyed_) return false;
    // A handler wins over a routine of the same name. It runs even on an inactive object, whereas
    // a routine there is refused and the message returns false.
    if (auto it = info_->handlers.find(name); it != info_->handlers.end()) {
        it->second(*this, arg);
        return true;
    }
    // A timed sequence may be the target of a message or delayed call too.
    if (info_->routines.count(name)) return StartCoroutine(name, arg);
    return false;
}

}  // namespace fv
