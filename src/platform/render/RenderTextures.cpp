// GPU copies of pictures: art files by path, run-time pictures by object.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/render/RenderInternal.h"
#include "platform/render/RenderState.h"
#include "platform/render/Texture.h"

namespace fv::render {

namespace {

// Art textures stay loaded while they fit in this budget; past it, the ones
// drawn longest ago go first (never one drawn in the current frame), so a long
// run through every scene keeps only about the scenes at hand in memory.
constexpr size_t kArtBudgetBytes = 48u << 20;
// Within a scene, a picture not drawn for this many frames (a pop-up's, once
// it has closed) goes too. One that is then drawn again (a pop-up opened
// once more) stays for the rest of the scene, so none is read over and over;
// nor does any go that is drawn by what every scene shares (the curtain).
constexpr uint64_t kIdleFrames = 30;
struct FileEntry {
    TexRef ref;  // null tex: failed, already logged
    uint64_t lastUsed = 0;
    size_t bytes = 0;
    bool everyScene = false;  // drawn by what no scene change removes
    bool cameBack = false;    // let go for idleness in this scene, then drawn again
};
std::unordered_map<std::string, FileEntry> g_files;
size_t g_fileBytes = 0;
std::set<std::string> g_idleGone;  // let go for idleness in this scene

struct RuntimeEntry {
    std::weak_ptr<Texture2D> owner;
    TexRef ref;
    uint64_t uploaded = 0;
    uint64_t lastUsed = 0;
};
std::unordered_map<const Texture2D*, RuntimeEntry> g_runtime;
std::set<std::string> g_warned;
// Rows of a run-time picture, premultiplied on their way to the renderer.
constexpr size_t kUploadBand = 64 * 1024;
std::vector<uint8_t> g_scratch;

void warnOnce(const std::string& key, const std::string& line) {
    if (g_warned.insert(key).second) Log::write(line);
}

SDL_Texture* makeTexture(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(Device(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    textureWritten(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Frees an entry's texture and forgets it; the next entry.
std::unordered_map<std::string, FileEntry>::iterator forget(
    std::unordered_map<std::string, FileEntry>::iterator it) {
    destroyTexture(it->second.ref.tex);
    g_fileBytes -= it->second.bytes;
    return g_files.erase(it);
}

void evictOldArt() {
    while (g_fileBytes > kArtBudgetBytes) {
        auto oldest = g_files.end();
        for (auto it = g_files.begin(); it != g_files.end(); ++it)
            if (it->second.ref.tex && it->second.lastUsed < FrameNumber() &&
                (oldest == g_files.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == g_files.end()) return;
        forget(oldest);
    }
}

// An art file read and made ready for the GPU (any thread).
struct Decoded {
    std::shared_ptr<Texture2D> img;  // null: could not be read
    std::string error;
    bool opaque = true;
};

Decoded decode(const std::string& path) {
    Decoded d;
    if (!LoadPngFile(path, d.img, d.error)) {
        d.img.reset();
        return d;
    }
    for (size_t i = 3; i < d.img->rgba.size() && d.opaque; i += 4) d.opaque = d.img->rgba[i] == 255;
    BleedEdges(*d.img);
    return d;
}

// Art files a collecting pass asked for and did not find loaded; null when not collecting.
std::vector<std::string>* g_wanted = nullptr;

TexRef upload(const std::string& path, const Decoded& d);

TexRef fileTexture(const std::string& path) {
    if (auto it = g_files.find(path); it != g_files.end()) {
        it->second.lastUsed = FrameNumber();
        it->second.everyScene |= g.drawingForEveryScene;
        return it->second.ref;
    }
    if (g_wanted) {
        if (std::find(g_wanted->begin(), g_wanted->end(), path) == g_wanted->end()) g_wanted->push_back(path);
        return {};
    }
    return upload(path, decode(path));
}

TexRef upload(const std::string& path, const Decoded& d) {
    TexRef ref;
    const std::shared_ptr<Texture2D>& img = d.img;
    if (!img) {
        warnOnce(path, "Renderer: missing picture " + path + " (" + d.error + ")");
    } else {
        ref.opaque = d.opaque;
        ref.tex = makeTexture(img->width, img->height);
        if (!ref.tex) {
            warnOnce(path, "Renderer: cannot make a texture for " + path + ": " + SDL_GetError());
        } else {
            SDL_UpdateTexture(ref.tex, nullptr, img->rgba.data(), img->width * 4);
            ref.w = img->width;
            ref.h = img->height;
        }
    }
    FileEntry& e = g_files[path];
    e.ref = ref;
    e.lastUsed = FrameNumber();
    e.everyScene = g.drawingForEveryScene;
    e.cameBack = g_idleGone.count(path) > 0;
    e.bytes = static_cast<size_t>(ref.w) * static_cast<size_t>(ref.h) * 4;
    g_fileBytes += e.bytes;
    evictOldArt();
    return ref;
}

bool sameOwner(const std::weak_ptr<Texture2D>& w, const std::shared_ptr<Texture2D>& s) {
    return !w.owner_before(s) && !s.owner_before(w);
}

}  // namespace

void CollectArt(std::vector<std::string>* wanted) {
    g_wanted = wanted;
}

bool CollectingArt() {
    return g_wanted != nullptr;
}

void LoadArt(const std::vector<std::string>& paths) {
    std::vector<Decoded> done(paths.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < paths.size();) done[i] = decode(paths[i]);
    };
    const size_t helpers = std::min<size_t>(paths.size(), 4) - (paths.empty() ? 0 : 1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    // Each read copy goes once it is on the GPU, so the scene's pictures are
    // never all in memory twice.
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!g_files.count(paths[i])) upload(paths[i], done[i]);
        done[i].img.reset();
    }
}

TexRef SpriteTexture(const Sprite& s) {
    if (!s.file.empty()) return fileTexture(s.file);
    if (s.texture) return RuntimeTexture(s.texture);
    warnOnce("sprite:" + s.name, "Renderer: sprite " + s.name + " has no picture");
    return {};
}

TexRef RuntimeTexture(const std::shared_ptr<Texture2D>& pic) {
    if (!pic || pic->width <= 0 || pic->height <= 0) return {};
    auto it = g_runtime.find(pic.get());
    if (it != g_runtime.end() && (!sameOwner(it->second.owner, pic) || it->second.ref.w != pic->width ||
                                  it->second.ref.h != pic->height)) {
        // A new picture at an old address, or a resized one.
        if (it->second.ref.tex) destroyTexture(it->second.ref.tex);
        g_runtime.erase(it);
        it = g_runtime.end();
    }
    const bool upload = it == g_runtime.end() || pic->gpuVersion != pic->version;
    if (upload && !pic->hasPixels()) {
        // Its pixels were let go: it takes no new ones, the copy drawn stays.
        if (it != g_runtime.end()) return it->second.ref;
        warnOnce("pixels gone", "Renderer: a picture without pixels cannot be drawn");
        return {};
    }
    bool fresh = false;
    if (it == g_runtime.end()) {
        RuntimeEntry e;
        e.owner = pic;
        e.ref.tex = makeTexture(pic->width, pic->height);
        if (!e.ref.tex) {
            warnOnce("runtime", std::string("Renderer: cannot make a texture: ") + SDL_GetError());
            return {};
        }
        e.ref.w = pic->width;
        e.ref.h = pic->height;
        e.ref.premultiplied = true;
        it = g_runtime.emplace(pic.get(), e).first;
        fresh = true;
    }
    RuntimeEntry& e = it->second;
    e.lastUsed = FrameNumber();
    if (fresh || pic->gpuVersion != pic->version) {
        // Premultiplied, so transparent texels blend in no colour of their own;
        // a picture that lets its pixels go is premultiplied where it lies.
        // Otherwise a band of rows at a time goes through a small buffer, so
        // no copy of a whole picture is kept for the next upload.
        const int w = pic->width, h = pic->height;
        const size_t rowBytes = static_cast<size_t>(w) * 4;
        const int bandRows =
            pic->bUploadOnly ? h : std::clamp(static_cast<int>(kUploadBand / rowBytes), 1, h);
        if (!pic->bUploadOnly) g_scratch.resize(static_cast<size_t>(bandRows) * rowBytes);
        unsigned all = 255;
        for (int top = 0; top < h; top += bandRows) {
            const int rows = std::min(bandRows, h - top);
            const size_t n = static_cast<size_t>(rows) * rowBytes;
            const uint8_t* src = &pic->rgba[static_cast<size_t>(top) * rowBytes];
            uint8_t* dst =
                pic->bUploadOnly ? &pic->rgba[static_cast<size_t>(top) * rowBytes] : g_scratch.data();
            for (size_t i = 0; i + 3 < n; i += 4) {
                unsigned a = src[i + 3];
                all &= a;
                dst[i] = static_cast<uint8_t>((src[i] * a + 127) / 255);
                dst[i + 1] = static_cast<uint8_t>((src[i + 1] * a + 127) / 255);
                dst[i + 2] = static_cast<uint8_t>((src[i + 2] * a + 127) / 255);
                dst[i + 3] = static_cast<uint8_t>(a);
            }
            const SDL_Rect band{0, top, w, rows};
            SDL_UpdateTexture(e.ref.tex, &band, dst, static_cast<int>(rowBytes));
        }
        textureWritten(e.ref.tex);
        e.ref.opaque = all == 255;
        pic->gpu = e.ref.tex;
        pic->gpuVersion = pic->version;
        e.uploaded = FrameNumber();
    }
    // Marked only-shown after its upload, it lets its pixels go now.
    if (pic->bUploadOnly && pic->rgba.capacity()) std::vector<uint8_t>().swap(pic->rgba);
    return e.ref;
}

size_t ArtTextureBytes() {
    return g_fileBytes;
}

void ReleaseArtNotDrawnThisFrame() {
    g_idleGone.clear();
    for (auto it = g_files.begin(); it != g_files.end();) {
        if (it->second.lastUsed < FrameNumber()) {
            it = forget(it);
        } else {
            it->second.cameBack = false;  // that was the last scene's
            ++it;
        }
    }
}

void ReleaseIdleArt() {
    for (auto it = g_files.begin(); it != g_files.end();) {
        const FileEntry& e = it->second;
        if (e.ref.tex && !e.everyScene && !e.cameBack && e.lastUsed + kIdleFrames < FrameNumber()) {
            g_idleGone.insert(it->first);
            it = forget(it);
        } else {
            ++it;
        }
    }
}

namespace {
// Destroys a run-time picture's GPU copy; a picture still there takes a new one when next drawn.
void letGoOfCopy(RuntimeEntry& e) {
    if (auto live = e.owner.lock()) {
        live->gpu = nullptr;
        live->gpuVersion = ~0ull;
    }
    if (e.ref.tex) destroyTexture(e.ref.tex);
}
}  // namespace

void SweepRuntimeTextures() {
    for (auto it = g_runtime.begin(); it != g_runtime.end();) {
        // A picture that goes, or one not drawn for a while that can be
        // uploaded again from its own pixels (the game state's cup while the
        // drink is being made): its GPU copy goes.
        auto live = it->second.owner.lock();
        const bool idle = live && live->hasPixels() && it->second.lastUsed + kIdleFrames < FrameNumber();
        if (!live || idle) {
            letGoOfCopy(it->second);
            it = g_runtime.erase(it);
        } else {
            ++it;
        }
    }
}

size_t RuntimeTextureBytes() {
    size_t bytes = 0;
    for (const auto& [pic, e] : g_runtime) bytes += static_cast<size_t>(e.ref.w) * e.ref.h * 4;
    return bytes;
}

void ReleaseTextures() {
    for (auto& [path, e] : g_files)
        if (e.ref.tex) destroyTexture(e.ref.tex);
    g_files.clear();
    g_fileBytes = 0;
    g_idleGone.clear();
    for (auto& [ptr, e] : g_runtime) letGoOfCopy(e);
    g_runtime.clear();
    g_warned.clear();
    g_scratch.clear();
    g_scratch.shrink_to_fit();
}

}  // namespace fv::render
