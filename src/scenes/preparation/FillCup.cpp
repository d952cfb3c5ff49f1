/*
 * Builds the cup's slush picture band by band in memory. Start reads the shading picture and the
 * band mask, takes over the stored cup picture on a refill or makes a transparent one, and has
 * LayoutFor work out how many layers fit. StartFillingCup sets the colours and a flag; Update then
 * turns elapsed time into layers, and paintLayer tints, paints and shows each one. While shading_
 * is null, Update paints nothing. At the last layer the picture goes to GameData, the main camera
 * is sent CupFull and the cup takes no more.
 */
#include "scenes/preparation/FillCup.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/render/PixelOps.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "scenes/preparation/SlushyFlavorsSlider.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

static Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Callers must test error before using the numbers, since fillStep may already be filled in when a
// later check fails. layers is a divisor and has to be above zero.
FillCup::Layout FillCup::LayoutFor(int W, int H, int Wm, int Hm, int layers) {
    Layout l;
    if (W <= 0 || H <= 0 || Wm <= 0 || Hm <= 0) {
        l.error = "the slush shading and band pictures need a size";
        return l;
    }
    if (Wm > W) {
        l.error = "the band mask (" + std::to_string(Wm) + " wide) is wider than the shading picture (" +
                  std::to_string(W) + ")";
        return l;
    }
    l.fillStep = H / layers;
    if (l.fillStep < 1) {
        l.error = "the shading picture needs at least " + std::to_string(layers) + " rows, it has " +
                  std::to_string(H);
        return l;
    }
    // The top layers are given up so that the last band still ends inside the picture. With 512
    // rows, 256 layers and a 40-row mask, fillStep is 2 and 256 - 40 / 2 leaves 236 layers, the
    // last ending at 236 * 2 + 40 = 512.
    l.maxFillQuantity = layers - Hm / l.fillStep;
    int top = l.maxFillQuantity * l.fillStep + Hm;  // = layers * fillStep + Hm mod fillStep
    // The division above rounds down, so a 41-row mask in the same 512-row picture also gives 236
    // layers but would end at row 513, and is refused here.
    if (l.maxFillQuantity < 1 || top > H) {
        l.error = "the last band would end at row " + std::to_string(top) + " of a " + std::to_string(H) +
                  "-row shading picture; the band mask (" + std::to_string(Hm) + " rows) is too tall";
        l.maxFillQuantity = 0;
    }
    return l;
}

// The blend is counted in layers, not picture rows: with a change at layer 100 and Hm of 40, layer
// 110 is a quarter of the way and layer 140 has fully reached the new colour. Layers below 4 skip
// the blend.
Color FillCup::TintOf(int q, Color from, Color to, int changedAt, int Hm) {
    if (q < 4) return to;
    return mix(from, to, static_cast<float>(q - changedAt) / static_cast<float>(std::max(1, Hm)));
}

void FillCup::PaintBand(Texture2D& into, const Texture2D& shading, const uint8_t* mask, int Wm, int Hm,
                        int baseRow, Color tint) {
    // Adding 0.5 before the cast rounds to the nearest byte, so 0.5 gives 128 and not 127.
    auto level = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    const uint8_t k[3] = {level(tint.r), level(tint.g), level(tint.b)};
    // Clipping to the smallest picture keeps the row writes inside all the buffers, and a negative
    // baseRow skips the mask's lowest rows. The mask still advances by its full Wm per row when w
    // is narrower.
    int w = std::min({Wm, into.width, shading.width});
    int rows = std::min({Hm, into.height - baseRow, shading.height - baseRow});
    for (int j = std::max(0, -baseRow); j < rows; ++j) {
        int y = baseRow + j;
        // baseRow counts from the bottom while the textures store their top row first, hence
        // height - 1 - y. The mask is already bottom first and is not flipped.
        addTintedRow(&into.rgba[static_cast<size_t>(into.height - 1 - y) * into.width * 4],
                     &shading.rgba[static_cast<size_t>(shading.height - 1 - y) * shading.width * 4],
                     mask + static_cast<size_t>(j) * Wm, w, k);
    }
}

// A missing or unreadable picture gives null after a log entry; Start turns that into a zero size,
// which LayoutFor refuses.
static std::shared_ptr<Texture2D> pixelsOf(const Sprite* s, const char* field) {
    if (!s) {
        Log::write(std::string("FillCup: no ") + field + " picture");
        return nullptr;
    }
    std::string err;
    auto tex = ReadSpritePixels(*s, err);
    if (!tex) Log::write(std::string("FillCup: cannot read ") + field + ": " + err);
    return tex;
}

