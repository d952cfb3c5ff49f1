#pragma once
// Drawing state shared by the renderer's parts: the batch of quads going out,
// the view being drawn, clips and mask targets. Internal to the renderer.
#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderInternal.h"

namespace fv {

class GameObject;
class Image;
class RawImage;
class Text;
class Mask;
class ParticleSystem;
class RenderTexture;

namespace render {

// What a frame sends to the device. A frame is recorded first and sent
// afterwards, so one that would send exactly what the last shown frame sent
// (and uses no texture made or written since) need not be sent at all.
struct Command {
    enum Kind : uint8_t { Geometry, Clip, NoClip, Target, Clear, Fill } kind = Geometry;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Texture* tex = nullptr;   // Geometry: the picture (null: plain colour); Target: null is the window
    SDL_Rect rect{0, 0, 0, 0};    // Clip, Fill
    SDL_Color color{0, 0, 0, 0};  // Clear, Fill
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool operator==(const Command& o) const;
};

struct Recording {
    std::vector<Command> cmds;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    double pixels = 0;  // area drawn, in pixels of the targets drawn into
    void clear();
    bool operator==(const Recording& o) const;
};

// The bounds of points drawn, in pixels; empty until a point is added.
struct PixelBox {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void add(const SDL_FPoint& p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    void add(const Recording& r, const Command& c);  // every vertex of c
    bool empty() const { return x1 < x0; }
    // The whole pixels it touches and one more on every side (what a quad's
    // edge touches is inside its bounds), within w × h; empty when it is.
    SDL_Rect pixels(int w, int h) const;
};

// A shaped mask's picture, kept in its own target: what is under the mask,
// cut to the mask's shape, drawn again only when what it is drawn from changes.
struct KeptMask {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;      // the texture's size; the picture takes its top left
    Recording rec;         // what drew the picture (in the texture's pixels)
    bool valid = false;    // rec is what the texture holds
    SDL_Rect used{};       // the part of the texture rec can touch; outside it is clear
    bool clear = false;    // rec draws nothing: the texture is not drawn into or used
    uint64_t written = 0;  // the write clock once it was drawn
    uint64_t lastUsed = 0;
    bool seenByWindow = false;  // drawn in a window frame (a capture copy's mask never is)
};

struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string name;
    bool vsync = false;
    bool softwareRasterizer = false;    // see WaitUntilDrawn
    bool drawingForEveryScene = false;  // drawing what no scene change removes
    uint64_t frame = 0;
    int sceneLoads = -1;  // World's count of scene loads at the last frame drawn
    int drawCalls = 0, switches = 0, lastDrawCalls = 0, lastSwitches = 0;
    SDL_Texture* bound = nullptr;
    bool anyBound = false;

    Recording rec;            // the frame (or camera picture) being recorded
    Recording shown;          // the window's last frame sent to the device
    bool shownValid = false;  // false: the next frame is sent whatever it holds
    // When a texture is made, drawn into or uploaded to, the clock moves on and
    // the texture notes when; a recording using one written since it was drawn
    // is out of date where it uses it. (A texture made at a freed one's address
    // is written later than anything drawn with the freed one.)
    uint64_t writeClock = 0;
    std::unordered_map<SDL_Texture*, uint64_t> written;
    uint64_t shownWritten = 0;  // the write clock when `shown` was sent
    int shownW = 0, shownH = 0;
    // The window's last frame, kept so a change redraws only where it is and
    // a kept frame can be shown again; null when it cannot be had.
    SDL_Texture* screen = nullptr;
    int partialFrames = 0;  // frames drawn only where they changed, for tests
    bool lastSent = false;  // the last drawFrame sent its frame (false: kept the one before)
    double lastPixels = 0;  // screens' worth of pixels the last window frame drew

    // Quads waiting to go out in one submission: same texture, same blending.
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    SDL_Texture* batchTex = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;

    // World to pixels for the view being drawn, pixels per world unit, and the
    // pixel size of what we draw into: the window, or a camera's target (base).
    Affine toPixels;
    float pxPerUnit = 1;
    int outW = 1, outH = 1;
    SDL_Texture* base = nullptr;

    std::vector<SDL_Rect> clips;  // the innermost mask's clip is last
    bool stageClipped = false;    // the window's stage is cut out of a larger picture
    // Shaped masks' pictures, by mask, kept while they are drawn. The window and
    // a camera seeing a mask alike share its picture.
    std::map<const void*, KeptMask> keptMasks;
    int keptLoads = -1;                         // World's count of scene loads when they were last swept
    uint64_t draws = 0;                         // window frames and camera pictures drawn since open
    std::vector<SDL_Texture*> targets;          // shaped masks being drawn, innermost last
    std::vector<RenderTexture*> cameraTargets;  // with a GPU texture of ours
    SDL_Texture* spareTarget = nullptr;         // the last one freed, for the next of its size

