// Menu, pop-up and reward sounds: soft, bright and friendly.
#include "cues.h"

namespace synth {

// The pop is one sine whose pitch starts at 1050 Hz and drops toward 400 Hz with a 10 ms time
// constant, so it is near 640 Hz after 10 ms. The short noise burst only sharpens the attack.
Buf buttonClick() {  // soft round pop
    Buf b = make(0.3);
    Osc o;
    render(b, 0.0, 0.25,
           [&](double t) { return env(t, 0.001, 0.03) * o.sine(400.0 + 650.0 * std::exp(-t / 0.010)); });
    Rng r(101);
    noiseBurst(b, r, 0.0, 0.02, 2500.0, 0.9, 0.25, 0.003);
    return b;
}

Buf buttonClick2() {  // higher, slightly rising blip
    Buf b = make(0.3);
    // An Osc advances its phase on every call, so each partial needs its own; sharing one would
    // step it twice per sample and spoil both pitches.
    Osc o, o2;
    render(b, 0.0, 0.25, [&](double t) {
        // glide clamps its last argument, so the pitch reaches 1500 Hz at 30 ms and then holds.
        double f = glide(1050.0, 1500.0, t / 0.03);
        return env(t, 0.001, 0.035) * (o.sine(f) + 0.2 * o2.sine(2.0 * f));
    });
    Rng r(102);
    noiseBurst(b, r, 0.0, 0.01, 4000.0, 1.0, 0.15, 0.002);
    return b;
}

// Sweeps a band-pass over white noise, moving exponentially from f0 to f1: 350 to 4000 Hz passes
// about 1183 Hz at half time. hump is zero at both ends, so the noise enters and leaves without a
// step. Each rendered sample takes one draw from the caller's r.
static void whoosh(Buf& b, Rng& r, double at, double dur, double f0, double f1, double amp) {
    Svf f;
    render(b, at, dur, [&](double t) {
        f.run(r.bip(), glide(f0, f1, t / dur), 2.0);
        return amp * hump(t, dur) * f.bp;
    });
}

Buf popUpShow() {  // rising whoosh that lands on a little chime
    Buf b = make(1.5);
    Rng r(201);
    whoosh(b, r, 0.0, 0.40, 350.0, 4000.0, 0.5);
    const double notes[] = {84, 88, 91};  // C6 E6 G6
    // The notes start at 0.22, 0.29 and 0.36 s, all before the whoosh ends at 0.40 s.
    for (int i = 0; i < 3; ++i) modal(b, 0.22 + 0.07 * i, midi(notes[i]), 0.25, scaled(kBell, 0.25));
    return b;
}

Buf popUpHide() {  // chime stepping down into a falling whoosh
    Buf b = make(1.2);
    Rng r(202);
    const double notes[] = {91, 88, 84};
    for (int i = 0; i < 3; ++i) modal(b, 0.06 * i, midi(notes[i]), 0.2, scaled(kBell, 0.25));
    whoosh(b, r, 0.05, 0.38, 4000.0, 350.0, 0.5);
    return b;
}

Buf showCup() {  // slide whistle up, then a springy boing as the cup lands
    Buf b = make(1.7);
    Osc o;
    Rng r(301);
    Svf breath;
    render(b, 0.0, 0.32, [&](double t) {
        double f = glide(520.0, 1250.0, t / 0.3) * (1.0 + 0.012 * std::sin(kTau * 7.0 * t));
        // Fades in over 20 ms and out over the last 30 ms, reaching zero as the window closes.
        double shape = std::min(1.0, t / 0.02) * std::min(1.0, (0.32 - t) / 0.03);
        // The noise band follows the whistle pitch, so the breath stays tuned to the tone through
        // the slide.
        breath.run(r.bip(), f, 4.0);
        return shape * (0.45 * o.sine(f) + 0.02 * breath.bp);
    });
    Osc b1, b2, b3;
    render(b, 0.3, 1.3, [&](double t) {
        // The 11 Hz wobble shrinks with a 0.18 s time constant: the first upswing reaches about
        // 340 Hz, then the pitch settles on 260 Hz.
        double f = 260.0 * (1.0 + 0.35 * std::exp(-t / 0.18) * std::sin(kTau * 11.0 * t));
        double s = b1.sine(f) + 0.35 * b2.sine(2.0 * f) + 0.15 * b3.sine(3.0 * f);
        return 0.6 * env(t, 0.004, 0.2) * s;
    });
    return b;
}

// The pitch starts at 1.5 times hz, falls back within a few hundredths of a second, then sags 6 %
// by 0.3 s: 196 Hz starts at 294 Hz and ends near 184 Hz. The 2.7x partial is inharmonic and fades
// faster than the body, so it colours only the strike.
static void bonk(Buf& b, double at, double hz, double amp) {
    Osc o, o2;
    render(b, at, 0.7, [&](double t) {
        double f = hz * (1.0 + 0.5 * std::exp(-t / 0.012)) * (1.0 - 0.06 * std::min(1.0, t / 0.3));
        return amp * env(t, 0.002, 0.14) * (o.sine(f) + 0.3 * std::exp(-t / 0.03) * o2.sine(2.7 * f));
    });
}

Buf emptyFlavor() {  // "uh-oh": two low bonks falling a minor third
    Buf b = make(1.0);
    bonk(b, 0.0, midi(55), 0.8);
    bonk(b, 0.2, midi(52), 0.9);
    return b;
}

Buf actionCompleted() {  // bright arpeggio into a sparkling major chord
    Buf b = make(3.0);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) modal(b, 0.09 * i, midi(notes[i]), 0.35, scaled(kMarimba, 0.7));
    for (double n : notes) modal(b, 0.40, midi(n), 0.18, scaled(kBell, 0.5));
    modal(b, 0.40, midi(48), 0.4, scaled(kMarimba, 0.7));
    Rng r(401);
    const int pent[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 8; ++i) {
        // The jitter is drawn in its own statement, before the note choice below. As arguments of
        // one call the two draws could run in either order and change the result between
        // compilers.
        double t = 0.42 + 0.05 * i + r.range(0.0, 0.02);
        modal(b, t, midi(96 + pent[r.next() % 5]), 0.05, scaled(kGlass, 1.5));
    }
    return b;
}

