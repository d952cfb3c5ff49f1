#include "autoplay/Autoplay.h"

#include <nlohmann/json.hpp>

#include "autoplay/PlayContext.h"
#include "autoplay/pages/AreYouSure.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "scenes/album/AlbumFolder.h"
#include "shell/BlockClicks.h"
#include "shell/MenuManager.h"

namespace fv {

static std::string scene() {
    return World::get().sceneName();
}

bool Autoplay::waitForScene(double maxSeconds) {
    bool arrived = d_.runUntil(
        [&] { return World::get().loadCount() != loads_ && scene() != "TransitionScene"; }, maxSeconds);
    if (!arrived) return false;
    loads_ = World::get().loadCount();
    scenes_.push_back({scene(), Time::unscaledTime()});
    return true;
}

// Waits until the curtain is open and input is free, then a moment more.
bool Autoplay::settle() {
    bool ok = d_.runUntil(
        [] {
            bool curtain = World::get().find("TransitionImageC") != nullptr;
            bool blocked = BlockClicks::Instance && BlockClicks::Instance->IsBlocking();
            return !curtain && !blocked;
        },
        30);
    d_.runFor(0.5);
    if (ok && o_.onSceneSettled) o_.onSceneSettled(scene());
    return ok;
}

// A short pause of a length the seed picks, as a child's would vary.
void Autoplay::pause(double lo, double hi) {
    d_.runFor(std::uniform_real_distribution<double>(lo, hi)(rng_));
}

bool Autoplay::coin() {
    return std::uniform_int_distribution<int>(0, 1)(rng_) == 1;
}

void Autoplay::home(bool firstVisit) {
    if (firstVisit && !soundToggled_ && coin()) {
        // Sound off and on again, as a parent checking the button would.
        d_.tap("Canvas/ButtonSound");
        pause(0.4, 0.9);
        d_.tap("Canvas/ButtonSound");
        pause(0.4, 0.9);
        soundToggled_ = true;
        // Every container empty, as on a first launch, so the first drink makes new slush.
        d_.tap("Canvas/ButtonReset");
        d_.runFor(0.5);
    }
    pause(0.0, 0.5);
    d_.tap("Canvas/ButtonPlay");
}

void Autoplay::confirmationRoundTrip() {
    // The confirmation opened once with the home button and once with Back,
    // in the order the seed picks, and "no" both times.
    const bool buttonFirst = coin();
    for (int round = 0; round < 2; ++round) {
        if ((round == 0) == buttonFirst)
            d_.tap(AreYouSure::kHomeButton);
        else
            d_.back();
        pause(1.2, 1.6);
        AreYouSure::Answer(d_, false);
        pause(round == 0 ? 1.2 : 2.2, round == 0 ? 1.6 : 2.6);
    }
    answeredNo_ = true;
}

bool Autoplay::playScene(const std::string& name) {
    ScenePlayer play = o_.findPlayer(name);
    if (!play) return false;
    if (name == "MakeIce" && !answeredNo_) confirmationRoundTrip();
    if (name == "CupDecoration" && !answeredYes_) {
        // Leave the first drink through the confirmation; the player starts
        // again. "Yes" is tapped, or given with Back, as the seed picks.
        answeredYes_ = true;
        pause(0.0, 0.5);
        d_.tap(AreYouSure::kHomeButton);
        pause(1.2, 1.6);
        if (coin())
            AreYouSure::Answer(d_, true);
        else
            d_.back();
        return true;
    }
    PlayContext c = context(name);
    play(c);
    return true;
}

PlayContext Autoplay::context(const std::string& name) {
    int drink = finished_ + 1;
    return PlayContext{d_,
                       rng_,
                       drink,
                       [this, name](const std::string& moment) {
                           if (o_.onSceneSettled) o_.onSceneSettled(name + "-" + moment);
                       },
                       [this, drink](const std::string& picture, const std::string& file) {
                           pictures_.push_back(file);
                           if (o_.onPicture)
                               o_.onPicture("drink" + std::to_string(drink) + "-" + picture, file);
                       },
                       [this, drink](const std::string& picture, const Texture2D& tex) {
                           if (o_.onRecordPicture)
                               o_.onRecordPicture("drink" + std::to_string(drink) + "-" + picture, tex);
                       }};
}

bool Autoplay::Run() {
    bool firstHome = true;
    // Ends at home: after the last drink and the look into the album.
    while (true) {
        if (!waitForScene(120)) {
            Log::write("Autoplay: no scene change from \"" + scene() + "\"");
            return false;
        }
        std::string name = scene();
        if (name == "Launch" || name == "Splash") {
            if (name == "Splash" && o_.onSceneSettled) {
                d_.runFor(1.0);
                o_.onSceneSettled(name);
            }
            continue;
        }
        if (ScenePlayer watch = FindOpeningWatcher(name)) {
            PlayContext c = context(name);
            watch(c);
        }
        if (!settle()) {
            Log::write("Autoplay: \"" + name + "\" never opened");
            return false;
        }
        if (name == "HomeScene") {
            bool cameFromDrink = scenes_.size() >= 2 && scenes_[scenes_.size() - 2].name == "DrinkSlush";
            if (cameFromDrink) ++finished_;
            // The album: on a first launch while it is still empty, and once
            // more with the saved drinks at the end.
            bool albumNow = finished_ >= o_.drinks
                                ? !albumAtEnd_
                                : firstHome && !albumEmptySeen_ && !AlbumHasPictures(AlbumFolderPath());
            if (albumNow) {
                (finished_ >= o_.drinks ? albumAtEnd_ : albumEmptySeen_) = true;
                pause(0.2, 0.6);
                d_.tap("Canvas/ButtonAlbum");
                continue;
            }
            if (finished_ >= o_.drinks) break;
            home(firstHome);
            firstHome = false;
            continue;
        }
        if (!playScene(name)) {
            Log::write("Autoplay: no player for \"" + name + "\"");
            return false;
        }
    }
    return finished_ >= o_.drinks;
}

std::string Autoplay::ReportJson(bool ok) const {
    nlohmann::json j;
    j["result"] = ok ? "ok" : "failed";
    j["drinks"] = finished_;
    j["scenes"] = nlohmann::json::array();
    for (auto& s : scenes_) j["scenes"].push_back({{"name", s.name}, {"at", s.at}});
    j["pictures"] = pictures_;
    j["log"] = Log::lines();
    // Scene names and picture paths come from files and folders: a byte that
    // is not UTF-8 there is replaced rather than ending the run.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace fv
