/*
 * Plays sounds through SDL_mixer, giving each source id a channel and caching each file's chunk by
 * its path. A play goes from file to chunk, from source to channel, and only then replaces what
 * that channel was playing. channelOf_ and sourceOn_ are two directions of one mapping and must
 * change together. Until open() has succeeded, the playback calls do nothing.
 */
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace fv {

namespace {
constexpr int kChannels = 32;
constexpr int kMaxChannels = 256;

int mixVolume(float volume, bool mute) {
    if (mute) return 0;
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64, and 1.5 is clamped to 1 and gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MixerAudio::~MixerAudio() {
    close();
}

bool MixerAudio::open(std::string& error) {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("cannot start audio: ") + SDL_GetError();
            return false;
        }
        // Remembers that this object started the subsystem, so that close() shuts it down only
        // then and leaves one started elsewhere running.
        startedAudio_ = true;
    }
    // Every cue and the music are 16-bit mono at 22050 Hz. Mixed in that same
    // format, a sound is kept as its file holds it; in a device format of 44100 Hz
    // stereo each would take four times (the music alone some 14 MB) for the same
    // sound. SDL converts the mix for the device when the device cannot take it.
    bool ok = Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 1, 512, nullptr, 0) == 0;
    if (!ok) error = std::string("cannot open the audio device: ") + Mix_GetError();
    // Runs only when the first format was refused. A failed try leaves its text in error even if a
    // later one succeeds, so callers must go by the return value.
    for (int rate : {44100, 22050}) {
        if (ok) break;
        if (Mix_OpenAudio(rate, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            ok = true;
            break;
        }
        error = std::string("cannot open the audio device: ") + Mix_GetError();
    }
    if (!ok) {
        if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
        return false;
    }
    channels_ = Mix_AllocateChannels(kChannels);
    open_ = true;
    int freq = 0, chans = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &chans);
    Log::write("Audio: " + std::to_string(freq) + " Hz, " + std::to_string(chans) + " channel(s), " +
               std::to_string(channels_) + " voices");
    return true;
}

void MixerAudio::close() {
    // Makes a second close harmless, as when the destructor follows an explicit close().
    if (!open_) return;
    // Channels fall silent before their chunks are freed, and the chunks go before the device
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    channelOf_.clear();
    sourceOn_.clear();
    Mix_CloseAudio();
    open_ = false;
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* c = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (!c)
        Log::write("Audio: cannot load " + (file.empty() ? std::string("(no file)") : file) + ": " +
                   Mix_GetError());
    // A failure is cached as null, so later plays of that file give up at once. An empty path is
    // handled the same way.
    return chunks_[file] = c;
}

// Tries in turn the channel the source already has, one no source has owned, one that has gone
// quiet, and a newly added one. A source that lost its channel to another simply gets a new one at
// its next play.
int MixerAudio::channelFor(int source) {
    if (auto it = channelOf_.find(source); it != channelOf_.end()) return it->second;
    int ch = -1;
    for (int i = 0; i < channels_ && ch < 0; ++i)
        if (!sourceOn_.count(i)) ch = i;
    // A channel whose source has gone quiet can change hands.
    for (int i = 0; i < channels_ && ch < 0; ++i)
        if (!Mix_Playing(i)) {
            // The old owner must forget the channel, or its stop() and setVolume() would act on
            // the new owner's sound. The other direction is overwritten below.
            channelOf_.erase(sourceOn_[i]);
            ch = i;
        }
    if (ch < 0 && channels_ < kMaxChannels) {
        int before = channels_;
        channels_ = Mix_AllocateChannels(std::min(channels_ + 16, kMaxChannels));
        // Growing from 32 gives 48 channels, numbered 0 to 47, so the old count, 32, is the first
        // new one. If the mixer adds none, ch stays -1.
        if (channels_ > before) ch = before;
    }
    if (ch < 0) return -1;
    channelOf_[source] = ch;
    sourceOn_[ch] = source;
    return ch;
}

void MixerAudio::play(int source, const AudioClip& clip, bool loop, float volume, bool mute) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip.file);
    if (!c) return;
    int ch = channelFor(source);
    if (ch < 0) {
        Log::write("Audio: no free channel for " + clip.name);
        return;
    }
    Mix_HaltChannel(ch);
    // Volume belongs to the channel, which may still have another source's level, so it is set on
    // each play and before the sound starts.
    Mix_Volume(ch, mixVolume(volume, mute));
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0)
        Log::write("Audio: cannot play " + clip.name + ": " + Mix_GetError());
}

void MixerAudio::stop(int source) {
    if (!open_) return;
    // The mapping stays, so the source keeps this channel until another source takes it over.
    if (auto it = channelOf_.find(source); it != channelOf_.end()) Mix_HaltChannel(it->second);
}

bool MixerAudio::isPlaying(int source) {
    if (!open_) return false;
    auto it = channelOf_.find(source);
    // Mix_Playing also counts paused channels, so sources held by pauseAll() still report that
    // they are playing.
    return it != channelOf_.end() && Mix_Playing(it->second) != 0;
}

void MixerAudio::setVolume(int source, float volume, bool mute) {
    if (!open_) return;
    if (auto it = channelOf_.find(source); it != channelOf_.end())
        Mix_Volume(it->second, mixVolume(volume, mute));
}

void MixerAudio::releaseQuiet() {
    if (!open_) return;
    // Only playing channels are asked for their chunk, because Mix_GetChunk can return a pointer
    // already freed on one that has finished. Paused channels count as playing, so their sounds
    // stay loaded.
    std::set<Mix_Chunk*> sounding;
    for (int ch = 0; ch < channels_; ++ch)
        if (Mix_Playing(ch))
            if (Mix_Chunk* c = Mix_GetChunk(ch)) sounding.insert(c);
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // A file that failed to load stays noted, so it is not tried and logged again.
        if (it->second && !sounding.count(it->second)) {
            Mix_FreeChunk(it->second);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t MixerAudio::loadedSounds() const {
    size_t n = 0;
    // Null entries for failed files are not counted.
    for (const auto& [file, c] : chunks_) n += c != nullptr;
    return n;
}

void MixerAudio::pauseAll(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace fv
