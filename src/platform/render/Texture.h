#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fv {

// A CPU picture, 8-bit RGBA with rows stored top first. Pixel access uses rows
// counted from the bottom, as the game code expects. apply() marks the pixels
// for upload before the next draw. An opaque picture taken only to be saved
// may hold 3 bytes a pixel (channels 3, no alpha): it is encoded and shrunk
// to thumbnails, and reads as having no pixels for anything else.
struct Sprite;

class Texture2D {
public:
    Texture2D(int w, int h, int channels = 4);
    int width, height;
    int channels;
    std::vector<uint8_t> rgba;
    uint64_t version = 0;  // bumped by Apply
    void* gpu = nullptr;   // owned by the renderer
    uint64_t gpuVersion = ~0ull;
    // A picture that is only shown: once the renderer has it, the pixels here
    // go (a picture that is painted on, read back or saved keeps them). After
    // that it reads as clear, takes no new pixels, and is drawn while the
    // renderer keeps its copy.
    bool bUploadOnly = false;
    bool hasPixels() const { return channels == 4 && rgba.size() == static_cast<size_t>(width) * height * 4; }

    Color getPixel(int x, int yFromBottom) const;
    std::vector<Color> getPixels(int x, int y, int w, int h) const;
    void setPixels(int x, int y, int w, int h, const std::vector<Color>& colors);
    void fill(Color c);
    void apply() { ++version; }
    ~Texture2D();
};

// A target a camera can draw into; its pixels can be read back. A change of
// size takes effect at the next drawing.
class RenderTexture {
public:
    RenderTexture(int w, int h) : width(w), height(h) {}
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    int width, height;
    void* gpu = nullptr;  // owned by the renderer
    ~RenderTexture();
    // Set by the renderer: frees the GPU texture of a target that goes away.
    static inline void (*releaseHook)(RenderTexture&) = nullptr;
};

// PNG files and bytes (fast zlib settings for encoding).
bool DecodePng(const std::vector<uint8_t>& bytes, std::shared_ptr<Texture2D>& out, std::string& error);
bool LoadPngFile(const std::string& path, std::shared_ptr<Texture2D>& out, std::string& error);
// Empty for a picture whose pixels are not all there. A large picture is
// compressed in stripes on up to four threads.
std::vector<uint8_t> EncodePng(const Texture2D& tex);
// As EncodePng, in the given number of stripes (one thread each).
std::vector<uint8_t> EncodePngInStripes(const Texture2D& tex, int stripes);

// The pixels of a picture for reading on the CPU: the rasterised art file as
// it is (no edge bleeding), or the picture's run-time texture.
std::shared_ptr<Texture2D> ReadSpritePixels(const Sprite& sprite, std::string& error);

// Gives transparent texels the colour of their nearest opaque neighbours, so
// bilinear filtering does not draw dark fringes.
void BleedEdges(Texture2D& tex);

}  // namespace fv
