/*
 * Turns a component's clip and settings into calls on the current AudioBackend, which knows the
 * source only by its id. Volume and mute are kept here and go along with each play, or at once
 * when the source is already sounding.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioBackend.h"
#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

static int nextId = 1;

AudioSource::AudioSource() : id_(nextId++) {}
AudioSource::~AudioSource() = default;

void AudioSource::play() {
    if (!clip) return;  // no clip: a silent no-op
    AudioBackend::get().play(id_, *clip, loop, volume_, mute_);
}

void AudioSource::stop() {
    // Asking first means a silent source sends no stop, so a recording backend notes none.
    if (AudioBackend::get().isPlaying(id_)) AudioBackend::get().stop(id_);
}

bool AudioSource::isPlaying() const {
    // With clip set to null this is false even while an earlier clip sounds; stop() asks the
    // backend itself and can still end it.
    return clip && AudioBackend::get().isPlaying(id_);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    // A change made while silent reaches the backend with the next play().
    if (isPlaying()) AudioBackend::get().setVolume(id_, volume_, mute_);
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    if (isPlaying()) AudioBackend::get().setVolume(id_, volume_, mute_);
}

void AudioSource::Awake() {
    if (playOnAwake) play();
}

void AudioSource::OnDestroy() {
    stop();
}

void AudioSource::Describe(ComponentInfo<AudioSource>& info) {
    info.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .custom("volume",
                [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                    float v = 1;
                    Decode(j, v, ctx);
                    // Stored directly, so loading a component makes no backend call.
                    static_cast<AudioSource&>(c).volume_ = v;
                })
        .custom("mute", [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            bool m = false;
            Decode(j, m, ctx);
            static_cast<AudioSource&>(c).mute_ = m;
        });
}

}  // namespace fv
