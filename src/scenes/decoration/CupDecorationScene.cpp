/*
 * Runs the cup decoration scene apart from the painting itself. Awake prepares the brush, mask and
 * blank surface and starts the paint engine's set-up, while StartScene reveals the scene and only
 * then lets input through. The button handlers open and close the pop-ups and apply what was
 * picked; a pattern, mask or painting is written to the visible cup and to its SC_ copy, so the
 * two have to be changed together. Next takes the picture and moves on, and the home buttons hand
 * over to HomeConfirmation.
 */
#include "scenes/decoration/CupDecorationScene.h"

#include "pictures/CaptureImage.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Ads.h"
#include "platform/paint/PaintSurface.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "scenes/decoration/Decoration.h"
#include "scenes/decoration/DecorationTransform.h"
#include "scenes/decoration/Stickers.h"
#include "shell/EscapeButtonManager.h"
#include "shell/HomeConfirmation.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"

namespace fv {

namespace {
// The brush and the painting mask are read on the CPU, so they come from the
// rasterised art file rather than the drawing cache.
std::shared_ptr<Texture2D> readable(const Sprite* s) {
    if (!s) return nullptr;
    // A sprite that already holds a texture is used as it is; only one without goes to its file.
    if (s->texture) return s->texture;
    std::shared_ptr<Texture2D> t;
    std::string err;
    if (!LoadPngFile(s->file, t, err)) Log::write("CupDecoration: cannot read \"" + s->name + "\": " + err);
    return t;
}
}  // namespace

// The index is held to the last sprite, so a list with a single look gives that one for look 1 as
// well. The painting code uses look 0 for an unpainted cup and look 1 for an accepted painting. An
// empty list gives null.
const Sprite* CupDecorationScene::MaskSprite(int look) const {
    if (CupMaskSprites.empty()) return nullptr;
    return CupMaskSprites[std::min(static_cast<size_t>(look), CupMaskSprites.size() - 1)];
}

void CupDecorationScene::Awake() {
    Decoration::bEnableDrag = true;  // a scene left while painting must not freeze the next one's stickers
    // Both textures are kept in members because WShowAMP and SetBrush hand them to the engine
    // later, after this method has returned.
    brushTexture_ = readable(inkBrush);
    maskTexture_ = readable(maskTexture);
    paintSurface = std::make_shared<Texture2D>(512, 512);
    paintSurface->fill({1, 1, 1, 0});  // see-through white
    paintSurface->apply();
    // The cup and its copy show this blank surface until accepting, discarding or replaying puts
    // the engine's own texture in its place.
    ShowPainting(paintSurface);
    // Setting the engine up now, with the pop-up still closed, leaves only a short wait when the
    // child first opens the painting.
    StartCoroutine(WShowAMP(), "WShowAMP");
}

void CupDecorationScene::Start() {
    StartCoroutine(StartScene(), "StartScene");
}

// Input stays blocked for 0.2 + 1.0 + 1.0 = 2.2 s, the last second of it after showScene. The
// tutorial and the back key's function come after that, so neither acts on a scene still being
// revealed.
Routine CupDecorationScene::StartScene() {
    blockAll(true);
    // A Stickers component set in the scene data wins; otherwise the one on this object is taken.
    if (!stickers) stickers = gameObject().getComponent<Stickers>();
    co_await Wait(0.2);
    co_await Wait(1.0);
    showScene();
    co_await Wait(1.0);
    blockAll(false);
    showTutorial(0);
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
}

void CupDecorationScene::ButtonShowPopUpPatternClicked() {
    stopTutorial();
    if (menuManager) menuManager->ShowPopUpMenu(PopUpPatterns);
    clickSound();
}

void CupDecorationScene::ButtonClosePopUpPatternClicked() {
    if (menuManager) menuManager->ClosePopUpMenu(PopUpPatterns);
    clickSound();
}

// patternNo counts from 0: with 12 patterns, 0 to 11 are valid. Any other number is logged and
// changes nothing, and the pop-up stays open.
void CupDecorationScene::ButtonSelectPatternClicked(int patternNo) {
    if (patternNo < 0 || patternNo >= static_cast<int>(PatternSprites.size())) {
        Log::write("CupDecoration: no pattern " + std::to_string(patternNo));
        return;
    }
    const Sprite* pattern = PatternSprites[static_cast<size_t>(patternNo)];
    if (CupPattern) {
        // White brings the alpha back to 1; after a replay the pattern is see-through, and a new
        // sprite alone would not be seen.
        CupPattern->color = Color::white();
        CupPattern->sprite = pattern;
    }
    if (menuManager) menuManager->ClosePopUpMenu(PopUpPatterns);
    if (SC_CupPattern) {
        SC_CupPattern->color = Color::white();
        SC_CupPattern->sprite = pattern;
    }
    clickSound();
}

void CupDecorationScene::ButtonShowPopUpStickerClicked() {
    stopTutorial();
    if (menuManager) menuManager->ShowPopUpMenu(PopUpStickers);
    clickSound();
}

void CupDecorationScene::ButtonClosePopUpStickerClicked() {
    if (menuManager) menuManager->ClosePopUpMenu(PopUpStickers);
    clickSound();
}

void CupDecorationScene::ButtonSelectStickerClicked(int stickerNo) {
    // The pop-up is closed before the sticker is made, and the number goes straight on to
    // Stickers, which makes it.
    if (menuManager) menuManager->ClosePopUpMenu(PopUpStickers);
    if (stickers) stickers->CreateSticker(stickerNo);
    clickSound();
}

void CupDecorationScene::ButtonReplayClicked() {
    if (CupMask) CupMask->shape = MaskSprite(0);
    if (CupMask2) CupMask2->shape = MaskSprite(0);
    // Only the alpha drops to 0 and the sprite stays in place, so ButtonSelectPatternClicked has
    // to set the colour as well as the sprite.
    if (CupPattern) CupPattern->color = {1, 1, 1, 0};
    if (!paintEngine || paintEngine->pixels.empty()) return;
    // The engine's pixels are wiped first, then its texture is shown on cup and copy, which may
    // still hold the blank surface from Awake.
    ClearImage(paintSurface);
    ShowPainting(paintEngine->tex);
    if (stickers) stickers->DeleteAllStickers();
    if (SC_CupMask) SC_CupMask->shape = MaskSprite(0);
    if (SC_CupMask2) SC_CupMask2->shape = MaskSprite(0);
    if (SC_CupPattern) SC_CupPattern->color = {1, 1, 1, 0};
    clickSound();
    Ads::request("interstitial");
}

// The order matters: input is blocked before anything else can change the cup, and the sticker
// frame stops moving decorations before the capture. The scene change comes last, on a delay.
void CupDecorationScene::ButtonNextClicked() {
    HomeConfirmation::SceneLeaving(*this, PopupAreYouSure, false);
    clickSound();
    blockAll(true);
    if (GameObject* t = World::get().find("Canvas/DecorationTransform"))
        if (auto tool = t->getComponent<DecorationTransform>()) tool->bMoveDecoratins = false;
    // The picture is optional: without a capture object the scene still moves on.
    if (CaptureImage::Instance)
        CaptureImage::Instance->ScreenshotCup();
    else
        Log::write("CupDecoration: no capture in the scene, the cup keeps no picture");
    StartCoroutine(LoadNextScene(), "LoadNextScene");
    Ads::request("interstitial");
}

// Input is not unblocked here, so nothing can be pressed during this second.
Routine CupDecorationScene::LoadNextScene() {
    co_await Wait(1.0);
    loadNext("SelectFlavor");
}

// The home button and the back key both end here, the latter through the name given in StartScene.
void CupDecorationScene::ButtonHomeClicked() {
    HomeConfirmation::Clicked(*this, PopupAreYouSure, false);
}

void CupDecorationScene::ButtonHomeYesClicked() {
    HomeConfirmation::Yes(*this, false);
}

void CupDecorationScene::ButtonHomeNoClicked() {
    HomeConfirmation::No(*this, PopupAreYouSure, false);
}

// The strings are the names by which fields and handlers are found, so they must not drift from
// what refers to them. ButtonHomeClicked is also passed as text in StartScene; rename both
// together. Members made at run time, such as paintSurface and the two set-up flags, are left out.
void CupDecorationScene::Describe(ComponentInfo<CupDecorationScene>& info) {
    info.field("menuManager", &CupDecorationScene::menuManager)
        .field("PopUpFingerPainting", &CupDecorationScene::PopUpFingerPainting)
        .field("PopUpStickers", &CupDecorationScene::PopUpStickers)
        .field("PopUpPatterns", &CupDecorationScene::PopUpPatterns)
        .field("PatternSprites", &CupDecorationScene::PatternSprites)
        .field("paintingColors", &CupDecorationScene::paintingColors)
        .field("CupMaskSprites", &CupDecorationScene::CupMaskSprites)
        .field("CupMask", &CupDecorationScene::CupMask)
        .field("CupMask2", &CupDecorationScene::CupMask2)
        .field("CupPattern", &CupDecorationScene::CupPattern)
        .field("paintedTex", &CupDecorationScene::paintedTex)
        .field("paintEngine", &CupDecorationScene::paintEngine)
        .field("inkBrush", &CupDecorationScene::inkBrush)
        .field("maskTexture", &CupDecorationScene::maskTexture)
        .field("stickers", &CupDecorationScene::stickers)
        .field("SC_CupMask", &CupDecorationScene::SC_CupMask)
        .field("SC_CupMask2", &CupDecorationScene::SC_CupMask2)
        .field("SC_CupPattern", &CupDecorationScene::SC_CupPattern)
        .field("SC_paintedTex", &CupDecorationScene::SC_paintedTex)
        .field("ColorButtonBG", &CupDecorationScene::ColorButtonBG)
        .field("PopupAreYouSure", &CupDecorationScene::PopupAreYouSure)
        .handler("ButtonShowPopUpPatternClicked", &CupDecorationScene::ButtonShowPopUpPatternClicked)
        .handler("ButtonClosePopUpPatternClicked", &CupDecorationScene::ButtonClosePopUpPatternClicked)
        .handler("ButtonSelectPatternClicked", &CupDecorationScene::ButtonSelectPatternClicked)
        .handler("ButtonShowPopUpStickerClicked", &CupDecorationScene::ButtonShowPopUpStickerClicked)
        .handler("ButtonClosePopUpStickerClicked", &CupDecorationScene::ButtonClosePopUpStickerClicked)
        .handler("ButtonSelectStickerClicked", &CupDecorationScene::ButtonSelectStickerClicked)
        .handler("ButtonShowPopUpFingerPaintingClicked",
                 &CupDecorationScene::ButtonShowPopUpFingerPaintingClicked)
        .handler("ButtonChangeColorClicked", &CupDecorationScene::ButtonChangeColorClicked)
        .handler("ButtonAcceptFingerPaintingClicked", &CupDecorationScene::ButtonAcceptFingerPaintingClicked)
        .handler("ButtonClosePopUpFingerPaintingClicked",
                 &CupDecorationScene::ButtonClosePopUpFingerPaintingClicked)
        .handler("ButtonReplayClicked", &CupDecorationScene::ButtonReplayClicked)
        .handler("ButtonNextClicked", &CupDecorationScene::ButtonNextClicked)
        .handler("ButtonHomeClicked", &CupDecorationScene::ButtonHomeClicked)
        .handler("ButtonHomeYesClicked", &CupDecorationScene::ButtonHomeYesClicked)
        .handler("ButtonHomeNoClicked", &CupDecorationScene::ButtonHomeNoClicked);
}

}  // namespace fv
