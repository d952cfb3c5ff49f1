// frostivo-synth OUTDIR
// Generates every Frostivo sound cue and the music loop as 16-bit mono 22050 Hz WAV.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "cues.h"

namespace {
using namespace synth;

struct Cue {
    // Serves as file stem and printed label, and main compares it with "Music" to pick the level,
    // so renaming that row also changes its loudness.
    const char* name;
    Buf (*make)();
    // Loops skip the trimming and fading in main, which would change their length or put a dip at
    // the seam.
    bool loop;
};

const Cue kCues[] = {
    {"ButtonClick", buttonClick, false},
    {"ButtonClick2", buttonClick2, false},
    {"PopUpShow", popUpShow, false},
    {"PopUpHide", popUpHide, false},
    {"ShowCup", showCup, false},
    {"FillCup", fillCup, true},
    {"EmptyFlavor", emptyFlavor, false},
    {"ActionCompleted", actionCompleted, false},
    {"Decoration", decoration, false},
    {"Straw", straw, false},
    {"DrinkSlush", drinkSlush, true},
    {"CameraSound", cameraSound, false},
    {"PictureSaved", pictureSaved, false},
    {"PictureNotSaved", pictureNotSaved, false},
    {"MoldSelected", moldSelected, false},
    {"WaterSound", waterSound, false},
    {"ShowFreezer", showFreezer, false},
    {"FreezerDoorOpen", freezerDoorOpen, false},
    {"FreezerDoorClose", freezerDoorClose, false},
    {"FreezerOnSound", freezerOnSound, true},
    {"KnifeCutSound", knifeCutSound, false},
    {"InsertIce", insertIce, false},
    {"InsertFruit", insertFruit, false},
    {"Blender", blender, true},
    {"FillFlavor", fillFlavor, true},
    {"Coins", coins, false},
    {"Music", music, true},
};

// Writes the low bytes of v in little-endian order, as WAV requires: 22050 (0x5622) in 4 bytes
// becomes 22 56 00 00. bytes must not exceed 4, the width of v.
void put(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

bool writeWav(const std::filesystem::path& path, const Buf& b) {
    // Binary mode keeps Windows from expanding sample bytes that equal a newline.
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto data = static_cast<std::uint32_t>(b.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes, so it is the 44-byte header minus 8, plus the
    // samples.
    put(f, 36 + data, 4);
    f.write("WAVEfmt ", 8);
    put(f, 16, 4);         // fmt chunk size
    put(f, 1, 2);          // PCM
    put(f, 1, 2);          // mono
    put(f, kRate, 4);      // sample rate
    put(f, kRate * 2, 4);  // byte rate
    put(f, 2, 2);          // block align
    put(f, 16, 2);         // bits per sample
    f.write("data", 4);
    put(f, data, 4);
    for (float s : b) {
        long v = std::lround(static_cast<double>(s) * 32767.0);
        // Clamp while the value is still a long; narrowing first would wrap an overshoot to the
        // opposite sign.
        put(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L))), 2);
    }
    return static_cast<bool>(f);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: frostivo-synth OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and an existing
    // directory is no error.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "frostivo-synth: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    for (const Cue& c : kCues) {
        Buf b = c.make();
        const bool isMusic = std::string_view(c.name) == "Music";
        if (!c.loop) {
            // The offset goes first because it would raise both the peak and the tail that
            // trimTail compares. Normalizing follows, since filtering can move the peak.
            dcBlock(b, false);
            trimTail(b, -50.0);
        }
        normalize(b, isMusic ? -6.0 : -3.0);  // music sits under the effects
        // Fading last forces the first and last samples to zero, so one-shots start and stop
        // without a click.
        if (!c.loop) fade(b, 0.001, 0.02);
        const std::filesystem::path file = out / (std::string(c.name) + ".wav");
        if (!writeWav(file, b)) {
            std::fprintf(stderr, "frostivo-synth: cannot write %s\n", file.string().c_str());
            // Stops at the first failed file; those already written stay in place.
            return 1;
        }
        std::printf("%-18s %6.3f s%s\n", c.name, static_cast<double>(b.size()) / kRate,
                    c.loop ? "  loop" : "");
    }
    return 0;
}
