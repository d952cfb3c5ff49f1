#pragma once
#include <memory>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace fv {

class Image;
class Mask;
class MenuManager;
class PaintSurface;
class RawImage;
class Stickers;
class Texture2D;
struct Sprite;

// The first scene of a drink: the child decorates an empty cup with a
// pattern, stickers and finger painting, each from its own pop-up. Every
// change to the visible cup is made to its capture copy (the SC_ fields) too;
// Next turns the copy into the finished-cup picture and moves on.
class CupDecorationScene : public Component {
public:
    MenuManager* menuManager = nullptr;
    GameObject* PopUpFingerPainting = nullptr;
    GameObject* PopUpStickers = nullptr;
    GameObject* PopUpPatterns = nullptr;
    std::vector<const Sprite*> PatternSprites;
    std::vector<Color> paintingColors;
    std::vector<const Sprite*> CupMaskSprites;
    Mask* CupMask = nullptr;
    Mask* CupMask2 = nullptr;
    Image* CupPattern = nullptr;
    RawImage* paintedTex = nullptr;
    PaintSurface* paintEngine = nullptr;
    const Sprite* inkBrush = nullptr;
    std::shared_ptr<Texture2D> paintSurface;
    const Sprite* maskTexture = nullptr;
    bool bAMPInitialised = false;
    Stickers* stickers = nullptr;
    Mask* SC_CupMask = nullptr;
    Mask* SC_CupMask2 = nullptr;
    Image* SC_CupPattern = nullptr;
    RawImage* SC_paintedTex = nullptr;
    bool bFirstInitAmp = false;
    GameObject* ColorButtonBG = nullptr;
    GameObject* PopupAreYouSure = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ButtonShowPopUpPatternClicked();
    void ButtonClosePopUpPatternClicked();
    void ButtonSelectPatternClicked(int patternNo);
    void ButtonShowPopUpStickerClicked();
    void ButtonClosePopUpStickerClicked();
    void ButtonSelectStickerClicked(int stickerNo);
    void ButtonShowPopUpFingerPaintingClicked();
    void ButtonChangeColorClicked(int colorNo);
    void ButtonAcceptFingerPaintingClicked();
    void ButtonClosePopUpFingerPaintingClicked();
    void ButtonReplayClicked();
    void ButtonNextClicked();
    void ButtonHomeClicked();
    void ButtonHomeYesClicked();
    void ButtonHomeNoClicked();

    // Makes every pixel of the painting transparent, on the cup as well.
    void ClearImage(const std::shared_ptr<Texture2D>& texture);

    static void Describe(ComponentInfo<CupDecorationScene>& info);

private:
    Routine StartScene();
    Routine WShowAMP();
    Routine LoadNextScene();
    void SetBrush(Color color, bool additive);
    void MoveColorHighlightTo(int buttonNo);
    void ShowPainting(const std::shared_ptr<Texture2D>& texture);
    void DiscardPainting();
    const Sprite* MaskSprite(int look) const;
    std::shared_ptr<Texture2D> brushTexture_, maskTexture_;
};

}  // namespace fv
