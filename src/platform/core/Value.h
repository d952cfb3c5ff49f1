/*
 * Carries one optional argument of a few fixed kinds, held in a variant. Implicit constructors let
 * callers pass a plain value, and the as... readers convert between numbers, flags and text where
 * they can. A reader that finds no usable kind gives 0, false, an empty string or null instead of
 * throwing. Pointers are held as they are, without ownership.
 */
#pragma once
#include <string>
#include <variant>

namespace fv {

class GameObject;
struct Sprite;
struct PointerEvent;

// The one argument a message, binding or delayed call may carry.
struct Value {
    std::variant<std::monostate, int, float, bool, std::string, GameObject*, const Sprite*, PointerEvent*> v;

    Value() = default;
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double f) : v(static_cast<float>(f)) {}
    Value(bool b) : v(b) {}
    // Needed for string literals: without it a const char* would convert to bool, which C++
    // prefers over building a std::string.
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(GameObject* o) : v(o) {}
    Value(const Sprite* s) : v(s) {}
    Value(PointerEvent* e) : v(e) {}

    // Relies on std::monostate staying the first alternative of the variant.
    bool empty() const { return v.index() == 0; }
    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    std::string asString() const;
    GameObject* asObject() const;
    const Sprite* asSprite() const;
    PointerEvent* asPointerEvent() const {
        if (auto p = std::get_if<PointerEvent*>(&v)) return *p;
        return nullptr;
    }
};

inline int Value::asInt() const {
    if (auto p = std::get_if<int>(&v)) return *p;
    if (auto p = std::get_if<float>(&v)) return static_cast<int>(*p);
    if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
    if (auto p = std::get_if<std::string>(&v)) {
        try {
            // Reads a leading number, so "12px" gives 12; text with no number, or one out of
            // range, throws and ends as 0.
            return std::stoi(*p);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}
inline float Value::asFloat() const {
    if (auto p = std::get_if<float>(&v)) return *p;
    if (auto p = std::get_if<int>(&v)) return static_cast<float>(*p);
    return static_cast<float>(asInt());
}
inline bool Value::asBool() const {
    if (auto p = std::get_if<bool>(&v)) return *p;
    if (auto p = std::get_if<std::string>(&v)) return *p == "true" || *p == "1";
    return asInt() != 0;
}
inline std::string Value::asString() const {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (auto p = std::get_if<int>(&v)) return std::to_string(*p);
    // std::to_string writes six decimals, so 1.5 becomes "1.500000".
    if (auto p = std::get_if<float>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<bool>(&v)) return *p ? "true" : "false";
    return "";
}
inline GameObject* Value::asObject() const {
    if (auto p = std::get_if<GameObject*>(&v)) return *p;
    return nullptr;
}
inline const Sprite* Value::asSprite() const {
    if (auto p = std::get_if<const Sprite*>(&v)) return *p;
    return nullptr;
}

}  // namespace fv
