/*
 * Ties scene-data names to the members they fill. The three graphics first call describeGraphic
 * for the fields they share; Mask derives from Component directly and lists just its own.
 */
#include "platform/data/ComponentInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace fv {

void Image::Describe(ComponentInfo<Image>& info) {
    describeGraphic(info);
    info.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("sliceBorder", &Image::sliceBorder)
        .choice("imageType", &Image::type,
                {{"simple", Type::Simple}, {"sliced", Type::Sliced}, {"filled", Type::Filled}});
}

void RawImage::Describe(ComponentInfo<RawImage>& info) {
    describeGraphic(info);
    // runtimeTexture gets no scene-data name here, so it is set from code.
    info.field("texture", &RawImage::texture);
}

void Text::Describe(ComponentInfo<Text>& info) {
    describeGraphic(info);
    info.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
}

void Mask::Describe(ComponentInfo<Mask>& info) {
    info.field("shape", &Mask::shape).field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace fv
