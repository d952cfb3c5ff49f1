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
    const __m128i k = _mm_setr_epi16(tint[0], tint[1], tint[2], 0, tint[0], tint[1], tint[2], 0);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto scaled = [&](__m128i a16) {
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(a16, k), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i full = _mm_or_si128(_mm_packus_epi16(k, k), alpha);  // the whole tint, alpha 255
    for (; i + 4 <= pixels; i += 4) {
        uint32_t m4;
        std::memcpy(&m4, mask + i, 4);
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
        __m128i* d = reinterpret_cast<__m128i*>(dst + 4 * i);
        // Most of a band is solid or clear; those pixels need no multiply.
        if (m4 == 0xFFFFFFFFu) {
            _mm_storeu_si128(d, _mm_adds_epu8(s, full));
            continue;
        }
        if (m4 == 0) {
            _mm_storeu_si128(d, _mm_andnot_si128(alpha, s));
            continue;
        }
        __m128i m = _mm_cvtsi32_si128(static_cast<int>(m4));
        m = _mm_unpacklo_epi8(m, m);
        m = _mm_unpacklo_epi16(m, m);  // each pixel's mask in all four of its bytes
        __m128i add =
            _mm_packus_epi16(scaled(_mm_unpacklo_epi8(m, zero)), scaled(_mm_unpackhi_epi8(m, zero)));
        __m128i out = _mm_adds_epu8(s, add);
        _mm_storeu_si128(d, _mm_or_si128(_mm_andnot_si128(alpha, out), _mm_and_si128(m, alpha)));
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
