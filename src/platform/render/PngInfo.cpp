/*
 * Reads a picture's size from the start of a PNG file without decompressing anything: the
 * signature, the first chunk's length and type and the two big-endian sizes are checked in turn,
 * and the outputs are written only on success.
 */
#include "platform/render/PngInfo.h"

#include <cstring>

namespace fv {

static uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool PngSize(const std::vector<uint8_t>& head, int& width, int& height) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (head.size() < kPngHeadBytes || std::memcmp(head.data(), signature, 8) != 0) return false;
    // The header chunk comes first: length 13, type "IHDR".
    if (bigEndian(&head[8]) != 13 || std::memcmp(&head[12], "IHDR", 4) != 0) return false;
    uint32_t w = bigEndian(&head[16]), h = bigEndian(&head[20]);
    // Larger values would turn negative in the int outputs.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace fv
