// One-shot kitchen sounds: freezer, knife, ice, fruit, water, straw.
#include "cues.h"

namespace synth {

// The layers overlap so that no gap is heard: noise runs from 0 to 0.18 s, the squeak from 0.02 to
// 0.14 s, and the pop enters at 0.13 s.
Buf straw() {  // squishy squeeze into a pop
    Buf b = make(0.6);
    Rng r(1201);
    Svf f;
    render(b, 0.0, 0.18, [&](double t) {
        f.run(r.bip(), glide(2400.0, 350.0, t / 0.18), 4.0);
        return 0.25 * hump(t, 0.18) * f.lp;
    });
    Osc squeak, pop;
    render(b, 0.02, 0.12,
           [&](double t) { return 0.12 * hump(t, 0.12) * squeak.sine(glide(500.0, 900.0, t / 0.12)); });
    render(b, 0.13, 0.3,
           [&](double t) { return 0.8 * env(t, 0.001, 0.03) * pop.sine(glide(750.0, 200.0, t / 0.05)); });
    return b;
}

Buf waterSound() {  // water pouring into a cup for 1.5 s
    const double d = 1.5;
    Buf b = make(d + 0.2);
    Rng r(1301);
    // Loudness of the pour: up over the first 0.08 s, down over the last 0.35 s. At t = 0.04 it is
    // 0.5, at 0.6 it is 1, and at 1.325 it is 0.175 / 0.35 = 0.5 again.
    auto shape = [d](double t) { return std::min(1.0, t / 0.08) * std::clamp((d - t) / 0.35, 0.0, 1.0); };
    Svf f1, f2;
    OnePole soft;
    render(b, 0.0, d, [&](double t) {
        f1.run(r.bip(), 900.0 + 250.0 * std::sin(kTau * 3.1 * t), 0.8);
        f2.run(r.bip(), 2600.0, 1.5);
        return shape(t) * soft.lp(0.3 * f1.bp + 0.08 * f2.bp, 4500.0);
    });
    for (int i = 0; i < 150; ++i) {
        // Starting at least 0.05 s before the end leaves room for the longest bubble, 0.035 s.
        double t = r.range(0.0, d - 0.05);
        // Separate declarators draw from r in a fixed order. As arguments of one call their order
        // would be unspecified, and the sound could differ between compilers.
        double hz = r.range(700.0, 2400.0), dur = r.range(0.012, 0.035), amp = r.range(0.4, 1.0);
        bubble(b, t, hz, dur, 0.18 * shape(t) * amp, 0.6);
    }
    return b;
}

// A low falling sine gives the weight, short low-passed noise the impact, and a wood ring the
// body. All three scale with amp, so a bounce is the same sound made quieter. The noise advances
// the caller's r, so repeated thuds differ slightly.
static void thud(Buf& b, Rng& r, double at, double amp) {
    Osc o;
    OnePole lp;
    render(b, at, 0.5,
           [&](double t) { return amp * env(t, 0.002, 0.12) * o.sine(glide(95.0, 45.0, t / 0.15)); });
    render(b, at, 0.25, [&](double t) { return 2.0 * amp * env(t, 0.001, 0.03) * lp.lp(r.bip(), 350.0); });
    modal(b, at, 180.0, 0.25 * amp, kWood);
}

Buf showFreezer() {  // the freezer swooshes in and lands
    Buf b = make(1.2);
    Rng r(1401);
    Svf f;
    render(b, 0.0, 0.5, [&](double t) {
        f.run(r.bip(), 250.0 + 1300.0 * hump(t, 0.6), 1.5);
        return 0.5 * hump(t, 0.5) * f.bp;
    });
    // Lands 0.05 s before the swoosh ends, so the two join.
    thud(b, r, 0.45, 0.9);
    thud(b, r, 0.62, 0.25);  // small bounce
    return b;
}

Buf freezerDoorOpen() {  // seal lets go with a suction pop, then the door creaks
    Buf b = make(1.4);
    Rng r(1501);
    bubble(b, 0.0, 140.0, 0.12, 0.8, 1.6);
    Svf hiss;
    render(b, 0.02, 0.4, [&](double t) {
        hiss.run(r.bip(), glide(1000.0, 2500.0, t / 0.4), 1.2);
        return 0.25 * env(t, 0.01, 0.1) * hiss.bp;
    });
    // Hinge creak: stick-slip impulses ringing two resonances.
    const double dur = 0.8;
    // The creak gets its own buffer so that it can be normalized without touching the pop and hiss
    // already in b.
    Buf creak = make(dur);
    Svf r1, r2;
    double next = 0.0;
    render(creak, 0.0, dur, [&](double t) {
        double x = 0.0;
        // A single-sample impulse fires when its time comes, then the next is scheduled. The gap
        // is about 1/40 s = 25 ms where hump is 0 and 1/120 s = 8.3 ms where it is 1, varied by 15
        // % either way.
        if (t >= next) {
            x = 1.0;
            next = t + r.range(0.85, 1.15) / (40.0 + 80.0 * hump(t, dur));
        }
        r1.run(x, 720.0, 14.0);
        r2.run(x, 1500.0, 10.0);
        return hump(t, dur) * (r1.bp + 0.6 * r2.bp);
    });
    normalize(creak, 0.0);
    // The 0.22 s lead-in delays the creak until after the pop; with 0.8 s of creak it ends at 1.02
    // s, inside the 1.4 s of b.
    Buf shifted = make(0.22);
    shifted.insert(shifted.end(), creak.begin(), creak.end());
    mix(b, shifted, 0.45);
    return b;
}

Buf freezerDoorClose() {  // soft rubbery thump
    Buf b = make(0.8);
    Rng r(1601);
    Osc o;
    OnePole lp;
    render(b, 0.0, 0.5,
           [&](double t) { return 0.9 * env(t, 0.003, 0.09) * o.sine(glide(110.0, 50.0, t / 0.12)); });
    render(b, 0.0, 0.12, [&](double t) { return 1.5 * env(t, 0.002, 0.025) * lp.lp(r.bip(), 400.0); });
    noiseBurst(b, r, 0.0, 0.12, 1800.0, 0.7, 0.08, 0.03);
    modal(b, 0.05, 420.0, 0.1, kWood);
    return b;
}

Buf knifeCutSound() {  // swish, crisp slice, tap on the board
    Buf b = make(0.5);
    Rng r(1701);
    Svf sw;
    render(b, 0.0, 0.07, [&](double t) {
        sw.run(r.bip(), glide(3000.0, 6500.0, t / 0.07), 1.2);
        return 0.25 * hump(t, 0.07) * sw.bp;
    });
    // The slice begins at 0.06 s, while the swish is in its last 0.01 s.
    noiseBurst(b, r, 0.06, 0.04, 4500.0, 0.9, 0.9, 0.006);
    for (int i = 0; i < 5; ++i) {  // fibres snapping
        double t = 0.06 + r.range(0.0, 0.02), hz = r.range(2500.0, 5000.0);
        noiseBurst(b, r, t, 0.01, hz, 2.0, 0.4, 0.002);
    }
    modal(b, 0.065, 210.0, 0.7, kWood);
    modal(b, 0.065, 480.0, 0.3, kWood);
    return b;
}

Buf insertIce() {  // cubes dropping in and clinking
    Buf b = make(1.3);
    Rng r(1801);
    modal(b, 0.0, 320.0, 0.4, kWood);
    double t = 0.0;
    for (int i = 0; i < 5; ++i) {
        // Each clink has three quarters of the level before it: 0.5, 0.375, 0.28, 0.21, 0.16.
        double amp = 0.5 * std::pow(0.75, i);
        modal(b, t, r.range(1900.0, 2900.0), amp, kGlass);
        modal(b, t + 0.003, r.range(3000.0, 4200.0), amp * 0.5, kGlass);
        // Four gaps of at most 0.16 s put the last clink no later than 0.64 s, leaving over half a
        // second for its ring.
        t += r.range(0.07, 0.16);
    }
    return b;
}

Buf insertFruit() {  // soft plop with a little splash
    Buf b = make(0.9);
    Rng r(1901);
    Osc o;
    render(b, 0.0, 0.12,
           [&](double t) { return 0.9 * env(t, 0.002, 0.035) * o.sine(glide(220.0, 650.0, t / 0.06)); });
    Svf f;
    render(b, 0.015, 0.4, [&](double t) {
        f.run(r.bip(), 2500.0, 0.7);
        return 0.35 * env(t, 0.005, 0.07) * f.lp;
    });
    for (int i = 0; i < 9; ++i) {  // droplets falling back
        // The latest droplet starts by 0.4 s and lasts at most 0.05 s, well inside the 0.9 s
        // buffer.
        double t = r.range(0.04, 0.4), hz = r.range(800.0, 1900.0), dur = r.range(0.02, 0.05);
        bubble(b, t, hz, dur, r.range(0.08, 0.2), 0.7);
    }
    return b;
}

}  // namespace synth
