// Background tune: 8 bars at 96 BPM in C major (20 s), looped seamlessly by
// wrapping every note's ring-out back onto the start of the loop.
#include "cues.h"

namespace synth {

namespace {
constexpr double kBeat = 60.0 / 96.0;
constexpr double kBar = 4.0 * kBeat;

struct Chord {
    int bass;
    int notes[3];
};
// C  Am  F  G  C  Em  F  G
const Chord kProgression[8] = {{48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
                               {43, {59, 62, 67}}, {48, {60, 64, 67}}, {40, {59, 64, 67}},
                               {41, {60, 65, 69}}, {43, {59, 62, 67}}};

struct Note {
    int key;  // MIDI note, 0 = rest
    double beats;
};
const Note kMelody[] = {
    {67, 1}, {72, 1},  {76, 1},  {74, .5},  {72, .5}, {76, 1.5}, {74, .5}, {72, 1}, {69, 1},
    {69, 1}, {72, 1},  {77, 1},  {76, .5},  {74, .5}, {74, 2},   {71, 1},  {67, 1}, {67, 1},
    {72, 1}, {76, 1},  {79, 1},  {79, 1.5}, {76, .5}, {71, 1},   {76, 1},  {77, 1}, {81, 1},
    {79, 1}, {77, .5}, {76, .5}, {74, 1},   {76, .5}, {74, .5},  {71, 1},  {0, 1},
};

// Soft sustained chord tone: two slightly detuned sines.
void pad(Buf& b, double at, double dur, double hz, double amp) {
    Osc a, c, h;
    render(b, at, dur + 0.5, [&](double t) {
        double e = std::min(1.0, t / 0.3) * (t < dur ? 1.0 : std::max(0.0, 1.0 - (t - dur) / 0.5));
        return amp * e * (a.sine(hz * 0.9985) + c.sine(hz * 1.0015) + 0.15 * h.sine(hz * 2.0));
    });
}

void bass(Buf& b, double at, double dur, double hz, double amp) {
    Osc o1, o2, o3;
    render(b, at, dur, [&](double t) {
        double e = env(t, 0.008, 0.6) * std::min(1.0, (dur - t) / 0.08);
        return amp * e * (o1.sine(hz) + 0.3 * o2.sine(2.0 * hz) + 0.1 * o3.sine(3.0 * hz));
    });
}

void kick(Buf& b, double at, double amp) {
    Osc o;
    render(b, at, 0.35,
           [&](double t) { return amp * env(t, 0.002, 0.09) * o.sine(glide(120.0, 50.0, t / 0.08)); });
}
}  // namespace

Buf music() {
    const double loop = 8.0 * kBar;
    Buf b = make(loop + 4.0);
    Rng r(3001);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = kProgression[bar];
        double t0 = bar * kBar;
        for (int n : c.notes) {
            pad(b, t0, kBar - 0.1, midi(n), 0.035);
            for (double off : {1.5, 3.5})  // bouncy off-beat chord plucks
                modal(b, t0 + off * kBeat, midi(n), 0.06, scaled(kMarimba, 0.6));
        }
        bass(b, t0, 1.5 * kBeat, midi(c.bass), 0.3);
        bass(b, t0 + 2.0 * kBeat, 1.0 * kBeat, midi(c.bass + 7), 0.25);
        bass(b, t0 + 3.0 * kBeat, 1.0 * kBeat, midi(c.bass + 12), 0.18);
        kick(b, t0, 0.35);
        kick(b, t0 + 2.0 * kBeat, 0.28);
        modal(b, t0 + 1.0 * kBeat, 1050.0, 0.08, kWood);
        modal(b, t0 + 3.0 * kBeat, 1050.0, 0.08, kWood);
        for (int e = 0; e < 8; ++e)  // shaker on eighths, off-beats a little louder
            noiseBurst(b, r, t0 + e * 0.5 * kBeat, 0.08, 7000.0, 0.8,
                       (e % 2 ? 0.1 : 0.065) * r.range(0.85, 1.0), 0.02);
    }
    double t = 0.0;
    for (const Note& n : kMelody) {
        if (n.key != 0) {
            bool downbeat = std::fmod(t, kBeat) < 1e-6;
            modal(b, t, midi(n.key), downbeat ? 0.3 : 0.26, kMarimba);
            if (t >= 4.0 * kBar)  // second half: a glockenspiel doubles the tune an octave up
                modal(b, t, midi(n.key + 12), 0.05, scaled(kBell, 0.5));
        }
        t += n.beats * kBeat;
    }
    foldTail(b, len(loop));
    dcBlock(b, true);
    return b;
}

}  // namespace synth
