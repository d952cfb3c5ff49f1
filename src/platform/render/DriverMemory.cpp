/*
 * Reaches past SDL to the GL context under its renderer, to take textures off framebuffers, read
 * the driver's name, wait for drawing and inspect framebuffers. Entry points are looked up by name
 * at each call and act on whichever context is current. When the renderer or an entry point is
 * missing, the functions do nothing or return false or 0. Target changes go through SDL, so its
 * own record of the current target stays right, while a framebuffer bound directly is swapped back
 * before returning.
 */
#include "platform/render/DriverMemory.h"

#include <SDL.h>

#include <cstring>

#include "platform/render/RenderInternal.h"

namespace fv::render {

namespace {

using FramebufferTexture2D = void (*)(unsigned target, unsigned attachment, unsigned textarget,
                                      unsigned texture, int level);
using GetIntegerv = void (*)(unsigned name, int* value);
using GetString = const unsigned char* (*)(unsigned name);
using Finish = void (*)();
using BindFramebuffer = void (*)(unsigned target, unsigned framebuffer);
using GetAttachmentParameteriv = void (*)(unsigned target, unsigned attachment, unsigned name, int* value);

constexpr unsigned kFramebuffer = 0x8D40;           // GL_FRAMEBUFFER
constexpr unsigned kColorAttachment0 = 0x8CE0;      // GL_COLOR_ATTACHMENT0
constexpr unsigned kTexture2D = 0x0DE1;             // GL_TEXTURE_2D
constexpr unsigned kFramebufferBinding = 0x8CA6;    // GL_FRAMEBUFFER_BINDING
constexpr unsigned kAttachmentObjectType = 0x8CD0;  // GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE
constexpr unsigned kRendererName = 0x1F01;          // GL_RENDERER

// A GL entry point of the current context, by name (null when it has none).
template <class Fn>
Fn gl(const char* name) {
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

bool isGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    return std::strcmp(info.name, "opengles2") == 0 || std::strcmp(info.name, "opengl") == 0;
}

// The GL call that attaches a texture to a framebuffer; null for renderers
// that are not SDL's GL ones.
FramebufferTexture2D attachFunction(SDL_Renderer* renderer) {
    if (!isGlRenderer(renderer)) return nullptr;
    auto fn = gl<FramebufferTexture2D>("glFramebufferTexture2D");
    // The core name is tried first; a context that offers framebuffers only as an extension has
    // the EXT name, which takes the same arguments.
    return fn ? fn : gl<FramebufferTexture2D>("glFramebufferTexture2DEXT");
}

}  // namespace

void DetachTargetBeforeDestroy(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!renderer || !texture) return;
    int access = 0;
    if (SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_TARGET)
        return;
    FramebufferTexture2D attach = attachFunction(renderer);
    if (!attach) return;
    // Choosing the texture as target binds its framebuffer with it attached;
    // the attachment is cleared there, then the old target is chosen again.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // A texture about to be destroyed must not become the target again, so the default target
    // (null) is chosen instead.
    if (previous == texture) previous = nullptr;
    if (SDL_SetRenderTarget(renderer, texture) != 0) return;
    // Texture 0 means no texture: it empties the colour attachment of whichever framebuffer is
    // bound, so this has to come after the target was switched.
    attach(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
    SDL_SetRenderTarget(renderer, previous);
}

bool IsSoftwareRasterizer(SDL_Renderer* renderer) {
    if (!isGlRenderer(renderer)) return false;
    auto get = gl<GetString>("glGetString");
    // glGetString gives null when it fails, for example without a current context; that counts as
    // not being a software driver.
    const unsigned char* name = get ? get(kRendererName) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    return std::strstr(text, "llvmpipe") != nullptr || std::strstr(text, "softpipe") != nullptr;
}

void WaitUntilDrawn(SDL_Renderer* renderer) {
    auto finish = gl<Finish>("glFinish");
    if (!renderer || !finish) return;
    // SDL queues drawing commands, and glFinish waits only for those GL has been given, so the
    // queue has to be sent first.
    SDL_RenderFlush(renderer);
    finish();
}

unsigned FramebufferOfTarget(void* texture) {
    SDL_Renderer* r = Device();
    auto* t = static_cast<SDL_Texture*>(texture);
    auto get = gl<GetIntegerv>("glGetIntegerv");
    if (!r || !t || !attachFunction(r) || !get) return 0;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    // The binding is read straight after the switch, while the framebuffer SDL chose for this
    // texture is still the bound one.
    if (SDL_SetRenderTarget(r, t) != 0) return 0;
    int framebuffer = 0;
    get(kFramebufferBinding, &framebuffer);
    SDL_SetRenderTarget(r, previous == t ? nullptr : previous);
    return static_cast<unsigned>(framebuffer);
}

bool FramebufferHasTexture(unsigned framebuffer) {
    auto get = gl<GetIntegerv>("glGetIntegerv");
    auto bind = gl<BindFramebuffer>("glBindFramebuffer");
    auto query = gl<GetAttachmentParameteriv>("glGetFramebufferAttachmentParameteriv");
    if (!framebuffer || !get || !bind || !query) return false;
    // SDL's queued commands go out first, while the framebuffer they were meant for is still
    // bound.
    SDL_RenderFlush(Device());
    int bound = 0, type = 0;
    get(kFramebufferBinding, &bound);
    bind(kFramebuffer, framebuffer);
    query(kFramebuffer, kColorAttachment0, kAttachmentObjectType, &type);
    bind(kFramebuffer, static_cast<unsigned>(bound));
    return type != 0;  // GL_NONE when nothing is attached
}

}  // namespace fv::render
