/*
 * Writes short silent sound files, plays them on numbered sources of a real mixer and counts the
 * sounds it holds in memory. Stopping a source leaves its sound loaded until releaseQuiet is
 * called, and a later play loads it from its file again, so the files must stay until the mixer is
 * closed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/MixerAudio.h"
#include "platform/data/Assets.h"

namespace fv {

namespace {

// A silent 16-bit mono WAV at 22050 Hz, `seconds` long.
std::string WriteSilence(const std::filesystem::path& path, double seconds) {
    // Two bytes a sample: 0.5 s is 11025 samples and 22050 bytes.
    const uint32_t samples = static_cast<uint32_t>(seconds * 22050), data = samples * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's head, then the samples.
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
    return path.string();
}

}  // namespace

// At a scene change the sounds no source is playing go; a looping one that
// plays on stays, and a cue that went is loaded again when next played.
TEST(MixerAudio, SoundsNoSourceIsPlayingGoAndComeBackWhenPlayedAgain) {
    // The last argument 0 keeps a driver already set in the environment; the choice must be made
    // before the mixer opens.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MixerAudio mixer;
    std::string err;
    if (!mixer.open(err)) GTEST_SKIP() << "no audio device here: " << err;
    const auto dir = std::filesystem::temp_directory_path() / "frostivo-mixer-test";
    std::filesystem::create_directories(dir);
    AudioClip cue{"Cue", WriteSilence(dir / "cue.wav", 0.5), 0.5};
    AudioClip music{"Music", WriteSilence(dir / "music.wav", 2.0), 2.0};
    // This file is never written, so playing it adds nothing to the count of loaded sounds.
    AudioClip missing{"Missing", (dir / "none.wav").string(), 0};
    mixer.play(1, cue, false, 1, false);
    mixer.play(2, music, true, 1, false);
    mixer.play(3, missing, false, 1, false);
    EXPECT_EQ(mixer.loadedSounds(), 2u);
    mixer.stop(1);
    mixer.releaseQuiet();
    EXPECT_EQ(mixer.loadedSounds(), 1u) << "the stopped cue goes, the music playing on stays";
    EXPECT_TRUE(mixer.isPlaying(2));
    mixer.play(1, cue, false, 1, false);
    EXPECT_TRUE(mixer.isPlaying(1)) << "played again, the cue loads again";
    EXPECT_EQ(mixer.loadedSounds(), 2u);
    mixer.stop(1);
    mixer.stop(2);
    mixer.releaseQuiet();
    EXPECT_EQ(mixer.loadedSounds(), 0u);
    mixer.close();
    std::filesystem::remove_all(dir);
}

}  // namespace fv
