#pragma once
#include <cstdint>

namespace fv {

// Adds a tint, weighted by a per-pixel mask, to a row of 8-bit RGBA pixels:
// out.rgb = min(255, src.rgb + round(tint.rgb x mask / 255)), out.a = mask.
// dst and src may not overlap. Runs on SIMD where the machine has it.
void addTintedRow(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int pixels, const uint8_t tint[3]);

}  // namespace fv