void FillCup::Start() {
    bool refill = GameData::selectedFlavor > 0 && GameData::bFillFlavor;
    auto shading = pixelsOf(SlushiFillBW, "SlushiFillBW");
    auto band = pixelsOf(AddSlushiAlpha, "AddSlushiAlpha");
    int W = shading ? shading->width : 0, H = shading ? shading->height : 0;
    if (refill) {
        std::string item = SlushyFlavorsSlider::ItemName(GameData::selectedFlavor);
        if (GameObject* o = World::get().find("FlavorsHolder/AnimationHolder/ScrollRect/Content/" + item +
                                              "/SlushyMask/Slushy"))
            if (auto slush = o->getComponent<Image>()) {
                if (BlenderFill) BlenderFill->color = slush->color;
                if (BlenderSplash) BlenderSplash->color = slush->color;
            }
        auto& stored = GameData::SlushImage;
        // The stored picture is shared, not copied, so new bands go straight into it. Another size
        // is refused because its rows would no longer line up with the shading picture.
        if (stored && stored->width == W && stored->height == H) {
            texture = stored;
            fillQuantity = GameData::SlushFillQuantity;
            fillQuantityTmp = static_cast<float>(fillQuantity);
            // With all three equal, the first change of flavour after a refill blends from the
            // colour poured last.
            addColor = addColorOld = tmpCol = GameData::SlushLastUsedColor;
        } else if (stored) {
            Log::write("FillCup: the stored cup picture does not fit the shading picture; starting empty");
        }
    }
    // The lower bound of 1 gives a valid texture even when the shading picture could not be read.
    if (!texture) {
        texture = std::make_shared<Texture2D>(std::max(1, W), std::max(1, H));
        texture->fill({1, 1, 1, 0});
        texture->apply();
    }
    if (band) {
        Wm_ = band->width;
        Hm_ = band->height;
        pixelsAdd.resize(static_cast<size_t>(Wm_) * Hm_);
        // Keeps just the alpha byte of each pixel and turns the rows bottom first, as PaintBand
        // expects them.
        for (int j = 0; j < Hm_; ++j)
            for (int i = 0; i < Wm_; ++i)
                pixelsAdd[static_cast<size_t>(j) * Wm_ + i] =
                    band->rgba[(static_cast<size_t>(Hm_ - 1 - j) * Wm_ + i) * 4 + 3];
    }
    // maxFillQuantity goes in as the wanted layer count and comes back as the count that fits, for
    // example 256 becomes 236, so this is meant to run once per component.
    Layout l = LayoutFor(W, H, Wm_, Hm_, maxFillQuantity);
    if (!l.error.empty()) {
        // Never paint outside the pictures: the cup simply stays as it is.
        Log::write("FillCup: " + l.error);
        shading_ = nullptr;
    } else {
        shading_ = shading;
        fillStep = l.fillStep;
        maxFillQuantity = l.maxFillQuantity;
        // A restored level may lie above the new limit. Update tests for equality with the limit,
        // so without this clamp such a cup would never count as full.
        fillQuantity = std::min(fillQuantity, maxFillQuantity);
        fillQuantityTmp = std::min(fillQuantityTmp, static_cast<float>(maxFillQuantity));
    }
    if (GameData::FinishedCupSprite && CupFront) CupFront->sprite = GameData::FinishedCupSprite.get();
    if (PourStream) PourStream->gameObject().setActive(false);
    show();
}

void FillCup::show() {
    if (SlushyImage) SlushyImage->runtimeTexture = texture;
    placeRim();
}

void FillCup::placeRim() {
    if (!SurfaceRim) return;
    GameObject& rim = SurfaceRim->gameObject();
    rim.setActive(fillQuantity > 0 && texture && SlushyImage);
    if (!rim.activeSelf()) return;
    // The picture fills the slush image, bottom row at its bottom edge.
    float row = static_cast<float>(fillQuantity * fillStep) + rimRow;
    float height = SlushyImage->transform().size().y;
    // At layer 100 with a step of 2, rimRow 40 and a 512-row picture, row is 240 and the line sits
    // 240 / 512, about 47 percent, up the image. The min below holds it at the top edge if rimRow
    // reaches past the picture.
    float y = row / static_cast<float>(texture->height) * height;
    rim.transform().setAnchoredPosition({0, std::min(y, height)});
}

Color FillCup::colorOf(int c) const {
    if (c < 0 || c >= static_cast<int>(FlavorColors.size())) return Color::white();
    return FlavorColors[static_cast<size_t>(c)];
}

void FillCup::StartFillingCup(int colorIndex) {
    // Nothing in this class clears full_ again, so a finished cup ignores further presses.
    if (full_) return;
    playSound(&SoundManager::FillCup);
    SetColor(colorIndex);
    bAddSlushy = true;
    if (PourStream) {
        PourStream->color = mix(colorOf(colorIndex), Color::white(), 0.2f);
        PourStream->gameObject().setActive(true);
    }
}

void FillCup::StopFillingCup() {
    stopSound(&SoundManager::FillCup);
    bAddSlushy = false;
    if (PourStream) PourStream->gameObject().setActive(false);
}

