/*
 * Opens an SDL window with an accelerated renderer and draws the world's canvases into it, sending
 * a frame only when it differs from the one shown. drawFrame records a walk over the object tree
 * into g.rec, compares it with g.shown, then plays all of it or just the changed rectangle into a
 * window-sized texture, which is copied to the back buffer; present puts that on the display. The
 * state is the shared g, so nothing can be drawn before open succeeds, and close lets go of
 * textures before the device. The first frame of a scene is walked twice, first only to list the
 * art files to load.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/Drawable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimes.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DriverMemory.h"
#include "platform/render/RenderInternal.h"
#include "platform/render/RenderState.h"
#include "platform/render/Texture.h"
#include "platform/store/SafeFile.h"
#include "platform/ui/UI.h"

namespace fv {

namespace {

using namespace render;
// name() returns a reference, so the closed renderer needs an empty string that outlives the call.
const std::string kNoName;
// Draws a mask's kept picture outlives its last use (a menu closed and
// opened again soon finds its masks drawn).
constexpr uint64_t kKeepMasksFor = 600;

// ---- The tree --------------------------------------------------------------

void drawObject(const GameObject& o, float alpha) {
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (auto d = dynamic_cast<const Drawable*>(c.get())) d->draw(DrawContext(o, alpha));
    }
}

// Looks at the object's own components only, not its children; the lifted clip then holds for the
// whole subtree.
bool drawsBesideStage(const GameObject& o) {
    for (auto& c : o.components())
        if (auto d = dynamic_cast<const Drawable*>(c.get()); d && c->enabled() && !c->destroyed())
            if (d->drawsBesideStage()) return true;
    return false;
}

// Lifts the window's stage clip for a backdrop's subtree, and puts it back.
struct BesideStage {
    explicit BesideStage(const GameObject& o) : on(g.stageClipped && drawsBesideStage(o)) {
        if (!on) return;
        // Waiting quads were submitted under the old clip, so they go out before it changes. The
        // whole clip stack is set aside, clips of enclosing masks included.
        flush();
        saved = std::exchange(g.clips, {});
        applyClip();
    }
    ~BesideStage() {
        if (!on) return;
        flush();
        // Quads of the subtree must be flushed before this, or they would be cut by the stage clip
        // coming back.
        g.clips = std::move(saved);
        applyClip();
    }
    // A copy would put the saved clips back a second time.
    BesideStage(const BesideStage&) = delete;
    BesideStage& operator=(const BesideStage&) = delete;
    bool on;
    std::vector<SDL_Rect> saved;
};

void walk(const GameObject& o, float parentAlpha);

// A shaped mask that is all its object draws, in full (no group alpha).
const Mask* onlyAMask(const GameObject& o) {
    const Mask* mask = o.getComponent<Mask>();
    // A CanvasGroup rules the object out even when it is disabled: only its presence is tested.
    if (!mask || !mask->enabled() || !mask->shape || mask->showMaskGraphic || !o.activeSelf() ||
        o.destroyed() || o.getComponent<CanvasGroup>())
        return nullptr;
    for (auto& c : o.components())
        if (dynamic_cast<const Drawable*>(c.get()) && c->enabled() && !c->destroyed()) return nullptr;
    return mask;
}

// Siblings masked by the same shape over the same rectangle (the cup's
// pattern, painting and stickers): drawing what is under all of them into one
// kept picture and cutting that out once shows the same, with a pixel the
// shape only partly covers blended once rather than once per mask.
bool sameMaskAs(const GameObject& first, const GameObject& next) {
    // b is looked for only once a is known to qualify, so testing b alone covers both pointers.
    const Mask* a = onlyAMask(first);
    const Mask* b = a ? onlyAMask(next) : nullptr;
    // The rectangle and the matrix must both match exactly, since equal local rectangles under
    // different transforms cover different pixels.
    return b && a->shape == b->shape && first.transform().localRect() == next.transform().localRect() &&
           first.transform().localToWorld() == next.transform().localToWorld();
}

// Draws the children of kids[first] up to, but not including, kids[end] inside the first one's
// mask. The siblings themselves are not drawn: onlyAMask has established that they have nothing of
// their own to show and no group alpha to apply.
void walkUnderOneMask(const std::vector<std::unique_ptr<GameObject>>& kids, size_t first, size_t end,
                      float alpha) {
    const GameObject& o = *kids[first];
    MaskScope scope;
    if (beginMask(o, *o.getComponent<Mask>(), alpha, scope))
        for (size_t k = first; k < end; ++k)
            for (const auto& child : kids[k]->children()) walk(*child, alpha);
    // beginMask may return false and still have opened a scope, so ending it depends on the
    // scope's kind and not on the result.
    if (scope.kind != MaskScope::None) endMask(scope);
}

// Draws an object, then its children in order, so later siblings land on top. Alpha multiplies on
// the way down: a group of 0.5 inside a group of 0.5 draws at 0.25, and at 0 or below the whole
// subtree is skipped.
void walk(const GameObject& o, float parentAlpha) {
    if (!o.activeSelf() || o.destroyed()) return;
    float alpha = parentAlpha;
    if (auto grp = o.getComponent<CanvasGroup>(); grp && grp->enabled()) alpha *= grp->alpha;
    if (alpha <= 0) return;
    // Made before the mask begins and destroyed after it ends, so the object's own mask clip is
    // added to and taken from the emptied stack before the saved one returns.
    BesideStage beside(o);
    MaskScope scope;
    const Mask* mask = o.getComponent<Mask>();
    // The mask opens before drawObject, so the object's own drawables are under it as well as its
    // children. On false nothing inside is drawn.
    if (mask && mask->enabled() && !beginMask(o, *mask, alpha, scope)) {
        if (scope.kind != MaskScope::None) endMask(scope);
        return;
    }
    drawObject(o, alpha);
    const auto& kids = o.children();
    for (size_t i = 0; i < kids.size();) {
        // Only neighbours join a run, which keeps the drawing order. If kids 0 and 1 share a mask
        // and kid 2 does not, end stops at 2, both go under one mask, and the loop resumes at 2.
        size_t end = i + 1;
        while (end < kids.size() && sameMaskAs(*kids[i], *kids[end])) ++end;
        if (end - i > 1)
            walkUnderOneMask(kids, i, end, alpha);
        else
            walk(*kids[i], alpha);
        i = end;
    }
    if (scope.kind != MaskScope::None) endMask(scope);
}

// Any Canvas above counts, even a disabled one, so a nested canvas is not taken as a root; walk
// reaches it from above instead.
bool underCanvas(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (auto c = p->getComponent<Canvas>(); c) return true;
    return false;
}

// Geometry submissions and changes of texture between them.
void countWork(const Recording& r, int& calls, int& switches) {
    calls = switches = 0;
    const SDL_Texture* bound = nullptr;
    for (const Command& c : r.cmds) {
        if (c.kind != Command::Geometry) continue;
        // The first submission counts as a switch even when it has no texture. Textures A, A, B
        // give 3 calls and 2 switches.
        if (calls == 0 || c.tex != bound) ++switches;
        bound = c.tex;
        ++calls;
    }
}

// The first frame of a scene: a pass that draws nothing lists the art files
// it needs (and marks those already loaded as drawn), which are then read side
// by side rather than one after another.
void loadSceneArt(unsigned cullingMask) {
    // The target, clip and clear already recorded by drawFrame are set aside, so the listing pass
    // leaves nothing in the frame that is sent.
    Recording header = std::move(g.rec);
    g.rec.clear();
    std::vector<std::string> wanted;
    render::CollectArt(&wanted);
    drawCanvases(cullingMask);
    // Collecting has to stop before the real draw, or fileTexture would go on listing absent files
    // and returning empty textures.
    render::CollectArt(nullptr);
    g.rec = std::move(header);
    // The last scene's pictures (and the target kept for its next picture) go
    // before this one's come, so the two are never in memory together.
    render::ReleaseArtNotDrawnThisFrame();
    render::releaseSpareTarget();
    render::LoadArt(wanted);
}

// The window's picture is drawn into a texture of its size, then copied to the
// back buffer whole; made on first use and again after a change of size.
SDL_Texture* screenTexture() {
    if (g.screen) {
        int w = 0, h = 0;
        SDL_QueryTexture(g.screen, nullptr, nullptr, &w, &h);
        if (w == g.outW && h == g.outH) return g.screen;
        // A target of another size cannot be reused: recorded pixels map one to one onto it.
        destroyTexture(g.screen);
        g.screen = nullptr;
    }
    g.screen =
        SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, g.outW, g.outH);
    if (g.screen) {
        textureWritten(g.screen);
        // The copy replaces what is in the back buffer instead of blending with it, and with equal
        // sizes no filtering is wanted.
        SDL_SetTextureBlendMode(g.screen, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(g.screen, SDL_ScaleModeNearest);
        g.shownValid = false;  // nothing in it yet
    }
    // Null when the texture could not be made; drawFrame then plays straight into the window and
    // redraws it whole.
    return g.screen;
}

// Copies the window's picture to the back buffer (when it was drawn into the
// screen texture).
void showScreen() {
    // Without the screen texture, play has already drawn into the window itself.
    if (!g.screen) return;
    // play may leave another target or a clip set, and the copy would land in the wrong place or
    // be cut.
    SDL_SetRenderTarget(g.renderer, nullptr);
    SDL_RenderSetClipRect(g.renderer, nullptr);
    SDL_RenderCopy(g.renderer, g.screen, nullptr, nullptr);
}

}  // namespace

namespace render {
void drawCanvases(unsigned cullingMask) {
    std::vector<const Canvas*> canvases;
    World::get().forEachObject(
        [&](GameObject& o) {
            // Masking the layer with 31 keeps the shift in range, so layer 33 tests bit 1.
            if (auto c = o.getComponent<Canvas>(); c && c->enabled() && !underCanvas(o) &&
                                                   o.activeInHierarchy() &&
                                                   ((cullingMask >> (o.layer & 31)) & 1u))
                canvases.push_back(c);
        },
        true);
    // Stable, so canvases of equal sortingOrder keep the order in which the world visited them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* c : canvases) {
        const GameObject& root = c->gameObject();
        const GameObject* top = &root;
        while (top->parent()) top = top->parent();
        // Only the topmost ancestor is asked. Art files drawn while this is set are marked
        // everyScene, which exempts them from ReleaseIdleArt.
        g.drawingForEveryScene = top->dontDestroyOnLoad;
        // A root canvas can still have plain parents. walk starts below them, so their group alpha
        // is passed in here.
        float above = root.parent() ? GroupAlpha(*root.parent()) : 1.0f;
        walk(root, above);
    }
    g.drawingForEveryScene = false;
    // The last batch is still waiting and must be in the recording before it is counted, compared
    // or moved away.
    flush();
}

void sweepKeptMasks() {
    // open sets keptLoads to -1. After a scene load only the pictures used in the present draw
    // stay; otherwise one lasts 600 draws, and camera pictures count as draws too.
    if (World::get().loadCount() != g.keptLoads) {
        g.keptLoads = World::get().loadCount();
        // The spare camera target already went before this scene's art came.
        releaseKeptMasks(1);
    }
    releaseKeptMasks(kKeepMasksFor);
}

SDL_Renderer* Device() {
    return g.renderer;
}
uint64_t FrameNumber() {
    return g.frame;
}
}  // namespace render

bool Renderer::open(int width, int height, bool visibleWindow, bool fullscreen, std::string& error) {
    // Opening again succeeds at once and ignores the new arguments.
    if (g.renderer) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // SDL leaves batching off by default when a particular render driver is requested, as happens
    // below, so it is turned on explicitly.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Keeps SDL from making up touch events out of mouse input.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // With high DPI the drawable can have more pixels than the window has units, so drawing takes
    // its size from the renderer's output.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= visibleWindow ? (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE) : SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g.window = SDL_CreateWindow("Frostivo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(width, 1), std::max(height, 1), flags);
    startup::mark("window");
    if (!g.window) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Collects why each driver was passed over, for the error message when none works.
    std::string tried;
    for (const char* want : {"opengles2", "opengl"}) {
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, want) == 0) index = i;
        }
        if (index < 0) {
            tried += std::string(" ") + want + ": not built in;";
            continue;
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, want);
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        // A hidden window does without vsync, so its frames do not wait for a display.
        if (visibleWindow) rflags |= SDL_RENDERER_PRESENTVSYNC;
        SDL_Renderer* r = SDL_CreateRenderer(g.window, index, rflags);
        if (!r) {
            tried += std::string(" ") + want + ": " + SDL_GetError() + ";";
            continue;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(r, &info);
        // The flags asked for are checked against what was given, because masks and the screen
        // texture depend on render targets.
        if (std::strcmp(info.name, "software") == 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
            tried += std::string(" ") + want + ": gave " + info.name + " without render targets;";
            SDL_DestroyRenderer(r);
            continue;
        }
        g.renderer = r;
        g.name = info.name;
        g.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        g.softwareRasterizer = render::IsSoftwareRasterizer(r);
        break;
    }
    if (!g.renderer) {
        error =
            "no accelerated renderer (OpenGL ES 2 or OpenGL with render targets; the software renderer "
            "is not used):" +
            tried;
        // Undoes the window and the video subsystem, so a failed open leaves nothing behind and
        // can be tried again.
        SDL_DestroyWindow(g.window);
        g.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Result = source + destination × (1 - source alpha), for colour and alpha alike. A
    // premultiplied 0.5 at alpha 0.5 over 0.2 gives 0.5 + 0.1 = 0.6.
    g.premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                 SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                 SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Source colour is ignored: the destination's colour and alpha are scaled by source alpha, so
    // 1 leaves a pixel as it was and 0 clears it.
    g.multiply =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    startup::mark("gl");
    // Straight red 1.0 at alpha 0.5 is written as red 0.5, alpha 0.5, whatever was there before.
    g.replaceStraight =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
    Log::write("Renderer: " + g.name);
    std::string terr;
    // Failing text is logged and not fatal; the renderer still opens.
    if (!render::InitText(terr)) Log::write("Renderer: no text (" + terr + ")");
    refreshScreenSize();
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(g.window);
    // An unknown display index falls back to display 0, and a failed or zero reading to 160 dpi.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::setDpi(ddpi);
    else
        Screen::setDpi(160);
    g.frame = 0;
    g.draws = 0;
    g.keptLoads = -1;
    g.shownValid = false;
    g.partialFrames = 0;
    RenderTexture::releaseHook = releaseTargetNow;
    return true;
}

bool Renderer::isOpen() {
    return g.renderer != nullptr;
}

void Renderer::refreshScreenSize() {
    if (!g.renderer) return;
    int w = 0, h = 0;
    drawableSize(w, h);
    Screen::setSize(w, h);
}

// Returns true only when a new picture was sent; false means the renderer is closed or the last
// frame still stands.
bool Renderer::drawFrame() {
    if (!g.renderer) return false;
    ++g.frame;
    ++g.draws;
    // What is no longer in use goes first, so this frame's recording knows it.
    render::SweepRuntimeTextures();
    render::ReleaseIdleArt();
    render::EvictText(g.frame);
    g.verts.clear();
    g.indices.clear();
    g.clips.clear();
    g.targets.clear();
    g.base = nullptr;
    g.rec.clear();
    SDL_GetRendererOutputSize(g.renderer, &g.outW, &g.outH);
    // An output size of zero would give a texture without size and a division by zero in
    // lastPixels.
    g.outW = std::max(g.outW, 1);
    g.outH = std::max(g.outH, 1);

    GameObject* camObj = World::get().mainCamera();
    // Without a camera the view is centred on the world's origin, cleared to black, and shows
    // every layer.
    const Camera* cam = camObj ? camObj->getComponent<Camera>() : nullptr;
    Vec3 cp = camObj ? camObj->transform().position() : Vec3{};
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    unsigned cullingMask = cam ? cam->cullingMask : 0xffffffffu;
    recordTarget(nullptr);
    recordClip(nullptr);
    recordClear({to8(bg.r), to8(bg.g), to8(bg.b), 255});

    // The same mapping the hit tests use: 10 world units fill the stage's
    // height. What lies beside the stage is cut off, but for backdrops.
    const StageRect& stage = Screen::stage();
    // With a 1280 × 720 stage at 0,0 and the camera at the origin, s is 72 and world point (1, 1)
    // lands on pixel (712, 288). The negative scale turns y, which points up in the world and down
    // on screen.
    float s = static_cast<float>(stage.height) / 10.0f;
    g.pxPerUnit = s;
    g.toPixels = {s,
                  0,
                  0,
                  -s,
                  static_cast<float>(stage.x) + static_cast<float>(stage.width) / 2 - cp.x * s,
                  static_cast<float>(stage.y) + static_cast<float>(stage.height) / 2 + cp.y * s};
    g.stageClipped = stage.x > 0 || stage.y > 0 || stage.width < g.outW || stage.height < g.outH;
    if (g.stageClipped) {
        g.clips.push_back({stage.x, stage.y, stage.width, stage.height});
        applyClip();
    }
    // sceneLoads is updated only after the draw, so the check below still sees a new scene. Art
    // uploaded here carries this frame's number and survives the release there.
    if (World::get().loadCount() != g.sceneLoads) loadSceneArt(cullingMask);
    drawCanvases(cullingMask);
    g.clips.clear();
    g.stageClipped = false;
    // Counted before the comparison, so the figures describe the last frame recorded even if it is
    // not sent.
    countWork(g.rec, g.lastDrawCalls, g.lastSwitches);
    if (World::get().loadCount() != g.sceneLoads) {
        // The first frame of a scene: the last scene's pictures go.
        g.sceneLoads = World::get().loadCount();
        render::ReleaseArtNotDrawnThisFrame();
    }
    sweepKeptMasks();

    // The window keeps showing the last frame sent when this one is the same
    // down to the last vertex and no texture changed since.
    bool same = g.shownValid && g.shownW == g.outW && g.shownH == g.outH && g.rec == g.shown &&
                !writtenSince(g.rec, g.shownWritten);
    // readPixels uses this to know whether the back buffer may need filling again.
    g.lastSent = !same;
    if (same) return false;
    // Must come before partial is worked out: a newly made texture clears shownValid, which forces
    // a full redraw into it.
    SDL_Texture* screen = screenTexture();
    SDL_Rect area;
    bool partial = screen && g.shownValid && g.shownW == g.outW && g.shownH == g.outH &&
                   changedArea(g.shown, g.rec, g.shownWritten, g.outW, g.outH, area);
    if (partial) {
        // An empty area means the differences touch no pixel, so nothing is played, but the frame
        // still counts as partial.
        if (area.w > 0 && area.h > 0) play(g.rec, screen, &area);
        ++g.partialFrames;
    } else {
        play(g.rec, screen);
    }
    showScreen();
    // The recording just sent becomes the one to compare with next time. Swapping avoids a copy;
    // the old one in g.rec is cleared when the next frame starts.
    std::swap(g.shown, g.rec);
    g.shownValid = true;
    // Taken after playing, so only textures written from here on make the shown frame out of date.
    g.shownWritten = g.writeClock;
    g.shownW = g.outW;
    g.shownH = g.outH;
    // Read from g.shown because of the swap. In a 1280 × 720 window, 1,843,200 pixels drawn give
    // 2.
    g.lastPixels = g.shown.pixels / (static_cast<double>(g.outW) * g.outH);
    return true;
}

void Renderer::invalidate() {
    // The texture and the recording stay; the next frame just skips the comparison and is sent
    // whole.
    g.shownValid = false;
}

void Renderer::drawNextFromNothing() {
    g.shownValid = false;
    // Kept mask pictures go as well, so the next frame has to draw them anew.
    render::releaseKeptMasks(0);
}

int Renderer::framesDrawnInPart() {
    return g.partialFrames;
}

double Renderer::pixelsDrawn() {
    // Unlike the call and switch counts, this stays at the value of the last frame actually sent.
    return g.lastPixels;
}

void Renderer::present() {
    if (g.renderer) SDL_RenderPresent(g.renderer);
}

bool Renderer::readPixels(Texture2D& out) {
    if (!g.renderer) return false;
    // A frame kept rather than sent may be gone from the back buffer since.
    if (!g.lastSent && g.shownValid) {
        // With no screen texture to copy, the shown recording is played into the window again.
        if (g.screen)
            showScreen();
        else
            play(g.shown);
    }
    // The read must come from the window, in full, not from a target or clip left set by drawing.
    SDL_SetRenderTarget(g.renderer, nullptr);
    SDL_RenderSetClipRect(g.renderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(g.renderer, &w, &h);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        Log::write(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
        return false;
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the screen is opaque
    out.apply();
    return true;
}

bool Renderer::saveScreenshot(const std::string& pngPath, std::string& error) {
    if (!g.renderer) {
        error = "the renderer is not open";
        return false;
    }
    // The result is not checked: false can mean the frame was kept, and readPixels then brings it
    // back. Nothing is presented between drawing and reading.
    drawFrame();
    // The size is a placeholder; readPixels sets the real one.
    Texture2D shot(1, 1);
    if (!readPixels(shot)) {
        error = std::string("cannot read the picture back: ") + SDL_GetError();
        return false;
    }
    std::vector<uint8_t> png = EncodePng(shot);
    if (png.empty()) {
        error = "cannot encode the picture";
        return false;
    }
    return writeFileSafely(pngPath, png.data(), png.size(), error);
}

void Renderer::close() {
    // Makes closing twice, or without opening, do nothing.
    if (!g.renderer) return;
    g.verts.clear();
    g.indices.clear();
    render::ReleaseText();
    render::ReleaseTextures();
    releaseKeptMasks(0);
    destroyTexture(g.screen);
    // The table is keyed by texture address, and those addresses mean nothing once the textures
    // are gone.
    g.written.clear();
    g.screen = nullptr;
    g.rec.clear();
    // Recorded commands hold texture pointers, so neither recording may outlive the device.
    g.shown.clear();
    g.shownValid = false;
    g.targets.clear();
    releaseCameraTargets();
    g.base = nullptr;
    g.clips.clear();
    // Everything holding a texture is let go above, since SDL frees a renderer's textures along
    // with it; the window it draws to goes after it.
    SDL_DestroyRenderer(g.renderer);
    g.renderer = nullptr;
    if (g.window) SDL_DestroyWindow(g.window);
    g.window = nullptr;
    g.name.clear();
    g.vsync = false;
    g.softwareRasterizer = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Renderer::lastFrameSent() {
    return g.lastSent;
}

size_t Renderer::artTextureBytes() {
    return render::ArtTextureBytes();
}

size_t Renderer::runtimeTextureBytes() {
    return render::RuntimeTextureBytes();
}

size_t Renderer::keptMaskBytes() {
    size_t bytes = 0;
    // Counts the whole texture at 4 bytes a pixel, not just the part in use: 256 × 128 is 131,072
    // bytes.
    for (const auto& [mask, kept] : g.keptMasks) bytes += static_cast<size_t>(kept.w) * kept.h * 4;
    return bytes;
}

size_t Renderer::cameraTargetBytes() {
    auto bytes = [](SDL_Texture* t) {
        int w = 0, h = 0;
        // A null texture keeps the size 0 × 0 and adds nothing.
        if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return static_cast<size_t>(w) * h * 4;
    };
    size_t total = bytes(g.spareTarget);
    for (const RenderTexture* t : g.cameraTargets) total += bytes(static_cast<SDL_Texture*>(t->gpu));
    return total;
}

int Renderer::drawCalls() {
    return g.lastDrawCalls;
}
int Renderer::textureSwitches() {
    return g.lastSwitches;
}
const std::string& Renderer::name() {
    return g.renderer ? g.name : kNoName;
}
bool Renderer::vsync() {
    return g.vsync;
}
void* Renderer::nativeWindow() {
    // This is the SDL_Window pointer, null while closed.
    return g.window;
}

void Renderer::windowSize(int& w, int& h) {
    w = h = 0;
    // Window units, which on a high-DPI display can be fewer than the pixels drawableSize reports.
    if (g.window) SDL_GetWindowSize(g.window, &w, &h);
}

void Renderer::drawableSize(int& w, int& h) {
    // Both stay 0 while the renderer is closed.
    w = h = 0;
    if (g.renderer) SDL_GetRendererOutputSize(g.renderer, &w, &h);
}

}  // namespace fv
