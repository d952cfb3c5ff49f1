#pragma once
#include <memory>

#include "platform/core/Drawable.h"
#include "platform/ui/Graphic.h"

namespace fv {

struct Sprite;
class Texture2D;

// Shows a whole texture, also one made or changed at run time.
class RawImage : public Graphic, public Drawable {
public:
    const Sprite* texture = nullptr;
    std::shared_ptr<Texture2D> runtimeTexture;
    void draw(const DrawContext& to) const override;
    static void Describe(ComponentInfo<RawImage>& info);
};

}  // namespace fv
