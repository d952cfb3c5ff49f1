/*
 * Holds the one backend that sound requests go to, and a recorder that makes no sound but notes
 * each request. The recorder keeps two records: events, to which play, stop and volume calls
 * append, and playing_, which has one entry for each source started and not yet stopped or
 * expired. End times are set against Time::unscaledTime(), so a clip runs out as that clock moves
 * on.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/data/Assets.h"

namespace fv {

static std::unique_ptr<AudioBackend>& slot() {
    static std::unique_ptr<AudioBackend> b;
    return b;
}

AudioBackend& AudioBackend::get() {
    // Made on first use, so get() has a backend to return even before Set() or after a Set() with
    // null.
    if (!slot()) slot() = std::make_unique<RecordingAudio>();
    return *slot();
}

void AudioBackend::Set(std::unique_ptr<AudioBackend> b) {
    // Destroys the backend it replaces, so a reference kept from an earlier get() must not be used
    // afterwards.
    slot() = std::move(b);
}

std::string RecordingAudio::clipOf(int source) const {
    for (auto& p : playing_)
        if (p.source == source) return p.clip;
    return "";
}

void RecordingAudio::play(int source, const AudioClip& clip, bool loop, float volume, bool mute) {
    // Starting again replaces the source's entry, so a source never has two.
    std::erase_if(playing_, [&](auto& p) { return p.source == source; });
    double now = Time::unscaledTime();
    // A 2 second clip started at 10 ends at 12; a loop gets -1, which isPlaying() never expires.
    playing_.push_back({source, clip.name, loop ? -1.0 : now + clip.length});
    events.push_back({now, "play", clip.name, source, volume, mute});
}

void RecordingAudio::stop(int source) {
    // Read before the entry is erased, or the event would lose the clip's name.
    std::string clip = clipOf(source);
    std::erase_if(playing_, [&](auto& p) { return p.source == source; });
    events.push_back({Time::unscaledTime(), "stop", clip, source, 0, false});
}

bool RecordingAudio::isPlaying(int source) {
    double now = Time::unscaledTime();
    // Drops the run-out entries of all sources, not just this one; until then clipOf() can still
    // name a clip that has ended.
    std::erase_if(playing_, [&](auto& p) { return p.endsAt >= 0 && now >= p.endsAt; });
    return std::any_of(playing_.begin(), playing_.end(), [&](auto& p) { return p.source == source; });
}

void RecordingAudio::setVolume(int source, float volume, bool mute) {
    events.push_back({Time::unscaledTime(), "volume", clipOf(source), source, volume, mute});
}

int RecordingAudio::countPlays(const std::string& clip) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](auto& e) { return e.what == "play" && e.clip == clip; }));
}
int RecordingAudio::countStops(const std::string& clip) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](auto& e) { return e.what == "stop" && e.clip == clip; }));
}

}  // namespace fv
