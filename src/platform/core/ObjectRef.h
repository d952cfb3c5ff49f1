#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"

namespace fv {

// A reference to an object or component kept across frames. It reads as the
// pointer while that very object lives and is not destroyed, and as nullptr
// afterwards, also when another object has since been made at the same address.
template <class T>
requires(std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>) class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* p) : ptr_(p), generation_(p ? lifetime::generationAt(address(p)) : 0) {}

    T* get() const {
        if (!generation_ || lifetime::generationAt(address(ptr_)) != generation_ || ptr_->destroyed())
            return nullptr;
        return ptr_;
    }
    operator T*() const { return get(); }
    T* operator->() const {
        T* p = get();
        FV_ASSERT(p, "the referenced object is alive");
        return p;
    }

private:
    static const void* address(const T* p) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const Component*>(p);
        else
            return static_cast<const GameObject*>(p);
    }
    T* ptr_ = nullptr;
    uint64_t generation_ = 0;
};

}  // namespace fv
