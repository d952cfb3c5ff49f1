// PNG encoding. A large picture's rows are compressed in stripes on several
// threads, each stripe a deflate stream of its own whose blocks are laid end
// to end: the file is one ordinary zlib stream, and a 1080 x 1920 picture is
// encoded in a fraction of the time one thread takes.
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/render/Texture.h"

namespace fv {

namespace {

// Level 2 with the Up filter: a fraction of the default's time, little bigger.
constexpr int kLevel = 2;
constexpr uint8_t kUpFilter = 2;
// Each stripe has at least this many bytes of pixels: for less, a thread
// would cost more than it saves.
constexpr size_t kLeastBytesPerStripe = 512 * 1024;
constexpr unsigned kMostStripes = 4;

struct Stripe {
    std::vector<uint8_t> deflated;
    uLong adler = 1;   // of the filtered bytes, as zlib starts it
    uLong length = 0;  // filtered bytes
    bool ok = false;
};

// Rows [first, last) filtered with Up (each byte less the one above it; the
// picture's first row has zeros above it) and deflated raw. Only the last
// stripe ends the stream; the others end on a byte with a sync flush.
void deflateRowsOrThrow(const Texture2D& tex, int first, int last, bool ends, Stripe& out) {
    const size_t rowBytes = static_cast<size_t>(tex.width) * tex.channels;
    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) return;
    // Compressed output comes a small buffer at a time: a buffer of the worst
    // case's size would be the picture's size again.
    std::vector<uint8_t> chunk(64 * 1024);
    std::vector<uint8_t> row(rowBytes + 1);
    row[0] = kUpFilter;
    bool ok = true;
    int r = Z_OK;
    for (int y = first; y < last && ok; ++y) {
        const uint8_t* cur = &tex.rgba[static_cast<size_t>(y) * rowBytes];
        if (y == 0) {
            std::memcpy(&row[1], cur, rowBytes);
        } else {
            const uint8_t* above = cur - rowBytes;
            for (size_t i = 0; i < rowBytes; ++i) row[i + 1] = static_cast<uint8_t>(cur[i] - above[i]);
        }
        out.adler = adler32(out.adler, row.data(), static_cast<uInt>(row.size()));
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 < last ? Z_NO_FLUSH : (ends ? Z_FINISH : Z_SYNC_FLUSH);
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            r = deflate(&z, flush);
            out.deflated.insert(out.deflated.end(), chunk.data(), z.next_out);
        } while (r == Z_OK && z.avail_out == 0);
        ok = (r == Z_OK || r == Z_STREAM_END || r == Z_BUF_ERROR) && z.avail_in == 0;
    }
    out.length = static_cast<uLong>((rowBytes + 1) * static_cast<size_t>(last - first));
    out.ok = ok && (!ends || r == Z_STREAM_END);
    deflateEnd(&z);
}

// A stripe that runs out of memory fails the picture rather than the thread.
void deflateRows(const Texture2D& tex, int first, int last, bool ends, Stripe& out) noexcept {
    try {
        deflateRowsOrThrow(tex, first, last, ends, out);
    } catch (...) {
        out.ok = false;
    }
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
    v.insert(v.end(), {static_cast<uint8_t>(x >> 24), static_cast<uint8_t>(x >> 16),
                       static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x)});
}

void putChunk(std::vector<uint8_t>& v, const char (&type)[5], const uint8_t* data, size_t size) {
    put32(v, static_cast<uint32_t>(size));
    const size_t at = v.size();
    v.insert(v.end(), type, type + 4);
    if (size) v.insert(v.end(), data, data + size);
    put32(v, static_cast<uint32_t>(crc32(0, &v[at], static_cast<uInt>(size + 4))));
}

}  // namespace

std::vector<uint8_t> EncodePngInStripes(const Texture2D& tex, int stripes) {
    const size_t rowBytes = static_cast<size_t>(tex.width) * tex.channels;
    if (tex.width <= 0 || tex.height <= 0 || tex.rgba.size() != rowBytes * tex.height) return {};
    const int n = std::clamp(stripes, 1, tex.height);
    std::vector<Stripe> parts(static_cast<size_t>(n));
    auto rowOf = [&](int i) { return static_cast<int>(static_cast<long long>(tex.height) * i / n); };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(n - 1));
    for (int i = 1; i < n; ++i) {
        Stripe& part = parts[static_cast<size_t>(i)];
        try {
            helpers.emplace_back(deflateRows, std::cref(tex), rowOf(i), rowOf(i + 1), i + 1 == n,
                                 std::ref(part));
        } catch (...) {
            // No thread to be had: this one compresses the stripe itself.
            deflateRows(tex, rowOf(i), rowOf(i + 1), i + 1 == n, part);
        }
    }
    deflateRows(tex, 0, rowOf(1), n == 1, parts[0]);
    for (std::thread& t : helpers) t.join();

    uLong adler = parts[0].adler;
    size_t deflated = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].ok) return {};
        if (i) adler = adler32_combine(adler, parts[i].adler, static_cast<z_off_t>(parts[i].length));
        deflated += parts[i].deflated.size();
    }
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.reserve(png.size() + 25 + 12 + 2 + deflated + 4 + 12);
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(tex.width));
    put32(header, static_cast<uint32_t>(tex.height));
    // 8 bits a channel, RGB or RGBA, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(tex.channels == 3 ? 2 : 6), 0, 0, 0});
    putChunk(png, "IHDR", header.data(), header.size());
    // One IDAT chunk, its data put in place: the zlib header (deflate with a
    // 32 KB window, "fast" level, no dictionary), the stripes, the checksum.
    const size_t lengthAt = png.size();
    put32(png, 0);
    const size_t typeAt = png.size();
    png.insert(png.end(), {'I', 'D', 'A', 'T', 0x78, 0x5E});
    for (const Stripe& s : parts) png.insert(png.end(), s.deflated.begin(), s.deflated.end());
    put32(png, static_cast<uint32_t>(adler));
    const size_t length = png.size() - typeAt - 4;
    for (int k = 0; k < 4; ++k) png[lengthAt + k] = static_cast<uint8_t>(length >> (24 - 8 * k));
    put32(png, static_cast<uint32_t>(crc32(0, &png[typeAt], static_cast<uInt>(length + 4))));
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

std::vector<uint8_t> EncodePng(const Texture2D& tex) {
    const size_t bytes = static_cast<size_t>(std::max(tex.width, 0)) * std::max(tex.height, 0) * tex.channels;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto stripes =
        std::max(1u, std::min({kMostStripes, cores, static_cast<unsigned>(bytes / kLeastBytesPerStripe)}));
    return EncodePngInStripes(tex, static_cast<int>(stripes));
}

}  // namespace fv
