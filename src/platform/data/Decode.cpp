#include "platform/data/Decode.h"

#include <nlohmann/json.hpp>

#include "platform/core/TypeInfo.h"
#include "platform/data/Assets.h"

namespace fv {

using nlohmann::json;

void Decode(const json& j, int& out, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected a whole number");
    out = j.get<int>();
}
void Decode(const json& j, float& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    out = j.get<float>();
}
void Decode(const json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    out = j.get<bool>();
}
void Decode(const json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    out = j.get<std::string>();
}

static float component(const json& j, size_t i, LoadContext& ctx) {
    if (!j[i].is_number()) ctx.Fail("expected numbers in the list");
    return j[i].get<float>();
}

void Decode(const json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) ctx.Fail("colour text must be #rrggbb or #rrggbbaa");
        if (s[0] != '#') ctx.Fail("colour text must start with #");
        auto hex = [&](size_t at) {
            try {
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            } catch (...) {
                ctx.Fail("colour text has a bad hex digit");
            }
        };
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected a colour [r, g, b, a]");
    out = {component(j, 0, ctx), component(j, 1, ctx), component(j, 2, ctx),
           j.size() == 4 ? component(j, 3, ctx) : 1.0f};
}
void Decode(const json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y]");
    out = {component(j, 0, ctx), component(j, 1, ctx)};
}
void Decode(const json& j, Vec3& out, LoadContext& ctx) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail("expected [x, y, z]");
    out = {component(j, 0, ctx), component(j, 1, ctx), j.size() == 3 ? component(j, 2, ctx) : 0.0f};
}
void Decode(const json& j, GameObject*& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an object path");
    std::string path = j.get<std::string>();
    GameObject** slot = &out;
    ctx.Defer([slot, path, &ctx] { *slot = ctx.Resolve(path); });
}
void Decode(const json& j, const Sprite*& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a picture name");
    if (!Assets::IsPlainName(j.get<std::string>()))
        ctx.Fail("picture names are plain names inside art/, not paths: \"" + j.get<std::string>() + "\"");
    out = Assets::Get().GetSprite(j.get<std::string>());
    if (!out) ctx.Fail("no picture named \"" + j.get<std::string>() + "\"");
}
void Decode(const json& j, const AudioClip*& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sound name");
    if (!Assets::IsPlainName(j.get<std::string>()))
        ctx.Fail("sound names are plain names inside sounds/, not paths: \"" + j.get<std::string>() + "\"");
    out = Assets::Get().GetClip(j.get<std::string>());
    if (!out) ctx.Fail("no sound named \"" + j.get<std::string>() + "\"");
}

Value DecodeValue(const json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer()) return Value(j.get<int>());
    if (j.is_number()) return Value(j.get<float>());
    if (j.is_string()) return Value(j.get<std::string>());
    if (j.is_object() && j.contains("sprite")) {
        const Sprite* s = nullptr;
        Decode(j["sprite"], s, ctx);
        return Value(s);
    }
    ctx.Fail("unsupported argument");
}

void Decode(const json& j, Binding& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a binding {\"target\", \"handler\"}");
    if (!j.contains("handler") || !j["handler"].is_string()) ctx.Fail("binding needs a handler name");
    out.handler = j["handler"].get<std::string>();
    std::string target = j.value("target", "");
    out.passEvent = j.value("passEvent", false);
    Binding* slot = &out;
    if (j.contains("arg") && j["arg"].is_object() && j["arg"].contains("object")) {
        std::string argPath = j["arg"]["object"].get<std::string>();
        ctx.Defer([slot, argPath, &ctx] { slot->arg = Value(ctx.Resolve(argPath)); });
    } else if (j.contains("arg")) {
        out.arg = DecodeValue(j["arg"], ctx);
    }
    // A handler that no component on the target has would make a button that
    // silently does nothing; that is a data error.
    auto checkHandler = [slot, &ctx] {
        for (auto& c : slot->target->components()) {
            const TypeInfo* info = c->typeInfo();
            if (info && (info->handlers.count(slot->handler) || info->routines.count(slot->handler))) return;
        }
        ctx.Fail("no component on \"" + slot->target->Path() + "\" has a handler \"" + slot->handler + "\"");
    };
    if (target.empty()) {
        GameObject* self = ctx.current;
        ctx.Defer([slot, self, checkHandler] {
            slot->target = self;
            checkHandler();
        });
    } else {
        ctx.Defer([slot, target, &ctx, checkHandler] {
            slot->target = ctx.Resolve(target);
            checkHandler();
        });
    }
}

bool decodeObjectPath(const json& j, LoadContext& ctx,
                      std::function<void(GameObject*, const std::string& path)> resolved) {
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.Fail("expected an object path");
    std::string path = j.get<std::string>();
    ctx.Defer([path, &ctx, resolved = std::move(resolved)] { resolved(ctx.Resolve(path), path); });
    return true;
}

size_t decodeListSize(const json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    return j.size();
}

const json& listItem(const json& j, size_t i) {
    return j[i];
}

}  // namespace fv
