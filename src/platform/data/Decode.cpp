/*
 * Checks JSON values and writes them into component fields, in two stages. Plain values, pictures
 * and sounds are decoded at once; object paths are queued with ctx.defer and resolved later
 * through ctx.resolve. The queued callbacks hold the address of the field and a reference to the
 * context, so both must stay where they are until the callbacks have run. Errors go through
 * ctx.fail, and the code after such a call relies on it not returning.
 */
#include "platform/data/Decode.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/TypeInfo.h"
#include "platform/data/Assets.h"

namespace fv {

using nlohmann::json;

// The JSON type decides, not the value: 3 is accepted, 3.0 is refused.
void Decode(const json& j, int& out, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.fail("expected a whole number");
    out = j.get<int>();
}
// Scene data has no use for a number a float cannot hold: 1e39 would be an
// infinity, which reaches the physics and the layout as NaN.
static float finite(const json& j, LoadContext& ctx, const char* notNumber) {
    if (!j.is_number()) ctx.fail(notNumber);
    double d = j.get<double>();
    // Compared as a double, before the cast, because converting a value outside float's range is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) ctx.fail("number out of range: " + j.dump());
    return static_cast<float>(d);
}

// %g keeps six significant digits, which hides float noise: 0.1f prints as 0.1, though its exact
// value is slightly larger. Large values turn to exponents, 1234567 to 1.23457e+06.
std::string formatNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

void Decode(const json& j, float& out, LoadContext& ctx) {
    out = finite(j, ctx, "expected a number");
}
// Numbers do not stand in for booleans: 0 and 1 are refused.
void Decode(const json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false");
    out = j.get<bool>();
}
void Decode(const json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a text");
    out = j.get<std::string>();
}

// Indexing a const JSON array is unchecked, so callers must test the list's size first.
static float component(const json& j, size_t i, LoadContext& ctx) {
    return finite(j[i], ctx, "expected numbers in the list");
}

void Decode(const json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Counted with the #: 7 characters without alpha, 9 with it. This test also guarantees
        // that s[0] exists for the next one.
        if (s.size() != 7 && s.size() != 9) ctx.fail("colour text must be #rrggbb or #rrggbbaa");
        if (s[0] != '#') ctx.fail("colour text must start with #");
        auto hex = [&](size_t at) {
            try {
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            } catch (...) {
                ctx.fail("colour text has a bad hex digit");
            }
        };
        // The pairs start at 1, 3, 5 and 7, after the #. "#ff8000" gives 1, 128 / 255 = 0.502, 0
        // and, having no fourth pair, alpha 1.
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.fail("expected a colour [r, g, b, a]");
    // List entries are used as they stand, neither divided by 255 nor clamped; a missing alpha
    // means opaque.
    out = {component(j, 0, ctx), component(j, 1, ctx), component(j, 2, ctx),
           j.size() == 4 ? component(j, 3, ctx) : 1.0f};
}
void Decode(const json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2) ctx.fail("expected [x, y]");
    out = {component(j, 0, ctx), component(j, 1, ctx)};
}
void Decode(const json& j, Vec3& out, LoadContext& ctx) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.fail("expected [x, y, z]");
    // Two numbers are enough: [3, 4] becomes (3, 4, 0).
    out = {component(j, 0, ctx), component(j, 1, ctx), j.size() == 3 ? component(j, 2, ctx) : 0.0f};
}
void Decode(const json& j, GameObject*& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected an object path");
    std::string path = j.get<std::string>();
    // Until the deferred call runs, the field keeps its earlier value. The path is copied into the
    // closure, since the JSON need not live that long.
    GameObject** slot = &out;
    ctx.defer([slot, path, &ctx] { *slot = ctx.resolve(path); });
}
void Decode(const json& j, ObjectRef<GameObject>& out, LoadContext& ctx) {
    // Cleared first, so the reference reads as null both for a JSON null and while a path waits to
    // be resolved. That is why the result of decodeObjectPath can be ignored.
    out = nullptr;
    ObjectRef<GameObject>* slot = &out;
    decodeObjectPath(j, ctx, [slot](GameObject* o, const std::string&) { *slot = o; });
}
void Decode(const json& j, const Sprite*& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a picture name");
    // getSprite would refuse such a name as well, but only with nullptr; testing here gives a
    // message that tells a path from an unknown picture.
    if (!Assets::isPlainName(j.get<std::string>()))
        ctx.fail("picture names are plain names inside art/, not paths: \"" + j.get<std::string>() + "\"");
    out = Assets::get().getSprite(j.get<std::string>());
    if (!out) ctx.fail("no picture named \"" + j.get<std::string>() + "\"");
}
void Decode(const json& j, const AudioClip*& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a sound name");
    if (!Assets::isPlainName(j.get<std::string>()))
        ctx.fail("sound names are plain names inside sounds/, not paths: \"" + j.get<std::string>() + "\"");
    // The clip stays owned by Assets; the field only borrows it.
    out = Assets::get().getClip(j.get<std::string>());
    if (!out) ctx.fail("no sound named \"" + j.get<std::string>() + "\"");
}

