/*
 * Builds animator controllers from JSON and keeps the named ones for sharing. ParseController
 * reads parameters and clips first, then states, then transitions, because each later part refers
 * to earlier ones by name and an unknown name is reported through ctx.fail. LoadController finds
 * the JSON by name, parses it once and hands the same object to each later caller, so a change
 * made through one pointer is seen by all its users.
 */
#include "platform/anim/Controller.h"

#include <nlohmann/json.hpp>

#include "platform/data/Assets.h"
#include "platform/data/LoadContext.h"

namespace fv {

using nlohmann::json;

std::shared_ptr<Controller> ParseController(const json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("an animator controller must be an object");
    auto c = std::make_shared<Controller>();
    c->unscaledTime = j.value("updateMode", "game") == "unscaled";
    if (j.contains("parameters")) {
        for (auto& [name, pj] : j["parameters"].items()) {
            // A parameter is either just its kind, as in "trigger", or an object with type and
            // default; the short form starts out false.
            std::string kind = pj.is_string() ? pj.get<std::string>() : pj.value("type", "bool");
            bool def = pj.is_object() ? pj.value("default", false) : false;
            if (kind != "bool" && kind != "trigger")
                ctx.fail("parameter \"" + name + "\" is bool or trigger");
            c->params[name] = {kind == "bool" ? ParamKind::Bool : ParamKind::Trigger, def};
        }
    }
    std::map<std::string, std::shared_ptr<Clip>> clips;
    if (j.contains("clips"))
        for (auto& [name, cj] : j["clips"].items()) {
            auto clip = std::make_shared<Clip>(ParseClip(cj, ctx));
            clip->name = name;
            clips[name] = clip;
        }
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
        ctx.fail("an animator controller needs states");
    for (auto& [name, sj] : j["states"].items()) {
        AnimState s;
        s.name = name;
        s.speed = sj.value("speed", 1.0f);
        if (sj.contains("clip")) {
            if (sj["clip"].is_string()) {
                auto it = clips.find(sj["clip"].get<std::string>());
                if (it == clips.end()) ctx.fail("state \"" + name + "\" names an unknown clip");
                // States that name the same clip share one Clip object.
                s.clip = it->second;
            } else {
                s.clip = std::make_shared<Clip>(ParseClip(sj["clip"], ctx));
                s.clip->name = name;
            }
        } else {
            // A state without a clip gets an empty one of length 0, so the clip pointer of a
            // parsed state is never null.
            s.clip = std::make_shared<Clip>();
        }
        c->states[name] = s;
    }
    // The map is sorted, so the fallback is the first state by name, not the first one written. It
    // is evaluated even when a default is given, which is why empty states were refused above.
    c->defaultState = j.value("default", c->states.begin()->first);
    if (!c->states.count(c->defaultState)) ctx.fail("unknown default state \"" + c->defaultState + "\"");
    if (j.contains("transitions")) {
        for (auto& tj : j["transitions"]) {
            AnimTransition t;
            t.from = tj.value("from", "*");
            // A missing "from" and "*" both end up as the empty string, which stands for any state
            // and skips the name check below.
            if (t.from == "*") t.from.clear();
            t.to = tj.at("to").get<std::string>();
            if (!c->states.count(t.to)) ctx.fail("transition to unknown state \"" + t.to + "\"");
            if (!t.from.empty() && !c->states.count(t.from))
                ctx.fail("transition from unknown state \"" + t.from + "\"");
            t.exitTime = tj.value("exitTime", -1.0f);
            t.duration = tj.value("duration", 0.0f);
            if (tj.contains("when"))
                for (auto& [p, v] : tj["when"].items()) {
                    if (!c->params.count(p)) ctx.fail("transition uses unknown parameter \"" + p + "\"");
                    t.conditions.push_back({p, v.get<bool>()});
                }
            c->transitions.push_back(std::move(t));
        }
    }
    return c;
}

std::shared_ptr<Controller> LoadController(const std::string& name, LoadContext& ctx) {
    static std::map<std::string, std::shared_ptr<Controller>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const json* j = Assets::get().getJson("anim", name);
    if (!j) ctx.fail("no animator controller named \"" + name + "\"");
    std::string file = ctx.file;
    // Errors inside the controller then name its own file and the file that asked for it; the
    // caller's name is put back after the parse.
    ctx.file = "anim/" + name + ".json (used by " + file + ")";
    auto c = ParseController(*j, ctx);
    ctx.file = file;
    // Stored only once the parse has returned, so a controller that failed is not kept.
    return cache[name] = c;
}

}  // namespace fv
