// The finger painting of the cup decoration scene: setting up the painting
// surface, colours, and keeping or discarding a painting.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/paint/PaintSurface.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "scenes/decoration/CupDecorationScene.h"
#include "scenes/decoration/Decoration.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"

namespace fv {

namespace {
const char* kColorButton = "AnimationHolder/Body/ContentHolder/ButtonColor";
}  // namespace

// The brush shape comes from brushTexture_, which Awake fills, so this belongs after it. Without a
// paint engine nothing happens.
void CupDecorationScene::SetBrush(Color color, bool additive) {
    if (!paintEngine) return;
    paintEngine->setBitmapBrush(brushTexture_, BrushType::Default, additive, false, color, true, true,
                                nullptr);
}

// The buttons are numbered from 1, so 3 looks up ButtonColor3 inside the pop-up and puts the
// highlight at its position. A number without a button leaves the highlight where it was.
void CupDecorationScene::MoveColorHighlightTo(int buttonNo) {
    if (!ColorButtonBG || !PopUpFingerPainting) return;
    if (GameObject* b = PopUpFingerPainting->find(kColorButton + std::to_string(buttonNo)))
        ColorButtonBG->transform().setPosition(b->transform().position());
}

// Started by Awake to set the engine up, and again by each opening of the painting pop-up. The run
// that sets up takes four waits of 0.1 s; a run that finds the engine ready takes two.
Routine CupDecorationScene::WShowAMP() {
    co_await Wait(0.1);
    if (!bAMPInitialised) {
        if (paintEngine) {
            paintEngine->gameObject().setActive(true);
            paintEngine->setDrawingTexture(paintSurface);
        }
        co_await Wait(0.1);
        if (paintEngine) {
            paintEngine->undoEnabled = false;
            paintEngine->multitouchEnabled = false;
            paintEngine->initializeEverything();
            paintEngine->setDrawingTexture(paintSurface);
        }
        // Colour 0 belongs to button 1, hence the highlight on 1. With no colours listed the brush
        // is opaque black.
        SetBrush(paintingColors.empty() ? Color{0, 0, 0, 1} : paintingColors[0], true);
        MoveColorHighlightTo(1);
        co_await Wait(0.1);
        if (paintEngine) {
            paintEngine->useLockArea = false;
            paintEngine->useAdditiveColors = false;
            paintEngine->maskTex = maskTexture_;
            paintEngine->setDrawingMask(maskTexture_);
            paintEngine->setMaskTextureMode();
        }
        bAMPInitialised = true;
        // The 512 by 512 surface made in Awake puts this point at 256, 256, its middle.
        if (paintEngine && paintSurface)
            paintEngine->createAreaLockMask(paintSurface->width / 2, paintSurface->height / 2);
        co_await Wait(0.1);
    } else {
        co_await Wait(0.1);
    }
    // The run started by Awake only sets the flag and leaves drawing off, as its pop-up is not
    // open yet. The pop-up's run finds the flag set and turns drawing on. Drawing left on while
    // the pop-up is closed makes Update discard the painting.
    if (bFirstInitAmp) {
        if (paintEngine) paintEngine->drawEnabled = true;
    } else {
        bFirstInitAmp = true;
    }
}

// Only the size of the given texture is used; the bytes overwritten are the engine's own pixel
// buffer. An engine whose buffer is still empty is left alone.
void CupDecorationScene::ClearImage(const std::shared_ptr<Texture2D>& texture) {
    if (!paintEngine || paintEngine->pixels.empty() || !texture) return;
    // The smaller count wins, so the loop stays inside the buffer: 512 by 512 gives 262144 pixels,
    // which take 1048576 bytes at four each.
    size_t n =
        std::min(static_cast<size_t>(texture->width) * texture->height, paintEngine->pixels.size() / 4);
    uint8_t* p = paintEngine->pixels.data();
    for (size_t i = 0; i < n; ++i, p += 4) {
        // Byte 1, not 255: the painting starts from a see-through near-black.
        p[0] = 1;
        p[1] = 1;
        p[2] = 1;
        p[3] = 0;
    }
    paintEngine->textureNeedsUpdate = true;
    paintEngine->updateTexture();
}

void CupDecorationScene::ShowPainting(const std::shared_ptr<Texture2D>& texture) {
    if (paintedTex) paintedTex->runtimeTexture = texture;
    if (SC_paintedTex) SC_paintedTex->runtimeTexture = texture;
}

void CupDecorationScene::ButtonShowPopUpFingerPaintingClicked() {
    stopTutorial();
    // Each opening starts from an empty painting. One accepted earlier goes too, because the cup
    // shows the engine's texture itself and not a copy.
    ClearImage(paintSurface);
    // While the child paints, a finger on a sticker must not carry it off.
    Decoration::bEnableDrag = false;
    if (menuManager) menuManager->ShowPopUpMenu(PopUpFingerPainting);
    StartCoroutine(WShowAMP(), "WShowAMP");
    clickSound();
}

void CupDecorationScene::ButtonChangeColorClicked(int colorNo) {
    clickSound();
    if (colorNo < 0 || colorNo >= static_cast<int>(paintingColors.size())) {
        Log::write("CupDecoration: no painting colour " + std::to_string(colorNo));
        return;
    }
    SetBrush(paintingColors[static_cast<size_t>(colorNo)], false);
    // Colours count from 0 and buttons from 1: colorNo 2 takes the third colour and highlights
    // ButtonColor3.
    MoveColorHighlightTo(colorNo + 1);
}

void CupDecorationScene::ButtonAcceptFingerPaintingClicked() {
    Decoration::bEnableDrag = true;
    if (CupMask) CupMask->shape = MaskSprite(1);
    if (CupMask2) CupMask2->shape = MaskSprite(1);
    // Drawing goes off before the pop-up closes; otherwise Update would take the closed pop-up for
    // the back key and discard the painting just accepted.
    if (paintEngine) paintEngine->drawEnabled = false;
    if (paintedTex && paintEngine) paintedTex->runtimeTexture = paintEngine->tex;
    if (menuManager) menuManager->ClosePopUpMenu(PopUpFingerPainting);
    if (SC_CupMask) SC_CupMask->shape = MaskSprite(1);
    if (SC_CupMask2) SC_CupMask2->shape = MaskSprite(1);
    if (SC_paintedTex && paintEngine) SC_paintedTex->runtimeTexture = paintEngine->tex;
    clickSound();
}

void CupDecorationScene::ButtonClosePopUpFingerPaintingClicked() {
    if (paintEngine) paintEngine->drawEnabled = false;
    if (menuManager) menuManager->ClosePopUpMenu(PopUpFingerPainting);
    clickSound();
    DiscardPainting();
}

// Reached from the close button and from Update. Turning drawEnabled off also ends the condition
// Update tests, so one closing does not discard again in every later frame.
void CupDecorationScene::DiscardPainting() {
    Decoration::bEnableDrag = true;
    if (paintEngine) paintEngine->drawEnabled = false;
    if (CupMask) CupMask->shape = MaskSprite(0);
    if (CupMask2) CupMask2->shape = MaskSprite(0);
    if (!paintEngine || paintEngine->pixels.empty()) return;
    ClearImage(paintSurface);
    ShowPainting(paintEngine->tex);
    if (SC_CupMask) SC_CupMask->shape = MaskSprite(0);
    if (SC_CupMask2) SC_CupMask2->shape = MaskSprite(0);
}

void CupDecorationScene::Update() {
    // The back key closes the palette without its close button; it then
    // discards the painting the same way, so the cup and its copy agree.
    if (paintEngine && paintEngine->drawEnabled && PopUpFingerPainting && !PopUpFingerPainting->activeSelf())
        DiscardPainting();
}

}  // namespace fv
