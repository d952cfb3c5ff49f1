/*
 * Builds the paths of the numbered pop-up buttons and reads which sticker the frame holds. Numbers
 * are appended unchecked: Sticker(12) ends in "ButtonSticker12".
 */
#include "autoplay/pages/CupDecorationPage.h"

#include "platform/core/World.h"
#include "scenes/decoration/DecorationTransform.h"

namespace fv::CupDecorationPage {

std::string Pattern(int number) {
    return "Canvas/PopUps/PopUpPatterns/AnimationHolder/Body/ContentHolder/ButtonPattern" +
           std::to_string(number);
}

std::string Sticker(int number) {
    return "Canvas/PopUps/PopUpStickers/AnimationHolder/Body/ContentHolder/ButtonSticker" +
           std::to_string(number);
}

std::string Colour(int number) {
    return "Canvas/PopUps/PopUpFingerPainting/AnimationHolder/Body/ContentHolder/ButtonColor" +
           std::to_string(number);
}

DecorationTransform* Frame() {
    GameObject* o = World::get().find(kFrame);
    return o ? o->getComponent<DecorationTransform>() : nullptr;
}

// Null either when the frame cannot be found or when it holds no sticker, so a caller cannot tell
// the two apart.
GameObject* SelectedSticker() {
    DecorationTransform* t = Frame();
    return t ? t->ActiveDecoration : nullptr;
}

}  // namespace fv::CupDecorationPage
