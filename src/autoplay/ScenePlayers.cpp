#include "autoplay/ScenePlayers.h"

#include <map>

namespace fv {

ScenePlayer FindScenePlayer(const std::string& scene) {
    static const std::map<std::string, ScenePlayer> players = {
        {"CupDecoration", PlayStandIn}, {"SelectFlavor", PlayStandIn}, {"MakeIce", PlayMakeIce},
        {"CutFruit", PlayStandIn},      {"MixSlush", PlayStandIn},     {"SlushDecoration", PlayStandIn},
        {"DrinkSlush", PlayDrinkSlush},
    };
    auto it = players.find(scene);
    return it == players.end() ? ScenePlayer(PlayStandIn) : it->second;
}

}  // namespace fv
