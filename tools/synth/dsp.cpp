/*
 * Builds sounds by adding short events into a float buffer, then shapes the finished buffer. The
 * event functions hand a per-sample lambda to render, which calls it in time order, so filters and
 * oscillators captured by reference keep their state from sample to sample. The buffer functions
 * work in place. foldTail and crossfadeLoop both shorten a buffer to its loop length, one by
 * adding the excess to the start, the other by blending it in.
 */
#include "dsp.h"

namespace synth {

// Mode tables: {frequency ratio, amplitude, decay time in seconds}.
const std::vector<Mode> kMarimba{{1.0, 1.0, 0.55}, {3.99, 0.30, 0.07}, {9.9, 0.06, 0.02}};
const std::vector<Mode> kBell{{1.0, 1.0, 0.8}, {2.76, 0.45, 0.30}, {5.40, 0.22, 0.14}, {8.93, 0.10, 0.07}};
const std::vector<Mode> kGlass{{1.0, 1.0, 0.09}, {2.32, 0.6, 0.06}, {4.25, 0.4, 0.04}, {6.1, 0.2, 0.025}};
const std::vector<Mode> kWood{{1.0, 1.0, 0.035}, {2.57, 0.45, 0.015}, {4.8, 0.15, 0.008}};
const std::vector<Mode> kCoin{{1.0, 1.0, 0.30}, {1.58, 0.6, 0.22}, {2.33, 0.45, 0.15}, {3.87, 0.25, 0.09}};

void modal(Buf& b, double at, double hz, double amp, const std::vector<Mode>& ps, double attack) {
    double longest = 0.0;
    for (const Mode& p : ps) longest = std::max(longest, p.decay);
    // After seven time constants the slowest mode is down to about 0.001 of its start, so little
    // is lost by stopping there.
    render(b, at, longest * 7.0, [&](double t) {
        double s = 0.0;
        for (const Mode& p : ps) {
            double f = hz * p.ratio;
            // Modes from 9922.5 Hz up are skipped, since those beyond half the sample rate would
            // alias to wrong pitches. At 2093 Hz, the 6.1 mode of kGlass drops out.
            if (f < kRate * 0.45) s += p.amp * std::exp(-t / p.decay) * std::sin(kTau * f * t);
        }
        return amp * std::min(1.0, t / attack) * s;
    });
}

void noiseBurst(Buf& b, Rng& r, double at, double dur, double hz, double q, double amp, double decay) {
    Svf f;
    render(b, at, dur, [&](double t) {
        f.run(r.bip(), hz, q);
        return amp * f.bp * env(t, 0.0005, decay);
    });
}

// Pitch climbs linearly to hz * (1 + rise), so 400 Hz with rise 0.8 ends at 720 Hz. The (1 - x)
// factor brings the level to zero at dur.
void bubble(Buf& b, double at, double hz, double dur, double amp, double rise) {
    Osc o;
    render(b, at, dur, [&](double t) {
        double x = t / dur;
        return amp * std::min(1.0, t / 0.002) * std::exp(-4.0 * x) * (1.0 - x) *
               o.sine(hz * (1.0 + rise * x));
    });
}

void dcBlock(Buf& b, bool loop) {
    double x1 = 0.0, y1 = 0.0;
    // For loops run one settling pass first so the filter state wraps around cleanly.
    for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
        for (float& s : b) {
            double y = s - x1 + 0.997 * y1;
            // Keep the input before s is overwritten below; the next step needs the unfiltered
            // sample.
            x1 = s;
            y1 = y;
            if (pass == 1) s = static_cast<float>(y);
        }
    }
}

static double peakOf(const Buf& b) {
    double p = 0.0;
    for (float s : b) p = std::max(p, static_cast<double>(std::abs(s)));
    return p;
}

void trimTail(Buf& b, double belowDb) {
    double limit = peakOf(b) * std::pow(10.0, belowDb / 20.0);
    std::size_t last = b.size();
    while (last > 0 && std::abs(b[last - 1]) < limit) --last;
    // Keeps about 10 ms beyond the last loud sample; the min stops resize from growing the buffer.
    b.resize(std::min(b.size(), last + len(0.01)));
}

void normalize(Buf& b, double peakDb) {
    double p = peakOf(b);
    // A silent or empty buffer has no peak to scale and would divide by zero.
    if (p <= 0.0) return;
    double g = std::pow(10.0, peakDb / 20.0) / p;
    for (float& s : b) s = static_cast<float>(s * g);
}

void fade(Buf& b, double inSec, double outSec) {
    std::size_t ni = std::min(len(inSec), b.size()), no = std::min(len(outSec), b.size());
    auto ramp = [](std::size_t i, std::size_t n) {
        return static_cast<float>(0.5 -
                                  0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n)));
    };
    for (std::size_t i = 0; i < ni; ++i) b[i] *= ramp(i, ni);
    for (std::size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= ramp(i, no);
}

// Needs b.size() >= n, as the subtraction is unsigned. Sample 0 becomes the old b[n], the natural
// successor of b[n - 1], so the jump back is continuous. Equal power suits unrelated noise: both
// gains are 0.707 midway.
void crossfadeLoop(Buf& b, std::size_t n, bool equalPower) {
    std::size_t x = b.size() - n;
    for (std::size_t i = 0; i < x; ++i) {
        double a = static_cast<double>(i) / static_cast<double>(x);  // 0 -> 1 over the seam
        double gin = equalPower ? std::sin(0.5 * kPi * a) : a;
        double gout = equalPower ? std::cos(0.5 * kPi * a) : 1.0 - a;
        b[i] = static_cast<float>(b[i] * gin + b[n + i] * gout);
    }
    b.resize(n);
}

void foldTail(Buf& b, std::size_t n) {
    // The modulo lets a tail longer than the loop wrap more than once.
    for (std::size_t i = n; i < b.size(); ++i) b[(i - n) % n] += b[i];
    b.resize(n);
}

void mix(Buf& dst, const Buf& src, double gain) {
    if (dst.size() < src.size()) dst.resize(src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[i] += static_cast<float>(src[i] * gain);
}

}  // namespace synth
