#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace fv {

class Texture2D;

enum class BrushType { Default };

// A finger-painting surface on a UI element that also has a RawImage. The
// painting is kept in `pixels` and shown through `tex`, which becomes the
// RawImage's runtime texture.
//
// Texel coordinates count rows from the bottom, like Texture2D::GetPixel.
// `pixels` holds r, g, b, a bytes per texel, row after row from the bottom
// row up, in straight (not premultiplied) alpha.
//
// A press and drag paints brush stamps along the stroke, at a spacing of a
// quarter brush width, so a fast finger leaves no gaps. The surface reads the
// pointer itself: a stroke starts at a press whose top-most element is the
// surface or lies inside one of `strokesThrough` (a pop-up's dim, stickers
// on top), so what lies over the picture does not swallow the stroke, while a
// button or an input blocker on top still takes the press. Paint goes only where
// the mask allows (when mask mode is on) and, with a lock area, only inside
// the area the stroke started in. The texture is uploaded at most once a
// frame, in LateUpdate.
class PaintSurface : public Component {
public:
    Vec2 resolution{512, 512};  // texels of the surface, used by InitializeEverything

    bool undoEnabled = false;        // keeps the picture before each stroke for undo()
    bool multitouchEnabled = false;  // the event system tracks one pointer; kept for the game code
    bool useLockArea = false;
    bool useAdditiveColors = false;
    bool drawEnabled = true;
    bool textureNeedsUpdate = false;
    std::shared_ptr<Texture2D> maskTex;
    std::shared_ptr<Texture2D> tex;
    std::vector<uint8_t> pixels;
    std::vector<GameObject*> strokesThrough;

    // Creates `pixels` and `tex` at `resolution` (from the drawing texture, if
    // one was set) and shows `tex` in the RawImage. Does nothing while the
    // object is inactive.
    void initializeEverything();
    // The picture to start from; resampled to the surface's size.
    void setDrawingTexture(std::shared_ptr<Texture2D> picture);
    // The stamp: its alpha shapes the paint when usesBrushAlpha, otherwise
    // its whole rectangle is painted. With canDrawOnBlack false, opaque black
    // texels of the picture (outlines) are left alone. A pattern, when given,
    // is tiled over the surface and tints the colour. `additive` sets
    // useAdditiveColors; usesLockMasks switches useLockArea on (never off).
    // Before any brush is set, a round 16-texel black brush is used.
    void setBitmapBrush(std::shared_ptr<Texture2D> brush, BrushType type, bool additive, bool canDrawOnBlack,
                        Color color, bool usesLockMasks, bool usesBrushAlpha,
                        const std::shared_ptr<Texture2D>& pattern);
    void setDrawingMask(std::shared_ptr<Texture2D> mask);
    // From now on paint goes only where the mask's alpha is above one half.
    void setMaskTextureMode();
    // Flood-fills from texel (x, y) over the connected region of similar alpha
    // (of the mask, or of the picture when there is no mask) and makes it the
    // lock area. A stroke that starts inside it stays inside it; a stroke that
    // starts elsewhere (with useLockArea) builds its own area the same way.
    void createAreaLockMask(int x, int y);
    // Copies `pixels` into `tex` and applies it, when textureNeedsUpdate.
    void updateTexture();
    // Puts back the picture from before the last stroke (with undoEnabled).
    void undo();

    // Paints from code: a stamp at each end and between them, under the mask
    // and the lock area of the current stroke.
    void paintLine(Vec2 fromTexel, Vec2 toTexel);
    void paintStamp(Vec2 texel);
    // Surface texel under a screen position (pixels, y down); may lie outside.
    Vec2 texelAt(Vec2 screen) const;
    int width() const { return w_; }
    int height() const { return h_; }
    bool lockAreaContains(int x, int y) const;

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(ComponentInfo<PaintSurface>& info);

private:
    void strokeTo(Vec2 screen);
    bool takesPressAt(Vec2 screen) const;
    void beginStroke(Vec2 screen);
    float spacing() const;             // texels between stamps: a quarter of the brush
    void segment(Vec2 from, Vec2 to);  // stamps after `from`, up to `to`
    void copyPicture(const Texture2D& picture);
    float lockSourceAlpha(int x, int y) const;  // 0..255
    void prepareBlend();                        // the tables below, for the current colour's alpha

    int w_ = 0, h_ = 0;
    std::shared_ptr<Texture2D> drawingTex_;
    // Brush, alpha 0..255 per texel with rows from the bottom.
    std::vector<uint8_t> brushAlpha_;
    int brushW_ = 16, brushH_ = 16;
    bool usesBrushAlpha_ = true, canDrawOnBlack_ = true;
    Color color_{0, 0, 0, 1};
    std::shared_ptr<Texture2D> pattern_;
    bool maskMode_ = false;
    std::vector<uint8_t> lock_;  // 1 inside the lock area; empty: none
    bool stroking_ = false, strokeLocked_ = false;
    Vec2 last_;
    std::vector<uint8_t> undo_;
    // The paint's alpha for each brush value, and 1 / the alpha after painting
    // for each brush value and alpha under it: no division while stamping.
    float blendAlpha_ = -1;
    std::vector<float> coverage_, inverseAlpha_;
    std::vector<int> maskColumn_, patternColumn_;  // a stamp's columns in the mask and the pattern
};

}  // namespace fv
