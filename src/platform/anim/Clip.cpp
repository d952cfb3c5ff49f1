/*
 * Reads an animation clip from JSON into tracks of timed keys and a list of timed events.
 * ParseClip checks a track's property with known, then takes from widthOf how many numbers its
 * keys must hold, before it reads them. Mistakes go to ctx.fail, and the code after such a call
 * counts on it not returning. The finished clip is never shorter than its latest key or event.
 */
#include "platform/anim/Clip.h"

#include <nlohmann/json.hpp>

#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

using nlohmann::json;

// A name not listed here gets 1, even a misspelt one, so ParseClip has to ask known first.
static int widthOf(const std::string& p) {
    if (p == "position" || p == "scale" || p == "size") return 2;
    if (p == "color") return 4;
    return 1;
}

static bool known(const std::string& p) {
    static const char* props[] = {"position", "scale", "rotation", "size",  "color",
                                  "alpha",    "fill",  "active",   "sprite"};
    for (auto k : props)
        if (p == k) return true;
    // Only the prefix is checked; the type name after the colon is not looked up here.
    return p.rfind("enabled:", 0) == 0;
}

Clip ParseClip(const json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("a clip must be an object");
    Clip c;
    // Keys and times are numbers like any field: a value a float cannot hold
    // would animate an object (and a body on it) to infinity.
    if (j.contains("length")) Decode(j["length"], c.length, ctx);
    c.loop = j.value("loop", false);
    if (j.contains("tracks")) {
        for (auto& tj : j["tracks"]) {
            Track t;
            t.path = tj.value("path", "");
            t.property = tj.value("property", "");
            if (!known(t.property)) ctx.fail("unknown animated property \"" + t.property + "\"");
            t.width = widthOf(t.property);
            t.stepped =
                t.property == "active" || t.property == "sprite" || t.property.rfind("enabled:", 0) == 0;
            for (auto& kj : tj.at("keys")) {
                if (!kj.is_array() || kj.empty()) ctx.fail("a key is [time, values...]");
                Track::Key k{0, {0, 0, 0, 0}, ""};
                Decode(kj[0], k.time, ctx);
                if (t.property == "sprite") {
                    k.text = kj.at(1).get<std::string>();
                    if (!Assets::get().getSprite(k.text)) ctx.fail("no picture named \"" + k.text + "\"");
                } else {
                    // The time counts as one entry: a color key has 1 + 4 = 5, and a position key
                    // such as [0.5, 10, 20] has 3.
                    if (static_cast<int>(kj.size()) != t.width + 1)
                        ctx.fail("track \"" + t.property + "\" needs " + std::to_string(t.width) +
                                 " values per key");
                    for (int i = 0; i < t.width; ++i) {
                        const json& v = kj[static_cast<size_t>(i + 1)];
                        // Lets an on/off track be written with true and false, though the keys
                        // store floats.
                        if (v.is_boolean())
                            k.v[i] = v.get<bool>() ? 1.0f : 0.0f;
                        else
                            Decode(v, k.v[i], ctx);
                    }
                }
                t.keys.push_back(k);
                // A written length of 1 with a key at 1.5 becomes 1.5; a longer written length
                // stays.
                if (k.time > c.length) c.length = k.time;
            }
            c.tracks.push_back(std::move(t));
        }
    }
    if (j.contains("events")) {
        for (auto& ej : j["events"]) {
            ClipEvent e{0, ej.at("name").get<std::string>(), {}};
            if (ej.contains("time")) Decode(ej["time"], e.time, ctx);
            if (ej.contains("arg")) e.arg = DecodeValue(ej["arg"], ctx);
            if (e.time > c.length) c.length = e.time;
            c.events.push_back(std::move(e));
        }
    }
    return c;
}

}  // namespace fv
