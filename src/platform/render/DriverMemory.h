#pragma once

// Ways around two places where GL drivers keep the memory of textures the
// game has let go.

struct SDL_Renderer;
struct SDL_Texture;

namespace fv::render {

// SDL's GL renderers keep one framebuffer per target size, and a target
// texture destroyed while still attached to its framebuffer stays alive in the
// driver until another texture of the same size is drawn into. Targets of many
// sizes (masks sized to what they cover) would each keep their memory. This
// takes a target texture off its framebuffer so that destroying it frees it.
// Nothing is done for other textures or other renderers.
void DetachTargetBeforeDestroy(SDL_Renderer* renderer, SDL_Texture* texture);

// True for a GL driver that draws on the processor (Mesa's llvmpipe and
// softpipe), read from the driver's own name.
bool IsSoftwareRasterizer(SDL_Renderer* renderer);

// Sends what was drawn into the current target and waits until the driver has
// drawn it. The software rasteriser bins each target's drawing into a scene of
// its own and draws scenes on worker threads; a frame that draws several masks
// while earlier scenes are still being drawn makes it take more scenes from a
// pool that only grows, and each scene holds the pictures it drew until it is
// taken again, which the later, lighter frames never do. Waiting after each
// mask keeps the driver on one or two scenes, so pictures let go are freed.
void WaitUntilDrawn(SDL_Renderer* renderer);

// For tests (the texture is an SDL_Texture): the GL framebuffer that a target
// texture is drawn through (0 when there is none or the renderer is not a GL
// one), and whether a framebuffer has a texture attached.
unsigned FramebufferOfTarget(void* texture);
bool FramebufferHasTexture(unsigned framebuffer);

}  // namespace fv::render
