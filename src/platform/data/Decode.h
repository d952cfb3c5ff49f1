#pragma once
// Decoding scene-data values into fields. Object references are resolved once
// the whole scene exists, so they may point at objects defined later. Only the
// decoders themselves (Decode.cpp) look inside the JSON values.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Value.h"
#include "platform/data/Assets.h"  // Sprite and AudioClip complete: the constraints below test them
#include "platform/data/LoadContext.h"

namespace fv {

void Decode(const nlohmann::json& j, int& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, float& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, bool& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, std::string& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, Color& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, Vec2& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, Vec3& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, GameObject*& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, ObjectRef<GameObject>& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, const Sprite*& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, const AudioClip*& out, LoadContext& ctx);
void Decode(const nlohmann::json& j, Binding& out, LoadContext& ctx);
Value DecodeValue(const nlohmann::json& j, LoadContext& ctx);

// A number as scene data would write it ("0", "-0.5"), for messages.
std::string formatNumber(float v);

// An object path, or null. For a path, `resolved` gets the object (and the
// path) once the whole tree exists; false for null, where nothing follows.
bool decodeObjectPath(const nlohmann::json& j, LoadContext& ctx,
                      std::function<void(GameObject*, const std::string& path)> resolved);
// The length of a list; fails when the value is not one.
size_t decodeListSize(const nlohmann::json& j, LoadContext& ctx);
const nlohmann::json& listItem(const nlohmann::json& j, size_t i);

template <class T>
requires std::is_base_of_v<Component, T>
void Decode(const nlohmann::json& j, T*& out, LoadContext& ctx) {
    T** slot = &out;
    bool isPath = decodeObjectPath(j, ctx, [slot, &ctx](GameObject* o, const std::string& path) {
        if (!o) {
            *slot = nullptr;
            return;
        }
        *slot = o->getComponent<T>();
        if (!*slot) ctx.fail("object \"" + path + "\" has no component of the needed type");
    });
    if (!isPath) out = nullptr;
}

template <class T>
void Decode(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    size_t n = decodeListSize(j, ctx);
    out.clear();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) Decode(listItem(j, i), out[i], ctx);
}

}  // namespace fv
