// Text pictures: one font per pixel size, one texture per (text, size, wrap
// width, alignment). Drawn white and tinted per vertex, so a change of colour
// or fade reuses the same texture. Entries unused for a while are freed.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/RenderInternal.h"
#include "platform/render/RenderState.h"

namespace fv::render {

namespace {

// An entry goes once its age passes this many frames: last used in frame 100, it is still kept in
// frame 400 and freed in frame 401.
constexpr uint64_t kKeepFrames = 300;

struct FontEntry {
    TTF_Font* font = nullptr;
    uint64_t used = 0;
};
struct TextEntry {
    TextImage image;
    uint64_t used = 0;
};

bool g_ttf = false;
// One failed open stops further attempts for every size, so the log gets one line instead of one a
// frame. InitText clears it when it starts the library again after ReleaseText.
bool g_fontFailed = false;
std::map<int, FontEntry> g_fonts;
std::unordered_map<std::string, TextEntry> g_texts;

TTF_Font* fontFor(int px) {
    auto& e = g_fonts[px];
    e.used = FrameNumber();
    if (!e.font && !g_fontFailed) {
        e.font = TTF_OpenFont(FV_FONT_FILE, px);
        if (!e.font) {
            g_fontFailed = true;
            Log::write(std::string("Renderer: cannot open the font " FV_FONT_FILE ": ") + TTF_GetError());
        }
    }
    return e.font;
}

}  // namespace

bool InitText(std::string& error) {
    if (g_ttf) return true;
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return false;
    }
    g_ttf = true;
    g_fontFailed = false;
    return true;
}

// The returned image shares its texture with the cache, which destroys it on eviction or release,
// so a caller asks again for each frame instead of keeping it.
TextImage RenderText(const std::string& text, int px, int wrapPx, int align) {
    if (!g_ttf || text.empty() || px <= 0) return {};
    // The key holds all that shapes the picture: "Hi" at 24 pixels, wrap 200, align 1 becomes
    // "Hi", the separator, then "24:200:1".
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px) + ':' + std::to_string(wrapPx) + ':' + std::to_string(align);
    if (auto it = g_texts.find(key); it != g_texts.end()) {
        it->second.used = FrameNumber();
        // A cached picture no longer needs its font, but the mark keeps the font open for the next
        // new string of this size.
        if (auto f = g_fonts.find(px); f != g_fonts.end()) f->second.used = FrameNumber();
        return it->second.image;
    }
    TextEntry entry;
    entry.used = FrameNumber();
    if (TTF_Font* font = fontFor(px)) {
        // The font is shared by all texts of its size and remembers its last alignment, so this is
        // set before each rendering.
        TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                        static_cast<Uint32>(wrapPx > 0 ? wrapPx : 0));
        if (s) {
            SDL_Texture* t = SDL_CreateTextureFromSurface(Device(), s);
            if (t) {
                textureWritten(t);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
                entry.image = {t, s->w, s->h};
            }
            // The texture has its own copy of the pixels, so the surface goes whether or not the
            // texture was made.
            SDL_FreeSurface(s);
        }
    }
    // Failures are cached too, so a bad string is not rendered every frame.
    g_texts[key] = entry;
    return entry.image;
}

// The frame given must not be behind the stored numbers: the subtraction is unsigned and would
// wrap to a huge age.
void EvictText(uint64_t frame) {
    for (auto it = g_texts.begin(); it != g_texts.end();) {
        if (frame - it->second.used > kKeepFrames) {
            if (it->second.image.tex) destroyTexture(it->second.image.tex);
            it = g_texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = g_fonts.begin(); it != g_fonts.end();) {
        if (frame - it->second.used > kKeepFrames) {
            if (it->second.font) TTF_CloseFont(it->second.font);
            it = g_fonts.erase(it);
        } else {
            ++it;
        }
    }
}

void ReleaseText() {
    for (auto& [k, e] : g_texts)
        if (e.image.tex) destroyTexture(e.image.tex);
    g_texts.clear();
    for (auto& [px, e] : g_fonts)
        if (e.font) TTF_CloseFont(e.font);
    g_fonts.clear();
    // Fonts have to be closed before the library shuts down.
    if (g_ttf) TTF_Quit();
    g_ttf = false;
}

}  // namespace fv::render
