#pragma once
#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace fv {

// Sound through SDL_mixer. Each source keeps a mixer channel of its own, so
// playing again restarts that source only; a clip loads on its first play and
// stays until releaseQuiet() finds it silent.
class MixerAudio : public AudioBackend {
public:
    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the audio device: mono at 22050 Hz, the sounds' own format, else
    // 44100 Hz or 22050 Hz stereo.
    bool open(std::string& error);
    void close();
    bool isOpen() const { return open_; }

    void play(int source, const AudioClip& clip, bool loop, float volume, bool mute) override;
    void stop(int source) override;
    bool isPlaying(int source) override;
    void setVolume(int source, float volume, bool mute) override;
    void releaseQuiet() override;
    size_t loadedSounds() const;
    // Holds every channel where it is (the window went to the background), or
    // lets them go on.
    void pauseAll(bool paused);

private:
    Mix_Chunk* chunk(const std::string& file);
    int channelFor(int source);  // -1 when none can be had
    bool open_ = false;
    bool startedAudio_ = false;
    int channels_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: failed to load, logged
    std::map<int, int> channelOf_;              // source id -> channel
    std::map<int, int> sourceOn_;               // channel -> source id
};

}  // namespace fv
