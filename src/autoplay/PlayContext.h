#pragma once
#include <functional>
#include <random>
#include <string>

namespace fv {

class Driver;
class Texture2D;

// What a scene's player gets: the driver for pointer and back-key input on
// the simulated clock, the run's seeded choices, and a way to keep a picture
// of a moment worth showing.
struct PlayContext {
    Driver& d;
    std::mt19937& rng;
    int drink;                                              // 1 for the first drink of the run
    std::function<void(const std::string& moment)> moment;  // NN-Scene-moment.png with --screenshots
    // A picture file the game made (a saved drink): listed in the report, and
    // copied in as drinkN-name.png with --screenshots.
    std::function<void(const std::string& name, const std::string& file)> keepPicture = {};
    // drinkN-name.png with --screenshots: a picture the game keeps in its record.
    std::function<void(const std::string& name, const Texture2D& picture)> recordPicture = {};

    // A whole number in [0, n).
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // A number in [lo, hi].
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
};

// Plays one scene through to the point where it asks for the next scene.
using ScenePlayer = std::function<void(PlayContext&)>;

// The player of a scene by name; empty for a scene that has none.
ScenePlayer FindScenePlayer(const std::string& scene);
// What to watch while a scene opens with its input still blocked; may be empty.
ScenePlayer FindOpeningWatcher(const std::string& scene);

}  // namespace fv
