/*
 * Plays keyframed clips on an object and its children, moving between named states as parameters
 * change. Advance tests the transitions, moves the clock, writes the sampled tracks through apply
 * and then fires the clip's events. The play and cross-fade calls and a taken transition all go
 * through enter, which restarts the clock. Parameters share values_, where a trigger is a bool
 * that a taken transition clears.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"
#include "platform/ui/UI.h"

namespace fv {

void Animator::Describe(ComponentInfo<Animator>& info) {
    info.custom("controller",
                [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                    auto& a = static_cast<Animator&>(c);
                    a.controller =
                        j.is_string() ? LoadController(j.get<std::string>(), ctx) : ParseController(j, ctx);
                })
        .handler("Play", &Animator::play)
        .handler("SetTrigger", &Animator::setTrigger);
}

void Animator::OnDisable() {
    // Still active in the hierarchy means only the component's own flag went off. The count is
    // kept as well because the object may be deactivated before the flag returns; a changed count
    // makes OnEnable start over.
    resumeOnEnable_ = gameObject().activeInHierarchy();
    deactivationsAtDisable_ = gameObject().deactivations();
}

void Animator::OnEnable() {
    // Switched back on by its flag: it goes on where it was. Activated with its
    // object: it starts over in the default state.
    bool resume = resumeOnEnable_ && gameObject().deactivations() == deactivationsAtDisable_;
    resumeOnEnable_ = false;
    if (resume) return;
    values_.clear();
    targets_.clear();
    if (!controller) return;
    for (auto& [name, p] : controller->params) values_[name] = p.second;
    state_ = controller->defaultState;
    time_ = 0;
    prevTime_ = -1;
    fade_ = fadeLength_ = 0;
    entered_ = false;
}

// A fade holds the old state at the time it had reached while the new one runs from 0. An unknown
// state name changes nothing.
void Animator::enter(const std::string& state, float fade) {
    if (!controller || !controller->states.count(state)) return;
    if (fade > 0 && !state_.empty()) {
        fadeFrom_ = state_;
        fadeFromTime_ = time_;
        fadeLength_ = fade;
        fade_ = 0;
    } else {
        fadeLength_ = 0;
    }
    state_ = state;
    time_ = 0;
    prevTime_ = -1;
    entered_ = false;
}

void Animator::play(const std::string& state) {
    if (state == state_ && entered_) return;
    enter(state, 0);
}
void Animator::playFromStart(const std::string& state) {
    enter(state, 0);
}
void Animator::crossFade(const std::string& state, float seconds) {
    enter(state, seconds);
}
void Animator::crossFadeNormalized(const std::string& state, float f) {
    if (!hasState(state)) return;
    // f is a share of the target clip's length: 0.25 of a 2 s clip fades for 0.5 s.
    enter(state, f * controller->states.at(state).clip->length);
}

void Animator::setBool(const std::string& p, bool v) {
    values_[p] = v;
}
bool Animator::getBool(const std::string& p) const {
    auto it = values_.find(p);
    return it != values_.end() && it->second;
}
void Animator::setTrigger(const std::string& p) {
    values_[p] = true;
}
void Animator::resetTrigger(const std::string& p) {
    values_[p] = false;
}

// Takes the first transition in list order that fits, at most one per call, judged on the time
// reached by the previous Advance.
void Animator::checkTransitions() {
    const AnimState& cur = controller->states.at(state_);
    float len = cur.clip->length;
    for (auto& t : controller->transitions) {
        if (!t.from.empty() && t.from != state_) continue;
        // An empty from matches every state except the target itself, which would otherwise
        // restart while the conditions hold.
        if (t.from.empty() && t.to == state_) continue;
        // exitTime is a share of the clip: 0.9 of a 2 s clip waits until time_ reaches 1.8. A
        // negative value or a clip of zero length means no wait.
        if (t.exitTime >= 0 && (len <= 0 ? false : time_ / len + 1e-6f < t.exitTime) && len > 0) continue;
        bool ok = true;
        for (auto& c : t.conditions) {
            auto pk = controller->params.at(c.param).first;
            bool v = getBool(c.param);
            if (pk == ParamKind::Trigger ? !v : v != c.value) ok = false;
        }
        if (!ok) continue;
        // Cleared only once the transition is taken, so a trigger whose other conditions fail
        // stays set for a later frame.
        for (auto& c : t.conditions)
            if (controller->params.at(c.param).first == ParamKind::Trigger) values_[c.param] = false;
        enter(t.to, t.duration);
        return;
    }
}

GameObject* Animator::target(const std::string& path) {
    auto it = targets_.find(path);
    // Only objects that were found come from the cache; a missing one is searched for again, so a
    // child added later is picked up.
    if (it != targets_.end() && it->second) return it->second;
    GameObject* o = path.empty() ? &gameObject() : gameObject().find(path);
    targets_[path] = o;
    return o;
}

static void sample(const Track& t, float time, float out[4], const std::string** text) {
    const auto& k = t.keys;
    if (k.empty()) return;
    size_t i = 0;
    while (i + 1 < k.size() && k[i + 1].time <= time) ++i;
    if (text) *text = &k[i].text;
    // Outside the keys the nearest key's value holds, and a stepped track keeps each key's value
    // until the next.
    if (t.stepped || i + 1 >= k.size() || time <= k[i].time) {
        for (int c = 0; c < 4; ++c) out[c] = k[time < k[0].time ? 0 : i].v[c];
        return;
    }
    float span = k[i + 1].time - k[i].time;
    // With keys 10 at 1 s and 20 at 3 s, time 1.5 gives f = 0.25 and a value of 12.5.
    float f = span > 0 ? (time - k[i].time) / span : 1;
    for (int c = 0; c < 4; ++c) out[c] = k[i].v[c] + (k[i + 1].v[c] - k[i].v[c]) * f;
}

void Animator::apply(const AnimState& s, float t, float w, bool overwrite) {
    for (auto& tr : s.clip->tracks) {
        GameObject* o = target(tr.path);
        if (!o) continue;
        float v[4] = {0, 0, 0, 0};
        const std::string* text = nullptr;
        sample(tr, t, v, &text);
        Transform& x = o->transform();
        auto mix = [&](float cur, float nv) { return overwrite ? nv : cur + (nv - cur) * w; };
        const std::string& p = tr.property;
        if (p == "position") {
            if (x.isRect()) {
                Vec2 a = x.anchoredPosition();
                x.setAnchoredPosition({mix(a.x, v[0]), mix(a.y, v[1])});
            } else {
                Vec3 lp = x.localPosition();
                x.setLocalPosition({mix(lp.x, v[0]), mix(lp.y, v[1]), lp.z});
            }
        } else if (p == "scale") {
            Vec3 ls = x.localScale();
            x.setLocalScale({mix(ls.x, v[0]), mix(ls.y, v[1]), ls.z});
        } else if (p == "rotation") {
            x.setLocalRotation(mix(x.localRotation(), v[0]));
        } else if (p == "size") {
            Vec2 sd = x.sizeDelta();
            x.setSizeDelta({mix(sd.x, v[0]), mix(sd.y, v[1])});
        } else if (p == "color") {
            if (auto g = o->getComponent<Graphic>())
                g->color = {mix(g->color.r, v[0]), mix(g->color.g, v[1]), mix(g->color.b, v[2]),
                            mix(g->color.a, v[3])};
        } else if (p == "alpha") {
            if (auto cg = o->getComponent<CanvasGroup>())
                cg->alpha = mix(cg->alpha, v[0]);
            else if (auto g = o->getComponent<Graphic>())
                g->color.a = mix(g->color.a, v[0]);
        } else if (p == "fill") {
            if (auto img = o->getComponent<Image>()) img->fillAmount = mix(img->fillAmount, v[0]);
        } else if (p == "active") {
            // On/off values and sprites cannot be blended, so in a fade they switch once the
            // weight reaches one half.
            if (w >= 0.5f || overwrite) o->setActive(v[0] > 0.5f);
        } else if (p == "sprite") {
            if (auto img = o->getComponent<Image>(); img && text && (w >= 0.5f || overwrite))
                img->sprite = Assets::get().getSprite(*text);
        } else if (p.rfind("enabled:", 0) == 0) {
            std::string type = p.substr(8);
            for (auto& c : o->components())
                if (c->typeName() == type && (w >= 0.5f || overwrite)) c->setEnabled(v[0] > 0.5f);
        }
    }
}

void Animator::fireEvents(const Clip& c, float from, float to) {
    for (auto& e : c.events) {
        // The range leaves out from and includes to, so an event on the border of two frames fires
        // once, in the earlier one.
        if (!(e.time > from + 1e-5f && e.time <= to + 1e-5f)) continue;
        if (!GameObject::isAlive(&gameObject()) || !isActiveAndEnabled()) return;
        gameObject().sendMessage(e.name, e.arg);
    }
}

void Animator::Advance() {
    if (!controller || state_.empty()) return;
    float dt = controller->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    checkTransitions();
    const AnimState* s = &controller->states.at(state_);
    float len = s->clip->length;
    float from = prevTime_;
    // The first Advance after enter stays at time 0, which shows the opening pose; with prevTime_
    // at -1, events at 0 fire then too.
    if (entered_) time_ += dt * s->speed;
    entered_ = true;
    float to = time_;
    bool wrapped = false;
    if (s->clip->loop && len > 0 && time_ > len) {
        time_ = std::fmod(time_, len);
        wrapped = true;
    } else if (!s->clip->loop && time_ > len) {
        time_ = len;
        to = len;
    }
    if (fadeLength_ > 0) {
        fade_ += dt;
        const AnimState& f = controller->states.at(fadeFrom_);
        // The old pose is written in full before the new one is mixed over it: 0.1 s into a 0.5 s
        // fade the weight is 0.2, so 10 going to 20 gives 12.
        apply(f, std::min(fadeFromTime_, f.clip->length), 1, true);
        apply(*s, time_, std::min(1.0f, fade_ / fadeLength_), false);
        if (fade_ >= fadeLength_) fadeLength_ = 0;
    } else {
        apply(*s, time_, 1, true);
    }
    std::string stateNow = state_;
    if (wrapped) {
        // A wrap fires the clip's end, then its start: from 1.9 with a step of 0.3 in a 2 s clip,
        // the ranges are 1.9 to 2 and -1 to 0.2.
        fireEvents(*s->clip, from, len);
        if (state_ == stateNow) fireEvents(*s->clip, -1, time_);
    } else if (to > from) {
        fireEvents(*s->clip, from, to);
    }
    // A handler may have entered another state, whose prevTime_ of -1 must be left for its own
    // first frame.
    if (state_ == stateNow) prevTime_ = wrapped ? time_ : to;
}

void Animator::advanceAll() {
    std::vector<Animator*> all;
    World::get().forEachObject(
        [&](GameObject& o) {
            for (auto& c : o.components())
                if (auto a = dynamic_cast<Animator*>(c.get())) all.push_back(a);
        },
        true);
    // Handlers run by one animator may destroy or disable another already in the list, so each is
    // tested just before its turn.
    for (Animator* a : all)
        if (!a->destroyed() && a->isActiveAndEnabled()) a->Advance();
}

}  // namespace fv
