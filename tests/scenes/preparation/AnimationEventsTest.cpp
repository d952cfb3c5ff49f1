/*
 * Sends animation events by name to an object carrying AnimationEvents and checks where each one
 * ends up. Listeners on the main camera and on the relay's parent count what they hear, so one
 * table of cases proves both that the right one was reached and that the other stayed silent.
 * Events that play or stop something are then checked through a particle effect below the relay
 * and through the audio counts.
 */
#include <map>

#include "SelectFlavorFixture.h"
#include "platform/fx/ParticleSystem.h"
#include "scenes/preparation/AnimationEvents.h"

namespace fv {

// Counts the messages an animation relay passes on to the object it listens on.
class RelayListener : public Component {
public:
    std::map<std::string, int> heard;
    void PitcherFillMold() { ++heard["PitcherFillMold"]; }
    void AnimationFinished() { ++heard["AnimationFinished"]; }
    void CleaningAnimationFinished() { ++heard["CleaningAnimationFinished"]; }
    void FillSlushContainer() { ++heard["FillSlushContainer"]; }
    void FillSlushContainerFinished() { ++heard["FillSlushContainerFinished"]; }
    void SelectFlavorBGZoomOutFinished() { ++heard["SelectFlavorBGZoomOutFinished"]; }
    static void Describe(ComponentInfo<RelayListener>& info) {
        // Each message name equals the key its method counts under, so heardAs in the cases below
        // can be used directly to look up the count.
        info.handler("PitcherFillMold", &RelayListener::PitcherFillMold)
            .handler("AnimationFinished", &RelayListener::AnimationFinished)
            .handler("CleaningAnimationFinished", &RelayListener::CleaningAnimationFinished)
            .handler("FillSlushContainer", &RelayListener::FillSlushContainer)
            .handler("FillSlushContainerFinished", &RelayListener::FillSlushContainerFinished)
            .handler("SelectFlavorBGZoomOutFinished", &RelayListener::SelectFlavorBGZoomOutFinished);
    }
};

using AnimationRelay = FlavourScene;

TEST_F(AnimationRelay, EachEventReachesItsReceiverAndNothingElse) {
    RegisterForTests<RelayListener>("RelayListener");
    Enter({});
    auto* onCamera = World::get().mainCamera()->addComponent<RelayListener>();
    GameObject* holder = World::get().createObject("Holder");
    auto* onParent = holder->addComponent<RelayListener>();
    // The relay stands between the listening holder above it and the effect below it, so messages
    // going up and effects started below are both seen.
    GameObject* relay = World::get().createObject("Relay", holder);
    relay->addComponent<AnimationEvents>();
    auto* effect = World::get().createObject("Fx", relay)->addComponent<ParticleSystem>();

    struct Case {
        const char* event;
        RelayListener* receiver;  // none: the event only plays or stops something
        const char* heardAs;
    };
    const Case cases[] = {
        {"SelectFlavorBGZoomInFinished", onCamera, "FillSlushContainer"},
        {"SelectFlavorBGZoomOutFinished", onCamera, "SelectFlavorBGZoomOutFinished"},
        {"FillSlushFlavorFinished", onCamera, "FillSlushContainerFinished"},
        {"PitcherStarFillingWaterToMold", onParent, "PitcherFillMold"},
        {"PitcherAnimEnd", onParent, "AnimationFinished"},
        {"CleaningAnimationFinished", onParent, "CleaningAnimationFinished"},
        {"FlavorContainerOpened", nullptr, ""},
        {"PitcherFinishFillingWaterToMold", nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both maps are copied before the event, so each case is judged only by what it adds.
        auto before = std::make_pair(onCamera->heard, onParent->heard);
        relay->sendMessage(c.event);
        if (c.receiver) {
            auto& was = c.receiver == onCamera ? before.first : before.second;
            // Indexing adds a missing key with 0 to both maps. For the first case heard is 1 and
            // was is 0; the next line sets heard back to 0, and the maps compare equal again.
            EXPECT_EQ(c.receiver->heard[c.heardAs], was[c.heardAs] + 1) << c.event;
            c.receiver->heard[c.heardAs] = was[c.heardAs];  // leave only what else it caused
        }
        EXPECT_EQ(onCamera->heard, before.first) << c.event << " reached the camera";
        EXPECT_EQ(onParent->heard, before.second) << c.event << " reached the parent";
    }

    // Stopped first, so that playing afterwards can only come from the event.
    effect->stop();
    ASSERT_FALSE(effect->isPlaying());
    relay->sendMessage("StartParticles");
    EXPECT_TRUE(effect->isPlaying()) << "the effect below the animated object plays";

    // Only the differences from here count, whatever the scene has played before.
    int plays = audio().countPlays("FillFlavor"), stops = audio().countStops("FillFlavor");
    relay->sendMessage("FlavorContainerStartFilling");
    driver.step();
    EXPECT_EQ(audio().countPlays("FillFlavor"), plays + 1);
    relay->sendMessage("FlavorContainerEndFilling");
    driver.step();
    EXPECT_EQ(audio().countStops("FillFlavor"), stops + 1);

    // Nobody answers the cleaning event on a root object: that is no error.
    GameObject* alone = World::get().createObject("Alone");
    alone->addComponent<AnimationEvents>();
    alone->sendMessage("CleaningAnimationFinished");
    // This object has no effect below it either; the test passes by getting through both calls.
    alone->sendMessage("StartParticles");
}

}  // namespace fv