Value DecodeValue(const json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return Value(j.get<bool>());
    // Must come before is_number, which is true for whole numbers too. So 3 becomes an int Value
    // and 3.0 a float one.
    if (j.is_number_integer()) return Value(j.get<int>());
    if (j.is_number()) {
        float f = 0;
        Decode(j, f, ctx);
        return Value(f);
    }
    if (j.is_string()) return Value(j.get<std::string>());
    // A picture argument is wrapped as {"sprite": name} because a bare text is already taken as a
    // string.
    if (j.is_object() && j.contains("sprite")) {
        const Sprite* s = nullptr;
        Decode(j["sprite"], s, ctx);
        return Value(s);
    }
    ctx.fail("unsupported argument");
}

void Decode(const json& j, Binding& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected a binding {\"target\", \"handler\"}");
    if (!j.contains("handler") || !j["handler"].is_string()) ctx.fail("binding needs a handler name");
    out.handler = j["handler"].get<std::string>();
    std::string target = j.value("target", "");
    out.passEvent = j.value("passEvent", false);
    Binding* slot = &out;
    // An argument of the form {"object": path} is handled here and not in DecodeValue, because it
    // has to wait for the tree while DecodeValue returns its result at once.
    if (j.contains("arg") && j["arg"].is_object() && j["arg"].contains("object")) {
        std::string argPath = j["arg"]["object"].get<std::string>();
        ctx.defer([slot, argPath, &ctx] { slot->arg = Value(ctx.resolve(argPath)); });
    } else if (j.contains("arg")) {
        out.arg = DecodeValue(j["arg"], ctx);
    }
    // A handler that no component on the target has would make a button that
    // silently does nothing; that is a data error.
    auto checkHandler = [slot, &ctx] {
        // Needs slot->target set, so both deferred calls below assign it first. Components without
        // type info are passed over, and a routine name counts as much as a handler name.
        for (auto& c : slot->target->components()) {
            const TypeInfo* info = c->typeInfo();
            if (info && (info->handlers.count(slot->handler) || info->routines.count(slot->handler))) return;
        }
        ctx.fail("no component on \"" + slot->target->path() + "\" has a handler \"" + slot->handler + "\"");
    };
    if (target.empty()) {
        // No target means the object being decoded. It is read now because ctx.current may be
        // another object when the deferred call runs; the handler check still waits, so that the
        // object's components are there to search.
        GameObject* self = ctx.current;
        ctx.defer([slot, self, checkHandler] {
            slot->target = self;
            checkHandler();
        });
    } else {
        ctx.defer([slot, target, &ctx, checkHandler] {
            slot->target = ctx.resolve(target);
            checkHandler();
        });
    }
}

// Returns true as soon as the path is queued, before it is known to resolve. The callback also
// gets the path so that it can name the object in its own errors.
bool decodeObjectPath(const json& j, LoadContext& ctx,
                      std::function<void(GameObject*, const std::string& path)> resolved) {
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.fail("expected an object path");
    std::string path = j.get<std::string>();
    ctx.defer([path, &ctx, resolved = std::move(resolved)] { resolved(ctx.resolve(path), path); });
    return true;
}

size_t decodeListSize(const json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list");
    return j.size();
}

// Lets the vector template in the header reach an item while the JSON type is only
// forward-declared there. The index must be below what decodeListSize returned.
const json& listItem(const json& j, size_t i) {
    return j[i];
}

}  // namespace fv
