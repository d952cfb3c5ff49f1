#include "autoplay/Autoplay.h"

#include <nlohmann/json.hpp>

#include "autoplay/PlayContext.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "shell/BlockClicks.h"
#include "shell/MenuManager.h"

namespace fv {

static std::string scene() {
    return World::Get().sceneName();
}

bool Autoplay::waitForScene(double maxSeconds) {
    bool arrived = d_.RunUntil(
        [&] { return World::Get().loadCount() != loads_ && scene() != "TransitionScene"; }, maxSeconds);
    if (!arrived) return false;
    loads_ = World::Get().loadCount();
    scenes_.push_back({scene(), Time::unscaledTime()});
    return true;
}

// Waits until the curtain is open and input is free, then a moment more.
bool Autoplay::settle() {
    bool ok = d_.RunUntil(
        [] {
            bool curtain = World::Get().Find("TransitionImageC") != nullptr;
            bool blocked = BlockClicks::Instance && BlockClicks::Instance->IsBlocking();
            return !curtain && !blocked;
        },
        30);
    d_.RunFor(0.5);
    if (ok && o_.onSceneSettled) o_.onSceneSettled(scene());
    return ok;
}

void Autoplay::home(bool firstVisit) {
    if (firstVisit && !soundToggled_) {
        // Sound off and on again, as a parent checking the button would.
        d_.Tap("Canvas/ButtonSound");
        d_.RunFor(0.5);
        d_.Tap("Canvas/ButtonSound");
        d_.RunFor(0.5);
        soundToggled_ = true;
        // Every container empty, as on a first launch, so the first drink makes new slush.
        d_.Tap("Canvas/ButtonReset");
        d_.RunFor(0.5);
    }
    d_.Tap("Canvas/ButtonPlay");
}

void Autoplay::confirmationRoundTrip() {
    // Home button, then "no"; Back opens it again, then "no" once more.
    d_.Tap("Canvas/TopButtonsHolder/ButtonHome");
    d_.RunFor(1.2);
    d_.Tap("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/ButtonNo");
    d_.RunFor(1.2);
    d_.Back();
    d_.RunFor(1.2);
    d_.Tap("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/ButtonNo");
    d_.RunFor(2.2);
    answeredNo_ = true;
}

void Autoplay::playScene(const std::string& name) {
    if (name == "MakeIce" && !answeredNo_) confirmationRoundTrip();
    if (name == "CupDecoration" && !answeredYes_) {
        // Leave the first drink through the confirmation; the player starts again.
        answeredYes_ = true;
        d_.Tap("Canvas/TopButtonsHolder/ButtonHome");
        d_.RunFor(1.2);
        d_.Tap("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/ButtonYes");
        return;
    }
    PlayContext c = context(name);
    FindScenePlayer(name)(c);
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
    while (finished_ < o_.drinks) {
        if (!waitForScene(120)) {
            Log::Write("Autoplay: no scene change from \"" + scene() + "\"");
            return false;
        }
        std::string name = scene();
        if (name == "Launch" || name == "Splash") {
            if (name == "Splash" && o_.onSceneSettled) {
                d_.RunFor(1.0);
                o_.onSceneSettled(name);
            }
            continue;
        }
        if (ScenePlayer watch = FindOpeningWatcher(name)) {
            PlayContext c = context(name);
            watch(c);
        }
        if (!settle()) {
            Log::Write("Autoplay: \"" + name + "\" never opened");
            return false;
        }
        if (name == "HomeScene") {
            bool cameFromDrink = scenes_.size() >= 2 && scenes_[scenes_.size() - 2].name == "DrinkSlush";
            if (cameFromDrink) ++finished_;
            if (finished_ >= o_.drinks) break;
            home(firstHome);
            firstHome = false;
            continue;
        }
        playScene(name);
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
    j["log"] = Log::Lines();
    return j.dump(2);
}

}  // namespace fv