    SDL_BlendMode premultiplied = SDL_BLENDMODE_BLEND;
    SDL_BlendMode multiply = SDL_BLENDMODE_BLEND;
    SDL_BlendMode replaceStraight =
        SDL_BLENDMODE_BLEND;  // straight alpha in, premultiplied out, nothing read
};

extern State g;

// Recording and sending (RenderBatch.cpp).
// Sends a recording; the window's own picture (a null target) goes into
// `window`. With `only`, just that rectangle of every target is drawn.
void play(const Recording& r, SDL_Texture* window = nullptr, const SDL_Rect* only = nullptr);
// The rectangle holding every difference between two recordings of the same
// make-up (the same commands, textures and blending, only vertices moved or
// added, or textures written after `since`); false when they differ in make-up.
bool changedArea(const Recording& was, const Recording& now, uint64_t since, int w, int h, SDL_Rect& out);
void recordTarget(SDL_Texture* t);  // null: the window (or the camera's target, base)
void recordClip(const SDL_Rect* r);
void recordClear(SDL_Color c);
void recordFill(const SDL_Rect& r, SDL_Color c);
// A texture was made, drawn into or uploaded to.
inline void textureWritten(SDL_Texture* t) {
    g.written[t] = ++g.writeClock;
}
// Whether a texture the recording draws with was written after `clock`.
bool writtenSince(const Recording& r, uint64_t clock);
void destroyTexture(SDL_Texture* t);

// Batching (RenderBatch.cpp).
void flush();
void submit(SDL_Texture* tex, SDL_BlendMode blend, const SDL_Vertex* v, int nv, const int* ix, int ni);
Uint8 to8(float v);
SDL_Color vertexColor(Color c, bool premultiplied);
SDL_BlendMode blendFor(const TexRef& t);
void quad(SDL_Texture* tex, SDL_BlendMode blend, const Affine& m, Rect r, float u0, float v0, float u1,
          float v1, SDL_Color c, bool opaque = false);
// A picture (or plain colour) quad; opaque pictures drawn at full alpha
// cover what is under them.
void picture(const TexRef& t, const Affine& m, Rect r, float u0, float v0, float u1, float v1, SDL_Color c);
void solid(const Affine& m, Rect r, Color c);
void missing(const Affine& m, Rect r, float alpha);
bool offscreen(const SDL_Vertex* v, int n);  // true when the quad misses the view entirely
bool outOfView(const Affine& m, Rect r);     // the same for a rectangle in an element's frame

// What is drawn: DrawImage.cpp, DrawText.cpp, DrawParticles.cpp.
void drawImage(const GameObject& o, const Image& img, float alpha);
void drawRawImage(const GameObject& o, const RawImage& raw, float alpha);
void drawText(const GameObject& o, const Text& text, float alpha);
void drawParticles(const GameObject& o, const ParticleSystem& ps, float alpha);
// Width over height of a sprite, from its own size or else its texture's.
float spriteAspect(const Sprite& s, const TexRef& t);

// Clips and masks (RenderMasks.cpp).
struct MaskScope {
    enum Kind { None, Clip, Shape } kind = None;
    KeptMask* kept = nullptr;
    TexRef shape;
    Affine m;         // the mask's rectangle to the pixels drawn into
    Affine inTarget;  // the same, to its kept picture's pixels
    Rect r;
    SDL_Rect area{};  // the mask's clip: the part of the kept picture used
    // What drawing into the kept picture sets aside.
    Recording outer;
    Affine outerToPixels;
    int outerW = 1, outerH = 1;
    std::vector<SDL_Rect> outerClips;
    bool outerStageClipped = false;
};
// Frees the kept mask pictures not drawn in the last `draws` draws (0: all).
void releaseKeptMasks(uint64_t draws);

void applyClip();  // sets the device's clip to the innermost one, or none
bool beginMask(const GameObject& o, const Mask& mask, float alpha, MaskScope& s);
void endMask(MaskScope& s);
void setTarget(SDL_Texture* t);

// Writes "Renderer: what: SDL's error" the first time only.
void logOnce(bool& logged, const char* what);

// The root canvases on the layers of cullingMask, in sorting order, into the
// recording under way.
void drawCanvases(unsigned cullingMask);
// After a draw: the masks' pictures of a scene left go (all not in this
// draw) with the spare camera target, and those not drawn for a while.
void sweepKeptMasks();
// A camera target's texture goes; the last one is kept aside for the next
// target of its size (a picture taken again soon).
void releaseTargetNow(RenderTexture& t);
// The camera target kept aside for the next capture of its size goes.
void releaseSpareTarget();
// Every camera target's texture goes, the spare one too (the renderer closes).
void releaseCameraTargets();

}  // namespace render
}  // namespace fv
