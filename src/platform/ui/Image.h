#pragma once
#include "platform/core/Drawable.h"
#include "platform/ui/Graphic.h"

namespace fv {

struct Sprite;

class Image : public Graphic, public Drawable {
public:
    enum class Type { Simple, Sliced, Filled };
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // horizontal fill from the left, for Filled
    bool preserveAspect = false;
    float sliceBorder = 0;  // UI units kept unscaled at each edge, for Sliced
    void draw(const DrawContext& to) const override;
    static void Describe(ComponentInfo<Image>& info);
};

}  // namespace fv
