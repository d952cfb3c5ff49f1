#pragma once
// Small DSP toolkit shared by the Frostivo sound generator.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;
using Buf = std::vector<float>;

inline std::size_t len(double sec) {
    return sec <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(sec * kRate));
}
inline Buf make(double sec) {
    return Buf(len(sec), 0.0f);
}
inline double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
// Exponential glide from a to b as x goes 0..1.
inline double glide(double a, double b, double x) {
    return a * std::pow(b / a, std::clamp(x, 0.0, 1.0));
}
// Attack ramp followed by exponential decay.
inline double env(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}
// Smooth 0 -> 1 -> 0 bump over [0, dur].
inline double hump(double t, double dur) {
    if (t <= 0.0 || t >= dur) return 0.0;
    double s = std::sin(kPi * t / dur);
    return s * s;
}

// Deterministic splitmix64 generator.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uni(); }
    double bip() { return uni() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

// Oscillator with continuous phase while the frequency moves.
struct Osc {
    double phase = 0.0;
    double step(double hz) {
        double p = phase;
        phase += hz / kRate;
        phase -= std::floor(phase);
        return p;
    }
    double sine(double hz) { return std::sin(kTau * step(hz)); }
    double tri(double hz) { return 1.0 - 4.0 * std::abs(step(hz) - 0.5); }
};

// Zero-delay-feedback state variable filter (stable under fast sweeps).
struct Svf {
    double ic1 = 0.0, ic2 = 0.0, lp = 0.0, bp = 0.0, hp = 0.0;
    void run(double x, double hz, double q) {
        double g = std::tan(kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate);
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        lp = v2;
        bp = v1;
        hp = x - k * v1 - v2;
    }
};

struct OnePole {
    double z = 0.0;
    double lp(double x, double hz) {
        z += (1.0 - std::exp(-kTau * hz / kRate)) * (x - z);
        return z;
    }
};

// Adds fn(t) for t in [0, dur) into b starting at time `at` (seconds).
// The last 5 ms are faded so a cut-off tail never clicks.
template <class F>
void render(Buf& b, double at, double dur, F&& fn) {
    std::size_t s0 = len(at), n = len(dur);
    for (std::size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        b[s0 + i] += static_cast<float>(fn(t) * std::min(1.0, (dur - t) / 0.005));
    }
}

// Struck-object model: a sum of exponentially decaying sine modes.
struct Mode {
    double ratio, amp, decay;
};
void modal(Buf& b, double at, double hz, double amp, const std::vector<Mode>& ps, double attack = 0.001);
extern const std::vector<Mode> kMarimba, kBell, kGlass, kWood, kCoin;
// Same modes with every decay time multiplied by k.
inline std::vector<Mode> scaled(std::vector<Mode> ps, double k) {
    for (Mode& p : ps) p.decay *= k;
    return ps;
}

// Decaying band-passed noise burst.
void noiseBurst(Buf& b, Rng& r, double at, double dur, double hz, double q, double amp, double decay);
// Liquid bubble: a sine whose pitch rises while it dies away.
void bubble(Buf& b, double at, double hz, double dur, double amp, double rise = 0.8);

// Post processing.
void dcBlock(Buf& b, bool loop);
void trimTail(Buf& b, double belowDb);
void normalize(Buf& b, double peakDb);
void fade(Buf& b, double inSec, double outSec);
// b holds n + x samples; folds the extra x samples over the start with a crossfade.
void crossfadeLoop(Buf& b, std::size_t n, bool equalPower);
// b holds n + x samples; wraps the extra x samples onto the start (ring-out of events).
void foldTail(Buf& b, std::size_t n);
void mix(Buf& dst, const Buf& src, double gain);

// Continuous texture fn(t) rendered over period + overlap and crossfaded into a loop.
template <class F>
Buf loopTexture(double period, double overlap, F&& fn) {
    Buf b = make(period + overlap);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(fn(static_cast<double>(i) / kRate));
    crossfadeLoop(b, len(period), true);
    return b;
}

}  // namespace synth
