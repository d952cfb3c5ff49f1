/*
 * Records how scene data and call arguments reach the members of a component type, as closures
 * stored by name in its TypeInfo. RegisterComponent adds the type to the Registry, then hands a
 * ComponentInfo to the type's Describe, whose chained calls fill in the entries. Nothing is
 * decoded or called at that point; the closures run later, on a given Component. Those built here
 * cast it to T unchecked, so an entry may only be used on an object of the type it was registered
 * for.
 */
#pragma once
// Describing a component to the scene loader: its fields, handlers and named
// timed sequences. Include it from the .cpp that has the Describe function;
// headers declare Describe with platform/core/ComponentDecl.h.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"
#include "platform/data/Decode.h"

namespace fv {

// Picks the Value accessor from the handler's parameter type. Decay strips const and reference
// first, so a handler taking const std::string& is served by asString.
template <class A>
std::decay_t<A> ArgFrom(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return v.asInt();
    else if constexpr (std::is_same_v<D, float>)
        return v.asFloat();
    else if constexpr (std::is_same_v<D, bool>)
        return v.asBool();
    else if constexpr (std::is_same_v<D, std::string>)
        return v.asString();
    else if constexpr (std::is_same_v<D, GameObject*>)
        return v.asObject();
    else if constexpr (std::is_same_v<D, const Sprite*>)
        return v.asSprite();
    else if constexpr (std::is_same_v<D, PointerEvent*>)
        return v.asPointerEvent();
    else
        static_assert(sizeof(D) == 0, "unsupported handler argument");
}

// The smallest value a number field takes; the loader refuses a smaller one.
struct AtLeast {
    // Inclusive: a field equal to this value is accepted.
    float value;
};

// Declares a component type's fields, handlers and named timed sequences.
template <class T>
class ComponentInfo {
public:
    // Keeps only a reference, and the closures capture no ComponentInfo, so this object can go
    // once Describe returns while the TypeInfo lives on.
    explicit ComponentInfo(TypeInfo& info) : info_(info) {}

    // B may be a base of T because a pointer to an inherited member has the base's type. The
    // member's type M selects the Decode overload.
    template <class M, class B>
    requires std::is_base_of_v<B, T> ComponentInfo& field(const std::string& name, M B::*member) {
        info_.fields[name] = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            Decode(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    template <class B>
    requires std::is_base_of_v<B, T> ComponentInfo& field(const std::string& name, float B::*member,
                                                          AtLeast least) {
        info_.fields[name] = [member, least](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            // Decoded into a local first, so a refused number never reaches the member. With a
            // minimum of 0, -0.5 fails with "must be at least 0, not -0.5".
            float v = 0;
            Decode(j, v, ctx);
            if (!(v >= least.value))
                ctx.fail("must be at least " + formatNumber(least.value) + ", not " + formatNumber(v));
            static_cast<T&>(c).*member = v;
        };
        return *this;
    }
    // A handler without a parameter still fits the common signature; the Value it is called with
    // is ignored.
    ComponentInfo& handler(const std::string& name, void (T::*fn)()) {
        info_.handlers[name] = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    template <class A>
    ComponentInfo& handler(const std::string& name, void (T::*fn)(A)) {
        // The argument is converted on each call, so one registered handler serves bindings with
        // different values.
        info_.handlers[name] = [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(ArgFrom<A>(v));
        };
        return *this;
    }
    ComponentInfo& routine(const std::string& name, Routine (T::*fn)()) {
        // Unlike a handler's closure, this one returns a result: the Routine goes back to the
        // caller.
        info_.routines[name] = [fn](Component& c, const Value&) { return (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    template <class A>
    ComponentInfo& routine(const std::string& name, Routine (T::*fn)(A)) {
        info_.routines[name] = [fn](Component& c, const Value& v) {
            return (static_cast<T&>(c).*fn)(ArgFrom<A>(v));
        };
        return *this;
    }
    // A field written in scene data as one of a few names, such as an enum.
    template <class M, class B>
    requires std::is_base_of_v<B, T> ComponentInfo& choice(const std::string& name, M B::*member,
                                                           std::vector<std::pair<std::string, M>> options) {
        // The options are copied into the closure because it outlives this call. Matching is
        // exact, including case. With options left and right on a field named side, "up" fails
        // with "side is one of: left, right", in the order given.
        info_.fields[name] = [member, options, name](Component& c, const nlohmann::json& j,
                                                     LoadContext& ctx) {
            std::string text;
            Decode(j, text, ctx);
            std::string names;
            for (auto& [n, v] : options) {
                if (n == text) {
                    static_cast<T&>(c).*member = v;
                    return;
                }
                names += (names.empty() ? "" : ", ") + n;
            }
            ctx.fail(name + " is one of: " + names);
        };
        return *this;
    }
    // A custom field decoder, for fields that are not plain members.
    ComponentInfo& custom(const std::string& name, TypeInfo::FieldSetter setter) {
        // The setter is stored as it is, so checking the JSON and casting the component are its
        // own job.
        info_.fields[name] = std::move(setter);
        return *this;
    }

private:
    TypeInfo& info_;
};

// T needs a default constructor for the factory and a static Describe taking a ComponentInfo<T>&.
// ResetStatics is optional: without it the last block compiles to nothing. The statics flag keeps
// the reset from being added twice when the same TypeInfo comes back on a repeated registration.
template <class T>
void RegisterComponent(const std::string& name) {
    TypeInfo& ti =
        Registry::get().add(name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
    ComponentInfo<T> ci(ti);
    T::Describe(ci);
    if constexpr (requires { T::ResetStatics(); })
        if (!ti.statics) {
            ti.statics = true;
            Registry::get().addStaticsReset([] { T::ResetStatics(); });
        }
}

}  // namespace fv
