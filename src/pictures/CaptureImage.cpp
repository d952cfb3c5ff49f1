/*
 * Renders the part of the capture camera's view that holds the cup copy and leaves it in GameData
 * as a sprite. ScreenshotCup and ScreenshotSlush each pick a UI-to-pixel scale; RenderAndRead
 * turns it into pixels through CropFor, draws, and returns the texture they wrap. The cup shot
 * also borrows the sticker holder, so its move, the drawing and the move back must stay in that
 * order.
 */
#include "pictures/CaptureImage.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "state/GameData.h"

namespace fv {

void CaptureImage::Awake() {
    Instance = this;
}

void CaptureImage::Start() {
    Instance = this;
}

void CaptureImage::OnDestroy() {
    // Cleared only by its current owner: a newer component that has already taken Instance in its
    // Awake keeps it.
    if (Instance == this) Instance = nullptr;
}

// Centres the scaled cup in the camera's view, then shifts it by its anchored height. With s 1.5,
// a 400 x 600 cup at scale 1 and anchored y 20, a 1080 x 1920 view gives w 600, h 900, x 240 and y
// 510 + 30 = 540. A missing camera or cup counts as zeros.
CaptureImage::Crop CaptureImage::CropFor(float s) const {
    int W = camera2 ? camera2->pixelWidth() : 0;
    int H = camera2 ? camera2->pixelHeight() : 0;
    Vec2 size = SC_CupImageRect ? SC_CupImageRect->transform().size() : Vec2{};
    float scaleX = SC_CupImageRect ? SC_CupImageRect->transform().localScale().x : 0;
    float anchoredY = SC_CupImageRect ? SC_CupImageRect->transform().anchoredPosition().y : 0;
    // The horizontal scale serves for both sides: the copy's cup is scaled evenly.
    int w = static_cast<int>(std::ceil(s * size.x * scaleX));
    int h = static_cast<int>(std::ceil(s * size.y * scaleX));
    int x = (W - w) / 2;
    int y = (H - h) / 2 + static_cast<int>(s * anchoredY);
    return {x, y, w, h};
}

// Does not return null, even when the scene names no camera or cup, so the callers read the size
// unchecked. Each side is at least one pixel.
std::shared_ptr<Texture2D> CaptureImage::RenderAndRead(float s) {
    Crop c = CropFor(s);
    auto picture = std::make_shared<Texture2D>(std::max(c.w, 1), std::max(c.h, 1));
    if (!camera2 || !SC_CupImageRect) {
        Log::write("CaptureImage: the scene names no capture camera or capture cup");
        return picture;
    }
    // Without a renderer (a headless run that draws nothing) the picture stays
    // clear at its size, so the later scenes still have a cup to show.
    Renderer::renderCameraPart(*camera2, camera2->pixelWidth(), camera2->pixelHeight(), c.x, c.y, c.w, c.h,
                               *picture);
    picture->apply();
    return picture;
}

void CaptureImage::ScreenshotCup() {
    // The stickers stand on the capture copy for the moment of the shot.
    if (StickersHolder && SC_StickersHolderMask) {
        StickersHolder->setParent(SC_StickersHolderMask, false);
        // Zeroed under either parent, so the holder ends at zero whatever offset it had before the
        // shot.
        StickersHolder->transform().setLocalPosition({0, 0, 0});
    }
    // A camera 2100 pixels high gives 1.5. The scale follows the camera's height, so the cup fills
    // the same share of the view at any size.
    float s = camera2 ? static_cast<float>(camera2->pixelHeight()) / 1400.0f : 1.0f;
    std::shared_ptr<Texture2D> tex = RenderAndRead(s);
    if (StickersHolder && StickersHolderMask) {
        StickersHolder->setParent(StickersHolderMask, false);
        StickersHolder->transform().setLocalPosition({0, 0, 0});
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "FinishedCupSprite";
    sprite->width = tex->width;
    sprite->height = tex->height;
    sprite->pivot = {0, 0};
    sprite->texture = tex;
    GameData::FinishedCupSprite = sprite;
}

void CaptureImage::ScreenshotSlush() {
    float s = canvas2 ? canvas2->scaleFactor() : 1.0f;
    std::shared_ptr<Texture2D> tex = RenderAndRead(s);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "FinishedSlushSprite";
    sprite->width = tex->width;
    sprite->height = tex->height;
    sprite->texture = tex;
    GameData::FinishedSlushSprite = sprite;
}

void CaptureImage::Describe(ComponentInfo<CaptureImage>& info) {
    info.field("camera2", &CaptureImage::camera2)
        .field("canvas2", &CaptureImage::canvas2)
        .field("SC_CupImageRect", &CaptureImage::SC_CupImageRect)
        .field("StickersHolderMask", &CaptureImage::StickersHolderMask)
        .field("SC_StickersHolderMask", &CaptureImage::SC_StickersHolderMask)
        .field("StickersHolder", &CaptureImage::StickersHolder)
        .handler("ScreenshotCup", &CaptureImage::ScreenshotCup)
        .handler("ScreenshotSlush", &CaptureImage::ScreenshotSlush);
    DescribeGallery(info);
}

}  // namespace fv
