// Seamless 2 s loops. Discrete events are wrapped around the loop end; continuous
// noise beds are crossfaded over the seam; tonal layers repeat a whole number of cycles.
#include "cues.h"

namespace synth {

namespace {
constexpr double kLoop = 2.0;
constexpr double kOverlap = 0.25;
double wrapPhase(double t, double hz) {
    return std::fmod(t * hz, 1.0);
}
}  // namespace

Buf fillCup() {  // thick bubbly slush pouring
    Rng r(2101);
    Buf ev = make(kLoop + 0.3);
    for (int i = 0; i < 50; ++i) {
        double t = r.range(0.0, kLoop), hz = r.range(220.0, 650.0), dur = r.range(0.03, 0.09);
        double amp = r.range(0.2, 0.5);
        bubble(ev, t, hz, dur, amp, r.range(0.5, 1.2));
    }
    for (int i = 0; i < 120; ++i) {  // icy grit
        double t = r.range(0.0, kLoop), hz = r.range(2500.0, 4500.0), amp = r.range(0.05, 0.15);
        noiseBurst(ev, r, t, 0.006, hz, 2.0, amp, 0.0015);
    }
    foldTail(ev, len(kLoop));
    Svf f;
    Buf bed = loopTexture(kLoop, kOverlap, [&](double t) {
        f.run(r.bip(), 700.0 + 250.0 * std::sin(kTau * 1.5 * t), 0.9);
        return 0.35 * f.bp * (0.8 + 0.2 * std::sin(kTau * 2.5 * t));
    });
    mix(ev, bed, 1.0);
    dcBlock(ev, true);
    return ev;
}

Buf drinkSlush() {  // three slurps through a straw per loop, gurgling
    Rng r(2201);
    auto suck = [](double t) { return hump(std::fmod(t, kLoop / 3.0), kLoop / 3.0 * 0.85); };
    Buf ev = make(kLoop + 0.3);
    for (int placed = 0; placed < 90;) {
        double t = r.range(0.0, kLoop);
        if (suck(t) < 0.3) continue;
        double hz = r.range(350.0, 1100.0);
        bubble(ev, t, hz, r.range(0.015, 0.04), 0.35 * suck(t), 0.7);
        ++placed;
    }
    foldTail(ev, len(kLoop));
    Svf air, gurgle;
    OnePole wob;
    double gate = 1.0, hold = 0.0;
    Buf bed = loopTexture(kLoop, kOverlap, [&](double t) {
        if (t >= hold) {  // random gurgle chopping, ~30 Hz
            gate = r.uni() < 0.5 ? 1.0 : 0.25;
            hold = t + 1.0 / 30.0;
        }
        double g = wob.lp(gate, 60.0);
        double s = suck(t);
        air.run(r.bip(), 1400.0 + 500.0 * s, 1.2);
        gurgle.run(r.bip(), 450.0 + 250.0 * g, 3.0);
        return (0.05 + 0.95 * s) * (0.25 * air.bp + 0.35 * g * gurgle.bp);
    });
    mix(ev, bed, 1.0);
    dcBlock(ev, true);
    return ev;
}

Buf freezerOnSound() {  // gentle compressor hum with a soft fan
    const std::size_t n = len(kLoop);
    Buf b(n, 0.0f);
    // {Hz, amp}: every frequency fits a whole number of cycles into the loop.
    const double hum[][2] = {{100.0, 1.0},  {100.5, 0.3},  {200.0, 0.55},
                             {300.0, 0.25}, {400.0, 0.12}, {600.0, 0.05}};
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate, s = 0.0;
        for (const auto& p : hum) s += p[1] * std::sin(kTau * wrapPhase(t, p[0]));
        b[i] = static_cast<float>(0.3 * s * (1.0 + 0.08 * std::sin(kTau * 0.5 * t)));
    }
    Rng r(2301);
    Svf lo, mid;
    Buf fan = loopTexture(kLoop, kOverlap, [&](double t) {
        lo.run(r.bip(), 500.0, 0.7);
        mid.run(r.bip(), 1200.0, 0.6);
        return (0.5 * lo.lp + 0.06 * mid.bp) * (1.0 + 0.1 * std::sin(kTau * 1.5 * t));
    });
    mix(b, fan, 1.0);
    dcBlock(b, true);
    return b;
}

Buf blender() {  // whirring motor chewing through ice
    const std::size_t n = len(kLoop);
    const double f0 = 165.0, depth = 0.03, wob = 1.0;  // 330 motor cycles per loop
    auto phase = [&](double t) {                       // integral of f0 * (1 + depth * sin(2 pi wob t))
        return f0 * t + f0 * depth * (1.0 - std::cos(kTau * wob * t)) / (kTau * wob);
    };
    Buf b(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        double p = std::fmod(phase(static_cast<double>(i) / kRate), 1.0), s = 0.0;
        for (int h = 1; h <= 14; ++h) s += (h == 5 || h == 6 ? 2.5 : 1.0) / h * std::sin(kTau * h * p);
        b[i] = static_cast<float>(0.12 * s);
    }
    Rng r(2401);
    Buf ev = make(kLoop + 0.1);
    for (int i = 0; i < 60; ++i) {  // ice chunks hitting the blades
        double t = r.range(0.0, kLoop), hz = r.range(1800.0, 4000.0), amp = r.range(0.1, 0.3);
        noiseBurst(ev, r, t, 0.015, hz, 1.5, amp, 0.004);
    }
    foldTail(ev, n);
    Svf chop, rumble;
    Buf bed = loopTexture(kLoop, kOverlap, [&](double t) {
        double blades = 0.5 + 0.5 * std::sin(kTau * 2.0 * phase(t));
        chop.run(r.bip(), 1500.0, 0.7);
        rumble.run(r.bip(), 200.0, 0.7);
        return 0.3 * blades * chop.bp + 0.6 * rumble.lp;
    });
    mix(b, ev, 1.0);
    mix(b, bed, 1.0);
    dcBlock(b, true);
    return b;
}

Buf fillFlavor() {  // syrup glugging out of a bottle, five glugs per loop
    Rng r(2501);
    Buf ev = make(kLoop + 0.3);
    for (int i = 0; i < 5; ++i) {
        double t = 0.4 * i + r.range(0.0, 0.03);
        bubble(ev, t, r.range(200.0, 250.0), 0.11, 0.7, 1.2);
        bubble(ev, t + 0.035, r.range(380.0, 460.0), 0.06, 0.35, 0.9);
        for (int k = 0; k < 3; ++k) {
            double at = t + r.range(0.05, 0.25), hz = r.range(500.0, 900.0);
            bubble(ev, at, hz, r.range(0.02, 0.04), 0.12, 0.7);
        }
    }
    foldTail(ev, len(kLoop));
    Svf pour, trickle;
    Buf bed = loopTexture(kLoop, kOverlap, [&](double t) {
        pour.run(r.bip(), 500.0, 0.7);
        trickle.run(r.bip(), 1800.0, 1.5);
        double duck = 0.75 + 0.25 * std::cos(kTau * 2.5 * t);
        return duck * (0.35 * pour.lp + 0.04 * trickle.bp);
    });
    mix(ev, bed, 1.0);
    dcBlock(ev, true);
    return ev;
}

}  // namespace synth
