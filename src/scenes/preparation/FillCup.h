#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace fv {

struct Sprite;
class Image;
class RawImage;
class Texture2D;
class SlushyFlavorsSlider;

// Paints the slush into the cup while a handle is held: 25 soft-edged bands a
// second, bottom to top, each shaded by the fill picture and tinted with the
// pouring flavour; a change of flavour blends over one band's height.
class FillCup : public Component {
public:
    std::vector<Color> FlavorColors;
    const Sprite* SlushiFillBW = nullptr;    // W x H shading of the cup's slush area
    const Sprite* AddSlushiAlpha = nullptr;  // Wm x Hm band mask, alpha only
    RawImage* SlushyImage = nullptr;
    Image* CupFront = nullptr;
    Image* BlenderFill = nullptr;
    Image* BlenderSplash = nullptr;
    Image* PourStream = nullptr;  // the slush running from the tap while pouring; optional
    // A thin dark line on the slush's surface, so the level reads against a
    // cup pattern of the same colour; optional. It sits rimRow rows of the
    // picture above the bottom of the band painted last.
    Image* SurfaceRim = nullptr;
    float rimRow = 40;
    SlushyFlavorsSlider* slushyFlavorSlider = nullptr;
    float layersPerSecond = 25;

    std::shared_ptr<Texture2D> texture;
    std::vector<uint8_t> pixelsAdd;  // the band mask's alpha, rows from the bottom, read once
    int fillQuantity = 0;
    int maxFillQuantity = 256;
    int fillStep = 1;
    float fillQuantityTmp = 0;
    Color addColor = Color::white();
    Color addColorOld = Color::white();
    int colorChangePlace = 0;
    Color tmpCol = Color::white();
    bool bAddSlushy = false;

    void Start() override;
    void Update() override;
    void StartFillingCup(int colorIndex);
    void StopFillingCup();
    void SetColor(int c);
    void SaveSlushFillData();

    // The layer count and spacing the two art sizes give, or an error text
    // when the last layer would not fit inside the shading picture.
    struct Layout {
        int fillStep = 0, maxFillQuantity = 0;
        std::string error;
    };
    static Layout LayoutFor(int W, int H, int Wm, int Hm, int layers = 256);
    // The tint of layer q when the colour changed at layer `changedAt`.
    static Color TintOf(int q, Color from, Color to, int changedAt, int Hm);
    // One band: block pixels = shading + tint x mask, alpha = mask.
    static void PaintBand(Texture2D& into, const Texture2D& shading, const uint8_t* mask, int Wm, int Hm,
                          int baseRow, Color tint);
    bool ready() const { return shading_ != nullptr; }
    int bandHeight() const { return Hm_; }

    static void Describe(ComponentInfo<FillCup>& info);

private:
    void paintLayer(int q);
    void show();
    void placeRim();
    Color colorOf(int c) const;
    std::shared_ptr<Texture2D> shading_;
    bool full_ = false;
    int Wm_ = 0, Hm_ = 0;
};

}  // namespace fv
