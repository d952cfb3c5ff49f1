/*
 * Maps scene names to the functions that play them or watch them open. Autoplay::Run asks for a
 * watcher before the scene settles and for a player afterwards.
 */
#include "autoplay/ScenePlayers.h"

#include <map>

namespace fv {

ScenePlayer FindScenePlayer(const std::string& scene) {
    static const std::map<std::string, ScenePlayer> players = {
        {"CupDecoration", PlayCupDecoration},
        {"SelectFlavor", PlaySelectFlavor},
        {"MakeIce", PlayMakeIce},
        {"CutFruit", PlayCutFruit},
        {"MixSlush", PlayMixSlush},
        {"SlushDecoration", PlaySlushDecoration},
        {"DrinkSlush", PlayDrinkSlush},
        {"Album", PlayAlbum},
    };
    auto it = players.find(scene);
    // An unknown name gives an empty function, which callers must test: Autoplay fails the run
    // without a player.
    return it == players.end() ? ScenePlayer() : it->second;
}

ScenePlayer FindOpeningWatcher(const std::string& scene) {
    static const std::map<std::string, ScenePlayer> watchers = {
        {"SelectFlavor", WatchSelectFlavorOpening},
        {"Album", WatchAlbumOpening},
    };
    auto it = watchers.find(scene);
    // Here an empty result is ordinary, and Autoplay goes straight on to settling.
    return it == watchers.end() ? ScenePlayer() : it->second;
}

}  // namespace fv
