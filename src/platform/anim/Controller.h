#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/anim/Clip.h"

namespace fv {

class LoadContext;

struct AnimState {
    std::string name;
    std::shared_ptr<Clip> clip;
    float speed = 1;
};

struct Condition {
    std::string param;
    bool value = true;  // bools compare to it; triggers need it true
};

struct AnimTransition {
    std::string from;  // "" = from any state
    std::string to;
    std::vector<Condition> conditions;
    float exitTime = -1;  // normalised time the source state must reach, -1 for none
    float duration = 0;   // seconds of cross-fade
};

enum class ParamKind { Bool, Trigger };

// A controller: states with clips, bool and trigger parameters, transitions and
// a default state. Parsed once from scene data and shared by its animators.
struct Controller {
    std::map<std::string, AnimState> states;
    std::map<std::string, std::pair<ParamKind, bool>> params;  // kind, default
    std::vector<AnimTransition> transitions;
    std::string defaultState;
    bool unscaledTime = false;
};

std::shared_ptr<Controller> ParseController(const nlohmann::json& j, LoadContext& ctx);
std::shared_ptr<Controller> LoadController(const std::string& name, LoadContext& ctx);

}  // namespace fv
