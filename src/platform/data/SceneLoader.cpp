/*
 * Turns scene or prefab JSON into trees of game objects that the caller owns. buildFromText and
 * buildPrefab both go through buildAll, which makes the objects with the recursive buildObject,
 * then applies the saved transforms, then runs the deferred references. The LoadContext passed
 * down holds the current file, object path and field, so that an error can name its place. Bad
 * data throws, which frees the half-built tree, and the public methods turn the exception into the
 * error string.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/Layers.h"

namespace fv {

using nlohmann::json;

namespace {

// buildObject refuses keys outside this set, so a new object key has to be added here as well.
const std::set<std::string> kObjectKeys = {"name", "tag",        "layer",    "active", "transform",
                                           "rect", "components", "children", "prefab", "comment"};

// Objects (prefab copies included) nested deeper than this are refused.
constexpr int kMaxObjectDepth = 100;

// While a prefab copy is built, errors name the prefab's file, and the chain
// of prefabs being expanded catches one that includes itself.
json mergePrefab(const json& instance, LoadContext& ctx) {
    // The instance wins over the prefab. Components are matched by type and patched key by key,
    // rect is patched as well, and any other key, children and transform included, replaces the
    // prefab's value whole.
    ctx.field = "prefab";
    if (!instance["prefab"].is_string()) ctx.fail("expected a prefab name");
    std::string name = instance["prefab"].get<std::string>();
    if (!Assets::isPlainName(name))
        ctx.fail("prefab names are plain names inside prefabs/, not paths: \"" + name + "\"");
    std::string why;
    const json* base = Assets::get().getJson("prefabs", name, why);
    if (!base) {
        // The "no file" prefix tells a missing prefab from one that can't be read, so this test
        // depends on how getJson words its reason.
        if (why.rfind("no file", 0) == 0) ctx.fail("no prefab named \"" + name + "\"");
        ctx.fail("prefab \"" + name + "\" cannot be read: " + why);
    }
    if (!base->is_object()) ctx.fail("prefab \"" + name + "\" must be one JSON object");
    json out = *base;
    for (auto& [k, v] : instance.items()) {
        if (k == "prefab") continue;
        if (k == "components" && out.contains("components")) {
            for (auto& c : v) {
                bool merged = false;
                // Over a prefab's ParticleSystem with rate 10 and burst 5, an instance's
                // ParticleSystem with rate 20 gives rate 20 and keeps burst 5. A null removes the
                // key, as a merge patch defines. Just the first component of the type is patched.
                for (auto& bc : out["components"])
                    if (bc.value("type", "") == c.value("type", "")) {
                        bc.merge_patch(c);
                        merged = true;
                        break;
                    }
                if (!merged) out["components"].push_back(c);
            }
        } else if (k == "rect" && out.contains("rect")) {
            out["rect"].merge_patch(v);
        } else {
            out[k] = v;
        }
    }
    return out;
}

// The anchor preset goes first and the single fields after it, so "stretch" together with a "size"
// ends with that size and not with the preset's zero. "center" leaves the anchors as they are
// after makeRect.
void readRect(const json& r, Transform& t, LoadContext& ctx) {
    t.makeRect();
    RectTransform& rt = *t.rect();
    ctx.field = "rect";
    if (r.contains("anchor")) {
        std::string a = r["anchor"].get<std::string>();
        if (a == "stretch") {
            rt.anchorMin = {0, 0};
            rt.anchorMax = {1, 1};
            rt.sizeDelta = {0, 0};
        } else if (a == "top") {
            rt.anchorMin = rt.anchorMax = {0.5f, 1};
        } else if (a == "bottom") {
            rt.anchorMin = rt.anchorMax = {0.5f, 0};
        } else if (a == "topleft") {
            rt.anchorMin = rt.anchorMax = {0, 1};
        } else if (a == "topright") {
            rt.anchorMin = rt.anchorMax = {1, 1};
        } else if (a == "bottomleft") {
            rt.anchorMin = rt.anchorMax = {0, 0};
        } else if (a == "bottomright") {
            rt.anchorMin = rt.anchorMax = {1, 0};
        } else if (a != "center") {
            ctx.fail("unknown anchor \"" + a + "\"");
        }
    }
    for (auto& [k, v] : r.items()) {
        ctx.field = "rect." + k;
        if (k == "anchor") continue;
        if (k == "anchorMin")
            Decode(v, rt.anchorMin, ctx);
        else if (k == "anchorMax")
            Decode(v, rt.anchorMax, ctx);
        else if (k == "pivot")
            Decode(v, rt.pivot, ctx);
        else if (k == "position")
            Decode(v, rt.anchoredPosition, ctx);
        else if (k == "size")
            Decode(v, rt.sizeDelta, ctx);
        else
            ctx.fail("unknown rect field");
    }
}

void readTransform(const json& tj, Transform& t, LoadContext& ctx) {
    // The json object is walked in sorted key order, so "position" comes before "z" and the
    // separate z wins: a position with z 1 and a "z" of 5 end at 5.
    for (auto& [k, v] : tj.items()) {
        ctx.field = "transform." + k;
        if (k == "position") {
            Vec3 p;
            Decode(v, p, ctx);
            t.setLocalPosition(p);
        } else if (k == "rotation") {
            float r = 0;
            Decode(v, r, ctx);
            t.setLocalRotation(r);
        } else if (k == "scale") {
            // One number scales x and y alike and leaves z at 1, so 2 becomes {2, 2, 1}; a value
            // with two entries gets z 1 too.
            Vec3 s{1, 1, 1};
            if (v.is_number()) {
                float f = 1;
                Decode(v, f, ctx);
                s = {f, f, 1};
            } else {
                Decode(v, s, ctx);
                if (v.size() == 2) s.z = 1;
            }
            t.setLocalScale(s);
        } else if (k == "z") {
            Vec3 p = t.localPosition();
            Decode(v, p.z, ctx);
            t.setLocalPosition(p);
        } else {
            ctx.fail("unknown transform field");
        }
    }
}

// Shared by the whole recursion of one buildAll call. The transform data is copied, because a
// merged prefab dies when its buildObject returns. The raw object pointers stay good while the
// unique_ptrs are moved into their parents.
struct BuildState {
    struct PendingTransform {
        GameObject* obj;
        json data;
        std::string file;
    };
    std::vector<PendingTransform> transforms;
    std::vector<std::string> prefabs;  // the prefab copies being built, outermost first
    int depth = 0;
};

// Builds one object, then its children by calling itself. A throw leaves depth, prefabs and
// ctx.file as they are: state is dropped with the build, and the catch in the public methods can
// still name the prefab's file.
std::unique_ptr<GameObject> buildObject(const json& in, const std::string& parentPath, LoadContext& ctx,
                                        BuildState& state) {
    ctx.field.clear();
    // The name isn't read yet, so until then errors show "?", as in "Canvas/?".
    ctx.objectPath = parentPath.empty() ? "?" : parentPath + "/?";
    if (!in.is_object()) ctx.fail("an object must be a JSON object");
    // Roots start at depth 0, so 100 levels pass and the 101st is refused.
    if (state.depth >= kMaxObjectDepth)
        ctx.fail("objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // The merged copy of a prefab; plain objects are read where they are.
    json merged;
    const std::string outerFile = ctx.file;
    bool isPrefab = in.contains("prefab");
    if (isPrefab) {
        merged = mergePrefab(in, ctx);
        const std::string name = in["prefab"].get<std::string>();
        // A prefab A with a child B, which has A as a child again, stops here with the chain "A >
        // B > A"; without this test the copies would go on to the depth limit.
        if (std::find(state.prefabs.begin(), state.prefabs.end(), name) != state.prefabs.end()) {
            std::string chain;
            for (const std::string& p : state.prefabs) chain += p + " > ";
            ctx.fail("prefab \"" + name + "\" includes itself (" + chain + name + ")");
        }
        state.prefabs.push_back(name);
        const std::string prefabFile = "prefabs/" + name + ".json";
        ctx.file = outerFile == prefabFile ? prefabFile : prefabFile + " (used in " + outerFile + ")";
    }
    const json& j = isPrefab ? merged : in;
    ++state.depth;
    auto& transforms = state.transforms;
    if (!j.contains("name") || !j["name"].is_string()) ctx.fail("object needs a \"name\"");
    auto obj = std::make_unique<GameObject>(j["name"].get<std::string>());
    std::string path = parentPath.empty() ? obj->name : parentPath + "/" + obj->name;
    ctx.objectPath = path;
    ctx.current = obj.get();
    for (auto& [k, v] : j.items()) {
        if (!kObjectKeys.count(k)) {
            ctx.field = k;
            ctx.fail("unknown object field");
        }
    }
    if (j.contains("tag")) {
        ctx.field = "tag";
        Decode(j["tag"], obj->tag, ctx);
    }
    if (j.contains("layer")) {
        ctx.field = "layer";
        std::string layer;
        Decode(j["layer"], layer, ctx);
        obj->layer = Layers::index(layer);
        if (obj->layer < 0) ctx.fail("too many layers");
    }
    if (j.contains("active")) {
        ctx.field = "active";
        bool a = true;
        Decode(j["active"], a, ctx);
        obj->setActive(a);
    }
    if (j.contains("rect")) readRect(j["rect"], obj->transform(), ctx);
    // The parent is queued before its children, so transforms are applied from the top down. The
    // file is saved with them because ctx.file may have changed by then.
    if (j.contains("transform")) transforms.push_back({obj.get(), j["transform"], ctx.file});
    if (j.contains("components")) {
        for (auto& cj : j["components"]) {
            ctx.field = "components";
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                ctx.fail("a component needs a \"type\"");
            std::string type = cj["type"].get<std::string>();
            const TypeInfo* info = Registry::get().find(type);
            if (!info) ctx.fail("unknown component type \"" + type + "\"");
            Component* c = obj->addComponentByName(type);
            for (auto& [k, v] : cj.items()) {
                if (k == "type" || k == "comment") continue;
                ctx.field = type + "." + k;
                if (k == "enabled") {
                    bool e = true;
                    Decode(v, e, ctx);
                    c->setEnabled(e);
                    continue;
                }
                auto it = info->fields.find(k);
                if (it == info->fields.end()) ctx.fail("unknown field of " + type);
                it->second(*c, v, ctx);
            }
        }
    }
    if (j.contains("children")) {
        ctx.field = "children";
        if (!j["children"].is_array()) ctx.fail("children must be a list");
        for (auto& ch : j["children"]) {
            auto child = buildObject(ch, path, ctx, state);
            obj->addChild(std::move(child));
        }
    }
    --state.depth;
    // A prefab is on the list just while its tree is being built, so two siblings may use the same
    // one.
    if (isPrefab) {
        state.prefabs.pop_back();
        ctx.file = outerFile;
    }
    ctx.objectPath = path;
    ctx.current = obj.get();
    return obj;
}

std::vector<std::unique_ptr<GameObject>> buildAll(const json& list, LoadContext& ctx) {
    std::vector<std::unique_ptr<GameObject>> roots;
    BuildState state;
    for (auto& o : list) roots.push_back(buildObject(o, "", ctx, state));
    // Positions are applied once the tree exists, so UI layout knows its parents.
    const std::string ownFile = ctx.file;
    for (auto& [obj, tj, file] : state.transforms) {
        ctx.file = file;
        ctx.objectPath = obj->path();
        readTransform(tj, obj->transform(), ctx);
    }
    ctx.file = ownFile;
    // resolve looks in ctx.roots, so they go in before the fixups run. Ownership stays with the
    // unique_ptrs.
    for (auto& r : roots) ctx.roots.push_back(r.get());
    ctx.runDeferred();
    return roots;
}

}  // namespace

// A scene with no objects also gives an empty result, so callers must test error and not the
// result. On success error is left untouched.
std::vector<std::unique_ptr<GameObject>> SceneLoader::buildFromText(const std::string& file,
                                                                    const std::string& text,
                                                                    std::string& error) {
    LoadContext ctx;
    ctx.file = file;
    try {
        json j = json::parse(text, nullptr, true, true);
        // Covers this document alone; the levels that prefabs add are counted in buildObject.
        if (Assets::jsonDepth(j) > Assets::kMaxJsonDepth)
            ctx.fail("nested deeper than " + std::to_string(Assets::kMaxJsonDepth) + " levels");
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
            ctx.fail("scene data needs an \"objects\" list");
        return buildAll(j["objects"], ctx);
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        // The library's messages, from parsing or from a value of the wrong type, don't name the
        // object or field, so the place is added here. A LoadError already has it.
        error = ctx.where() + ": " + e.what();
    }
    return {};
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::buildScene(const std::string& name,
                                                                 std::string& error) {
    std::string text = Assets::get().readScene(name, error);
    if (!error.empty()) return {};
    return buildFromText("scenes/" + name + ".json", text, error);
}

std::unique_ptr<GameObject> SceneLoader::buildPrefab(const std::string& prefab, std::string& error) {
    LoadContext ctx;
    ctx.file = "prefabs/" + prefab + ".json";
    try {
        // A list with one object that is just a prefab reference, so a lone prefab takes the same
        // route as one inside a scene.
        json list = json::array({json{{"prefab", prefab}}});
        auto roots = buildAll(list, ctx);
        return roots.empty() ? nullptr : std::move(roots[0]);
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = ctx.where() + ": " + e.what();
    }
    return nullptr;
}

// The parent or the world owns the new object; the returned pointer is for use, not for deletion.
GameObject* SceneLoader::instantiate(const std::string& prefab, GameObject* parent) {
    std::string err;
    auto obj = buildPrefab(prefab, err);
    if (!obj) {
        Log::write("Can't make \"" + prefab + "\": " + err);
        return nullptr;
    }
    if (parent) return parent->addChild(std::move(obj));
    GameObject* raw = obj.get();
    World::get().addRoot(std::move(obj));
    return raw;
}

}  // namespace fv
