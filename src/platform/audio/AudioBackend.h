#pragma once
#include <memory>
#include <string>
#include <vector>

namespace fv {

struct AudioClip;

// Where sources send their sound: the real mixer, or a recorder for tests.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(int source, const AudioClip& clip, bool loop, float volume, bool mute) = 0;
    virtual void stop(int source) = 0;
    virtual bool isPlaying(int source) = 0;
    virtual void setVolume(int source, float volume, bool mute) = 0;
    // Lets go of the loaded sounds that no source is playing (the last scene's
    // cues, once it is left); each loads again when it is next played.
    virtual void releaseQuiet() {}

    static AudioBackend& get();
    static void Set(std::unique_ptr<AudioBackend> b);
};

// Keeps what every source did, at which simulated time; a non-looping clip
// stops being "playing" once its length has passed.
class RecordingAudio : public AudioBackend {
public:
    struct Event {
        double time;
        std::string what;  // "play", "stop", "volume"
        std::string clip;
        int source;
        float volume;
        bool mute;
    };
    void play(int source, const AudioClip& clip, bool loop, float volume, bool mute) override;
    void stop(int source) override;
    bool isPlaying(int source) override;
    void setVolume(int source, float volume, bool mute) override;
    std::vector<Event> events;
    int countPlays(const std::string& clip) const;
    int countStops(const std::string& clip) const;

private:
    struct Playing {
        int source;
        std::string clip;
        double endsAt;  // < 0 for loops
    };
    std::vector<Playing> playing_;
    std::string clipOf(int source) const;
};

}  // namespace fv
