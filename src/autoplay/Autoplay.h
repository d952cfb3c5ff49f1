#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "autoplay/PlayContext.h"

namespace fv {

class Driver;
class Texture2D;

// A scripted player: from launch it makes whole drinks through the scene
// chain, pressing buttons through the real input path, and reports where it
// went and when.
class Autoplay {
public:
    struct Options {
        int drinks = 1;
        unsigned seed = 1;  // the player's choices: which button, where, small timing jitter
        // A picture label: the scene's name as it settles, "Scene-moment" for moments.
        std::function<void(const std::string& label)> onSceneSettled;  // e.g. screenshots
        // A picture file the game made, with its label ("drink1-Saved").
        std::function<void(const std::string& label, const std::string& file)> onPicture = {};
        // A picture the game keeps in its record (the cup's slush), labelled "drinkN-Name".
        std::function<void(const std::string& label, const Texture2D& picture)> onRecordPicture = {};
        // The player of each scene (the table in ScenePlayers.cpp unless a test gives another).
        std::function<ScenePlayer(const std::string& scene)> findPlayer = FindScenePlayer;
    };
    struct Arrival {
        std::string name;
        double at;
    };

    Autoplay(Driver& driver, Options options) : d_(driver), o_(std::move(options)), rng_(o_.seed) {}
    bool Run();  // true when every drink came back home
    const std::vector<Arrival>& scenes() const { return scenes_; }
    const std::vector<std::string>& pictures() const { return pictures_; }
    int drinksFinished() const { return finished_; }
    std::string ReportJson(bool ok) const;

private:
    bool waitForScene(double maxSeconds);
    bool settle();
    void home(bool firstVisit);
    PlayContext context(const std::string& scene);
    bool playScene(const std::string& scene);  // false when the scene has no player
    void confirmationRoundTrip();
    void pause(double lo, double hi);
    bool coin();
    Driver& d_;
    Options o_;
    std::mt19937 rng_;
    std::vector<Arrival> scenes_;
    std::vector<std::string> pictures_;
    int finished_ = 0;
    int loads_ = -1;
    bool soundToggled_ = false, answeredNo_ = false, answeredYes_ = false;
    bool albumEmptySeen_ = false, albumAtEnd_ = false;
};

}  // namespace fv
