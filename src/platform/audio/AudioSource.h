#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

struct AudioClip;

// A sound source on an object: play, stop, is-playing, volume and mute.
// Playback runs in real time and survives scene loads with its object.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;
    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool m);
    int id() const { return id_; }

    void Awake() override;
    void OnDestroy() override;
    static void Describe(ComponentInfo<AudioSource>& info);

private:
    float volume_ = 1;
    bool mute_ = false;
    int id_;
};

}  // namespace fv
