#pragma once
#include "platform/core/Component.h"

namespace fv {

// Whether a second copy that wakes takes the place of the first.
enum class InstancePolicy {
    NewestWins,  // each scene's own copy (its menu manager, its click blocker)
    FirstStays,  // one service for the whole run; a later copy is a duplicate
};

// A component type with one process-wide Instance. The component becomes the
// Instance just before its Awake (unless the policy keeps an earlier one) and
// stops being it just after its OnDestroy, only if it still is: a newer copy
// that has taken over is left in place.
template <class T, InstancePolicy Policy = InstancePolicy::NewestWins>
class SingleInstance : public Component {
public:
    static inline T* Instance = nullptr;
    // False for a duplicate that a FirstStays service should remove.
    bool isInstance() const { return Instance == static_cast<const T*>(this); }

protected:
    void beforeAwake() override {
        if (Policy == InstancePolicy::FirstStays && Instance && !isInstance()) return;
        Instance = static_cast<T*>(this);
    }
    void afterDestroy() override {
        if (isInstance()) Instance = nullptr;
    }
};

}  // namespace fv
