#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fv {

// The first bytes of a PNG file that say it is one and how big it is: the
// signature and the header chunk.
constexpr size_t kPngHeadBytes = 33;

// True when `head` (a file's first bytes) starts like a PNG file; then the
// picture's width and height in pixels.
bool PngSize(const std::vector<uint8_t>& head, int& width, int& height);

}  // namespace fv