// If a blend is still running, the shade reached so far becomes the new starting colour, so a
// second change makes no jump: with Hm_ 40, a change at layer 100 and another at 110, the new
// blend starts a quarter of the way between the first two colours. That shade must be worked out
// before addColor and colorChangePlace are overwritten.
void FillCup::SetColor(int c) {
    if (fillQuantity < 4)
        addColorOld = colorOf(c);
    else
        addColorOld =
            mix(addColorOld, addColor,
                static_cast<float>(fillQuantity - colorChangePlace) / static_cast<float>(std::max(1, Hm_)));
    addColor = colorOf(c);
    colorChangePlace = fillQuantity;
}

void FillCup::Update() {
    if (!bAddSlushy || !ready()) return;
    // At 25 layers a second and 60 frames a second this adds about 0.42, so a layer is due every
    // second or third frame. At most one is painted per frame; the surplus of a long frame stays
    // in fillQuantityTmp for the next ones.
    fillQuantityTmp += layersPerSecond * Time::deltaTime();
    if (fillQuantityTmp > static_cast<float>(fillQuantity) && fillQuantity < maxFillQuantity) {
        ++fillQuantity;
        paintLayer(fillQuantity);
        if (slushyFlavorSlider) slushyFlavorSlider->DecreaseSlushyInContainer();
    }
    // A refill that starts at the limit also lands here, without painting. Clearing bAddSlushy
    // keeps the block from running again on the next frame.
    if (fillQuantity == maxFillQuantity) {
        full_ = true;
        bAddSlushy = false;
        if (GameObject* cam = World::get().mainCamera()) cam->sendMessage("CupFull");
        GameData::SlushImage = texture;
        GameData::SlushFillQuantity = maxFillQuantity;
        if (slushyFlavorSlider) {
            slushyFlavorSlider->HandleUp();
            slushyFlavorSlider->EnableMove(false);
        }
        stopSound(&SoundManager::FillCup);
        if (PourStream) PourStream->gameObject().setActive(false);
    }
}

// Update has already raised the count, so the first band is layer 1 and starts fillStep rows above
// the bottom.
void FillCup::paintLayer(int q) {
    tmpCol = TintOf(q, addColorOld, addColor, colorChangePlace, Hm_);
    PaintBand(*texture, *shading_, pixelsAdd.data(), Wm_, Hm_, q * fillStep, tmpCol);
    texture->apply();
    show();
}

// The texture is handed over by pointer, so later bands still show in the stored picture, but
// quantity and colour are plain copies and need saving again.
void FillCup::SaveSlushFillData() {
    GameData::SlushImage = texture;
    GameData::SlushFillQuantity = fillQuantity;
    GameData::SlushLastUsedColor = tmpCol;
}

// The two pictures are checked together once the scene is built, so a pair
// whose last band would not fit is a load error rather than a bad read later.
static void checkPictures(Component& c, LoadContext& ctx) {
    // Both picture fields queue this check, since either may be decoded first. The lambda holds
    // references, so the component and the context must still exist when it runs. A pair with a
    // picture missing passes here and is logged by Start.
    ctx.defer([&c, &ctx] {
        auto& f = static_cast<FillCup&>(c);
        if (!f.SlushiFillBW || !f.AddSlushiAlpha) return;
        FillCup::Layout l =
            FillCup::LayoutFor(f.SlushiFillBW->width, f.SlushiFillBW->height, f.AddSlushiAlpha->width,
                               f.AddSlushiAlpha->height, f.maxFillQuantity);
        if (!l.error.empty())
            ctx.fail("pictures \"" + f.SlushiFillBW->name + "\" and \"" + f.AddSlushiAlpha->name +
                     "\": " + l.error);
    });
}

void FillCup::Describe(ComponentInfo<FillCup>& info) {
    info.field("FlavorColors", &FillCup::FlavorColors)
        .custom("SlushiFillBW",
                [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                    Decode(j, static_cast<FillCup&>(c).SlushiFillBW, ctx);
                    checkPictures(c, ctx);
                })
        .custom("AddSlushiAlpha",
                [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                    Decode(j, static_cast<FillCup&>(c).AddSlushiAlpha, ctx);
                    checkPictures(c, ctx);
                })
        .field("SlushyImage", &FillCup::SlushyImage)
        .field("CupFront", &FillCup::CupFront)
        .field("BlenderFill", &FillCup::BlenderFill)
        .field("BlenderSplash", &FillCup::BlenderSplash)
        .field("PourStream", &FillCup::PourStream)
        .field("SurfaceRim", &FillCup::SurfaceRim)
        .field("rimRow", &FillCup::rimRow)
        .field("slushyFlavorSlider", &FillCup::slushyFlavorSlider)
        .field("layersPerSecond", &FillCup::layersPerSecond)
        .handler("StartFillingCup", &FillCup::StartFillingCup)
        .handler("StopFillingCup", &FillCup::StopFillingCup)
        .handler("SaveSlushFillData", &FillCup::SaveSlushFillData);
}

}  // namespace fv
