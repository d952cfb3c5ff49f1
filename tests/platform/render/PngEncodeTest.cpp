#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace fv {

namespace {

// Rows that repeat the row above in places (what the filter and deflate feed
// on) beside noise and half see-through pixels, so every stripe has work.
Texture2D Patterned(int w, int h, int channels) {
    Texture2D t(w, h, channels);
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                noise = noise * 1103515245u + 12345u;
                uint8_t v = x < w / 3       ? static_cast<uint8_t>(x * 7 + c * 50)
                            : x < 2 * w / 3 ? static_cast<uint8_t>(y + c)
                                            : static_cast<uint8_t>(noise >> 24);
                if (c == 3 && (x + y) % 5 == 0) v = static_cast<uint8_t>(v / 2);
                t.rgba[(static_cast<size_t>(y) * w + x) * channels + c] = v;
            }
    return t;
}

// The RGBA a decoder gives for the picture: opaque where it has no alpha.
std::vector<uint8_t> AsRgba(const Texture2D& t) {
    if (t.channels == 4) return t.rgba;
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 2 < t.rgba.size(); i += 3)
        out.insert(out.end(), {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2], 255});
    return out;
}

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

}  // namespace

// Whatever the number of stripes, the file decodes to the picture, with and
// without alpha, down to one row a stripe.
TEST(PngEncode, EveryStripingDecodesToThePicture) {
    struct Case {
        int w, h, channels;
    };
    for (Case c : {Case{600, 700, 4}, Case{600, 700, 3}, Case{37, 9, 4}, Case{1, 1, 3}}) {
        const Texture2D picture = Patterned(c.w, c.h, c.channels);
        for (int stripes : {1, 2, 3, 7, std::min(c.h, 9)}) {
            SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " x " +
                         std::to_string(c.channels) + " in " + std::to_string(stripes) + " stripes");
            std::vector<uint8_t> png = EncodePngInStripes(picture, stripes);
            std::shared_ptr<Texture2D> back;
            std::string err;
            ASSERT_TRUE(DecodePng(png, back, err)) << err;
            ASSERT_EQ(back->width, c.w);
            ASSERT_EQ(back->height, c.h);
            EXPECT_EQ(back->rgba, AsRgba(picture));
            EXPECT_EQ(png[25], c.channels == 3 ? 2 : 6) << "colour type";
        }
    }
    std::shared_ptr<Texture2D> back;
    std::string err;
    ASSERT_TRUE(DecodePng(EncodePng(Patterned(1080, 1920, 3)), back, err)) << err;
    EXPECT_EQ(back->rgba, AsRgba(Patterned(1080, 1920, 3))) << "as the save encodes it";
}

// Noise hardly compresses: a row of it gives more compressed bytes at once
// than the encoder's output buffer takes, which is then emptied and filled again.
TEST(PngEncode, RowsOfNoiseLongerThanTheOutputBufferDecode) {
    Texture2D noise(40000, 3, 4);
    uint32_t x = 99;
    for (uint8_t& b : noise.rgba) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 24);
    }
    for (int stripes : {1, 2}) {
        std::vector<uint8_t> png = EncodePngInStripes(noise, stripes);
        EXPECT_GT(png.size(), 3u * 64 * 1024) << "more than the buffer's size a stripe";
        std::shared_ptr<Texture2D> back;
        std::string err;
        ASSERT_TRUE(DecodePng(png, back, err)) << err;
        EXPECT_EQ(back->rgba, noise.rgba) << stripes << " stripe(s)";
    }
}

// The stripes' checksums are joined into the one the decoder checks: a file
// whose checksum is off by one is refused, so the test above checks it too.
TEST(PngEncode, TheDecoderChecksTheJoinedChecksum) {
    std::vector<uint8_t> png = EncodePngInStripes(Patterned(64, 48, 4), 3);
    const size_t idat = 33;  // after the signature and the header chunk
    ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
    const size_t end = idat + 8 + Read32(png, idat);  // just past the chunk's data
    ++png[end - 1];                                   // the checksum's last byte
    // The chunk's CRC made right again, so only the stream's own checksum is wrong.
    std::vector<uint8_t> typeAndData(png.begin() + idat + 4, png.begin() + end);
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : typeAndData) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) png[end + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    std::shared_ptr<Texture2D> back;
    std::string err;
    EXPECT_FALSE(DecodePng(png, back, err));
}

TEST(PngEncode, APictureWithoutAllItsPixelsIsNotEncoded) {
    Texture2D t = Patterned(20, 10, 4);
    t.rgba.resize(t.rgba.size() - 4);
    EXPECT_TRUE(EncodePng(t).empty());
    EXPECT_TRUE(EncodePngInStripes(t, 3).empty());
}

}  // namespace fv
