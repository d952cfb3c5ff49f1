#include "platform/render/PixelOps.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fv {

// round(x / 255) for x in 0..65025, without a division.
static inline unsigned div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

void addTintedRow(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int pixels, const uint8_t tint[3]) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The fourth lane of the tint is 255, so its scaled value is the mask itself:
    // adding it to a source whose alpha was cleared writes alpha = mask.
    const __m128i k = _mm_setr_epi16(tint[0], tint[1], tint[2], 255, tint[0], tint[1], tint[2], 255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i by257 = _mm_set1_epi16(257);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i full = _mm_packus_epi16(k, k);  // the whole tint, alpha 255
    // Two pixels' mask values, one per 16-bit lane, times the tint, / 255 rounded:
    // ((x + 128) * 257) >> 16 equals the division-free form of div255 above.
    auto scaled = [&](__m128i m16) {
        return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(m16, k), half), by257);
    };
    for (; i + 8 <= pixels; i += 8) {
        uint64_t m8;
        std::memcpy(&m8, mask + i, 8);
        const __m128i* s = reinterpret_cast<const __m128i*>(src + 4 * i);
        __m128i* d = reinterpret_cast<__m128i*>(dst + 4 * i);
        __m128i s0 = _mm_loadu_si128(s), s1 = _mm_loadu_si128(s + 1);
        // Most of a band is solid or clear; those pixels need no multiply.
        if (m8 == ~uint64_t{0}) {
            _mm_storeu_si128(d, _mm_adds_epu8(s0, full));
            _mm_storeu_si128(d + 1, _mm_adds_epu8(s1, full));
            continue;
        }
        if (m8 == 0) {
            _mm_storeu_si128(d, _mm_andnot_si128(alpha, s0));
            _mm_storeu_si128(d + 1, _mm_andnot_si128(alpha, s1));
            continue;
        }
        __m128i m = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + i)), zero);
        __m128i lo = _mm_unpacklo_epi16(m, m), hi = _mm_unpackhi_epi16(m, m);  // pixels 0-3, 4-7
        __m128i add0 =
            _mm_packus_epi16(scaled(_mm_unpacklo_epi32(lo, lo)), scaled(_mm_unpackhi_epi32(lo, lo)));
        __m128i add1 =
            _mm_packus_epi16(scaled(_mm_unpacklo_epi32(hi, hi)), scaled(_mm_unpackhi_epi32(hi, hi)));
        _mm_storeu_si128(d, _mm_adds_epu8(_mm_andnot_si128(alpha, s0), add0));
        _mm_storeu_si128(d + 1, _mm_adds_epu8(_mm_andnot_si128(alpha, s1), add1));
    }
#endif
    for (; i < pixels; ++i) {
        unsigned a = mask[i];
        for (int c = 0; c < 3; ++c) {
            unsigned v = src[4 * i + c] + div255(tint[c] * a);
            dst[4 * i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
        dst[4 * i + 3] = static_cast<uint8_t>(a);
    }
}

}  // namespace fv