Buf decoration() {  // sparkly plink with a quick glittering run
    Buf b = make(2.5);
    modal(b, 0.0, midi(93), 0.5, scaled(kBell, 0.5));
    const int steps[] = {0, 2, 4, 7, 9, 12};
    for (int i = 0; i < 6; ++i)
        modal(b, 0.05 + 0.045 * i, midi(96 + steps[i]), 0.18 * (1.0 - 0.1 * i), scaled(kGlass, 1.2));
    Rng r(501);
    Svf f;
    // The hiss flutters at 30 Hz between 0.2 and 1.0 of its level under the 0.6 s hump.
    render(b, 0.0, 0.6, [&](double t) {
        f.run(r.bip(), 7000.0, 1.0);
        return 0.06 * hump(t, 0.6) * f.bp * (0.6 + 0.4 * std::sin(kTau * 30.0 * t));
    });
    return b;
}

Buf cameraSound() {  // double shutter click and a tiny film-advance whirr
    Buf b = make(0.6);
    Rng r(601);
    noiseBurst(b, r, 0.0, 0.03, 3800.0, 1.2, 0.9, 0.004);
    modal(b, 0.0, 1900.0, 0.25, kWood);
    noiseBurst(b, r, 0.085, 0.03, 2600.0, 1.2, 0.8, 0.005);
    modal(b, 0.085, 1250.0, 0.3, kWood);
    Osc o;
    Svf f;
    render(b, 0.16, 0.28, [&](double t) {
        // step returns the phase in 0..1, which this maps to a sawtooth in -1..1.
        double saw = 2.0 * o.step(glide(90.0, 120.0, t / 0.28)) - 1.0;
        f.run(saw + 0.3 * r.bip(), 1500.0, 3.0);
        return 0.06 * hump(t, 0.28) * f.bp;
    });
    return b;
}

Buf pictureSaved() {  // the shutter again, then a bright rising "ta-da" of two bells
    Buf b = make(1.4);
    Rng r(611);
    noiseBurst(b, r, 0.0, 0.025, 3600.0, 1.2, 0.6, 0.004);
    modal(b, 0.0, 1800.0, 0.18, kWood);
    // These bells could ring for 3.36 s, past the 1.4 s buffer. render stops at the buffer end,
    // and the closing fade in main smooths the cut.
    modal(b, 0.12, midi(84), 0.32, scaled(kBell, 0.6));
    modal(b, 0.26, midi(88), 0.30, scaled(kBell, 0.6));
    modal(b, 0.26, midi(91), 0.16, scaled(kGlass, 0.8));
    return b;
}

Buf pictureNotSaved() {  // a soft, low "hmm-mm": two round notes falling, quiet
    Buf b = make(1.2);
    modal(b, 0.0, midi(60), 0.22, scaled(kMarimba, 0.9));
    modal(b, 0.22, midi(57), 0.20, scaled(kMarimba, 1.1));
    return b;
}

Buf moldSelected() {  // wooden clack-clack and a small chime
    Buf b = make(2.0);
    Rng r(701);
    modal(b, 0.0, 620.0, 0.7, kWood);
    noiseBurst(b, r, 0.0, 0.01, 2000.0, 1.0, 0.3, 0.002);
    modal(b, 0.07, 830.0, 0.6, kWood);
    noiseBurst(b, r, 0.07, 0.01, 2400.0, 1.0, 0.25, 0.002);
    modal(b, 0.13, midi(91), 0.25, scaled(kBell, 0.4));
    modal(b, 0.13, midi(96), 0.12, scaled(kBell, 0.3));
    return b;
}

Buf coins() {  // bright two-note bling plus a jingle of little coins
    Buf b = make(2.0);
    auto bling = [&](double at, double hz, double dur, double decay) {
        render(b, at, dur, [&](double t) {
            double p = kTau * hz * t;
            double tone = std::sin(p) + 0.2 * std::sin(3.0 * p) + 0.08 * std::sin(5.0 * p);
            // The first note is still at about two thirds of its level when its 80 ms are up, so
            // it gets a 10 ms release. The second note starts exactly as that release begins.
            return 0.35 * env(t, 0.002, decay) * std::min(1.0, (dur - t) / 0.01) * tone;
        });
    };
    bling(0.0, midi(83), 0.08, 0.2);
    bling(0.07, midi(88), 0.6, 0.18);
    Rng r(1101);
    for (int i = 0; i < 8; ++i) {
        double t = 0.05 + 0.08 * i + r.range(0.0, 0.04), hz = r.range(2300.0, 3600.0);
        modal(b, t, hz, 0.25 * r.range(0.6, 1.0), scaled(kCoin, 0.7));
    }
    return b;
}

}  // namespace synth
