#pragma once
#include <memory>

#include "platform/ui/GraphicBase.h"

namespace fv {

struct Sprite;
class Texture2D;

// Shows a whole texture, also one made or changed at run time.
class RawImage : public Graphic {
public:
    const Sprite* texture = nullptr;
    std::shared_ptr<Texture2D> runtimeTexture;
    static void Describe(ComponentInfo<RawImage>& info);
};

}  // namespace fv
