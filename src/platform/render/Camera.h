#pragma once
#include <memory>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace fv {

class RenderTexture;

// An orthographic view of the layers in its culling mask. Without a target it
// draws to the window; a camera that is not enabled draws only on request.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1};
    unsigned cullingMask = 0xffffffffu;
    int depth = 0;
    std::shared_ptr<RenderTexture> targetTexture;
    int pixelWidth() const;
    int pixelHeight() const;
    static void Describe(ComponentInfo<Camera>& info);
};

}  // namespace fv
