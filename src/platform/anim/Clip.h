#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace fv {

class LoadContext;

// One animated property of an object at a path below the animator.
struct Track {
    std::string path;  // "" = the animator's own object
    std::string
        property;  // position, scale, rotation, size, color, alpha, fill, active, sprite, enabled:Type
    struct Key {
        float time;
        float v[4];
        std::string text;  // sprite name for picture tracks
    };
    std::vector<Key> keys;
    int width = 1;  // numbers per key
    bool stepped = false;
};

struct ClipEvent {
    float time;
    std::string name;
    Value arg;
};

struct Clip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;
};

Clip ParseClip(const nlohmann::json& j, LoadContext& ctx);

}  // namespace fv
