/*
 * Holds pictures in CPU memory, reads and paints their pixels, and decodes PNG data into them.
 * Rows are stored top first while callers count y from the bottom; at() turns one into the other.
 * PNG data passes from LoadPngFile through DecodePng into a fresh four-channel picture, which
 * ReadSpritePixels hands out for a sprite that names a file. Painting changes only the CPU copy,
 * so apply() has to follow to mark it for upload. BleedEdges works on the stored rows directly,
 * since neighbours are the same either way up.
 */
#include "platform/render/Texture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/data/Assets.h"
#include "platform/store/Files.h"

namespace fv {

Texture2D::Texture2D(int w, int h, int c)
    : width(w), height(h), channels(c == 3 ? 3 : 4), rgba(static_cast<size_t>(w) * h * channels, 0) {}

// GPU copies are released by the renderer, which tracks them by pointer.
Texture2D::~Texture2D() = default;
RenderTexture::~RenderTexture() {
    if (releaseHook) releaseHook(*this);
}

static inline size_t at(const Texture2D& t, int x, int yFromBottom) {
    // In a picture 10 wide and 4 high, x 2 in the bottom row gives (3 * 10 + 2) * 4 = 128. The
    // fixed 4 holds only for four-channel pictures, so callers check hasPixels first.
    return (static_cast<size_t>(t.height - 1 - yFromBottom) * t.width + x) * 4;
}

Color Texture2D::getPixel(int x, int y) const {
    // An empty picture passes hasPixels (0 bytes wanted, 0 held), and clamping to a top of -1
    // would be undefined, hence the size tests.
    if (!hasPixels() || width <= 0 || height <= 0) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &rgba[at(*this, x, y)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::vector<Color> Texture2D::getPixels(int x, int y, int w, int h) const {
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(getPixel(x + i, y + j));
    return out;
}

static uint8_t to8(float v) {
    // Rounds to nearest, so 0.5 becomes 127.5 and then 128, and a byte read by getPixel comes back
    // unchanged.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Texture2D::setPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
    if (!hasPixels()) return;
    size_t k = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i, ++k) {
            if (k >= colors.size()) return;
            int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            uint8_t* p = &rgba[at(*this, px, py)];
            const Color& c = colors[k];
            p[0] = to8(c.r);
            p[1] = to8(c.g);
            p[2] = to8(c.b);
            p[3] = to8(c.a);
        }
}

void Texture2D::fill(Color c) {
    if (!hasPixels()) return;
    uint8_t v[4] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], v, 4);
}

bool DecodePng(const std::vector<uint8_t>& bytes, std::shared_ptr<Texture2D>& out, std::string& error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        error = img.message;
        return false;
    }
    // Set between the two libpng calls, this makes it convert grey, palette or 16-bit files to the
    // 8-bit RGBA that the buffer is sized for.
    img.format = PNG_FORMAT_RGBA;
    auto tex = std::make_shared<Texture2D>(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, tex->rgba.data(), 0, nullptr)) {
        error = img.message;
        png_image_free(&img);
        return false;
    }
    out = tex;
    return true;
}

bool LoadPngFile(const std::string& path, std::shared_ptr<Texture2D>& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, error)) return false;
    return DecodePng(bytes, out, error);
}

// Grows colour outward one ring at a time and leaves alpha at 0. In done, 0 is uncoloured, 1 a
// source of colour, 2 coloured in this ring and 3 queued for the next. With one opaque texel at
// the left of a row, the four to its right are filled and the fifth is not. The picture must have
// four channels.
void BleedEdges(Texture2D& t) {
    const int w = t.width, h = t.height;
    std::vector<uint8_t> done(static_cast<size_t>(w) * h, 0);
    std::vector<int> frontier;
    for (int i = 0; i < w * h; ++i)
        if (t.rgba[static_cast<size_t>(i) * 4 + 3] > 0) done[static_cast<size_t>(i)] = 1;
    for (int i = 0; i < w * h; ++i) {
        if (done[static_cast<size_t>(i)]) continue;
        int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && done[static_cast<size_t>(ny * w + nx)] == 1) {
                    // Ends both loops, so a texel enters the frontier once however many coloured
                    // neighbours it has.
                    dx = dy = 2;
                    frontier.push_back(i);
                }
            }
    }
    // A few rings are enough for bilinear filtering at any scale we draw.
    for (int ring = 0; ring < 4 && !frontier.empty(); ++ring) {
        std::vector<int> next;
        for (int i : frontier) {
            int x = i % w, y = i / w, n = 0, r = 0, g = 0, b = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    size_t k = static_cast<size_t>(ny * w + nx);
                    // Texels coloured in this same ring are 2 and do not count, so the result does
                    // not depend on the order of the frontier.
                    if (done[k] != 1) continue;
                    r += t.rgba[k * 4];
                    g += t.rgba[k * 4 + 1];
                    b += t.rgba[k * 4 + 2];
                    ++n;
                }
            if (!n) continue;
            size_t k = static_cast<size_t>(i);
            t.rgba[k * 4] = static_cast<uint8_t>(r / n);
            t.rgba[k * 4 + 1] = static_cast<uint8_t>(g / n);
            t.rgba[k * 4 + 2] = static_cast<uint8_t>(b / n);
            done[k] = 2;
        }
        for (int i : frontier) {
            done[static_cast<size_t>(i)] = 1;
            int x = i % w, y = i / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    size_t k = static_cast<size_t>(ny * w + nx);
                    if (!done[k]) {
                        done[k] = 3;
                        next.push_back(static_cast<int>(k));
                    }
                }
        }
        // Back to uncoloured: the 3 only kept a texel from being queued twice by different
        // neighbours.
        for (int i : next) done[static_cast<size_t>(i)] = 0;
        frontier = std::move(next);
    }
}

std::shared_ptr<Texture2D> ReadSpritePixels(const Sprite& sprite, std::string& error) {
    if (sprite.file.empty()) {
        if (!sprite.texture) error = "picture " + sprite.name + " has no pixels";
        // This is the sprite's own texture, not a copy, so painting on it changes what the sprite
        // shows.
        return sprite.texture;
    }
    std::shared_ptr<Texture2D> out;
    if (!LoadPngFile(sprite.file, out, error)) return nullptr;
    return out;
}

}  // namespace fv
