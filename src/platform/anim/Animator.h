#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/anim/Controller.h"
#include "platform/core/ComponentDecl.h"

namespace fv {

// Plays a controller's states on the objects below it: writes the animated
// properties each frame after Update, fires clip events as messages to its own
// object, and follows transitions on bools, triggers and exit times.
class Animator : public Component {
public:
    std::shared_ptr<Controller> controller;

    void OnEnable() override;
    void OnDisable() override;
    void play(const std::string& state);           // jump; restarts only if not current
    void playFromStart(const std::string& state);  // jump, from the start even if current
    void crossFade(const std::string& state, float seconds);
    void crossFadeNormalized(const std::string& state, float fractionOfTarget);
    void setBool(const std::string& p, bool v);
    bool getBool(const std::string& p) const;
    void setTrigger(const std::string& p);
    void resetTrigger(const std::string& p);
    const std::string& currentState() const { return state_; }
    float stateTime() const { return time_; }
    bool isInState(const std::string& s) const { return state_ == s; }
    bool hasState(const std::string& s) const { return controller && controller->states.count(s); }

    // Frame loop: advance by this animator's own clock and write properties.
    void Advance();
    static void advanceAll();
    static void Describe(ComponentInfo<Animator>& info);

private:
    void enter(const std::string& state, float fade);
    void checkTransitions();
    void apply(const AnimState& s, float t, float weight, bool overwrite);
    void fireEvents(const Clip& c, float from, float to);
    GameObject* target(const std::string& path);
    std::map<std::string, bool> values_;
    std::string state_, fadeFrom_;
    float time_ = 0, prevTime_ = -1, fadeFromTime_ = 0, fade_ = 0, fadeLength_ = 0;
    bool entered_ = false;
    bool resumeOnEnable_ = false;  // switched off by its flag, not by its object
    uint32_t deactivationsAtDisable_ = 0;
    std::map<std::string, ObjectRef<GameObject>> targets_;
};

}  // namespace fv
