#pragma once
// Shared by the renderer's own files only; the SDL types stay opaque here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace fv {

class Texture2D;
struct Sprite;

namespace render {

SDL_Renderer* Device();
uint64_t FrameNumber();

// A GPU picture. Pictures from art files hold straight alpha (edges bled);
// pictures made at run time are uploaded premultiplied.
struct TexRef {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool premultiplied = false;
    bool opaque = false;  // every texel at full alpha
};

// The texture of a sprite: its art file (loaded once per path) or its
// run-time picture. tex is null when there is nothing to draw (logged once).
TexRef SpriteTexture(const Sprite& sprite);
// A run-time picture, uploaded again whenever its version moved on.
TexRef RuntimeTexture(const std::shared_ptr<Texture2D>& picture);
// While a list is given, art files not loaded yet are only listed (and draw
// nothing); LoadArt then reads them side by side and makes their textures.
void CollectArt(std::vector<std::string>* wanted);
bool CollectingArt();
void LoadArt(const std::vector<std::string>& paths);
// Frees the art textures the current frame did not draw (a scene was left:
// what the shell shows in every scene stays).
void ReleaseArtNotDrawnThisFrame();
// Art that has not been drawn for a while within a scene goes (see kIdleFrames).
void ReleaseIdleArt();
size_t ArtTextureBytes();
// Frees the copies of run-time pictures that no longer exist.
void SweepRuntimeTextures();
size_t RuntimeTextureBytes();
void ReleaseTextures();

// Text drawn white (tinted when drawn), wrapped at wrapPx (0: only at line
// breaks), lines aligned left (0), centred (1) or right (2).
struct TextImage {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};
bool InitText(std::string& error);
TextImage RenderText(const std::string& text, int px, int wrapPx, int align);
void EvictText(uint64_t frame);
void ReleaseText();

}  // namespace render
}  // namespace fv
