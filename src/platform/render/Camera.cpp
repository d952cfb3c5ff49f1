/*
 * Gives a camera's size in pixels, from its target texture if it has one and from the window
 * otherwise, and describes the fields that scene data can set. Layers to draw are listed by name
 * and folded into a bit mask.
 */
#include "platform/render/Camera.h"

#include <nlohmann/json.hpp>

#include "platform/data/ComponentInfo.h"
#include "platform/data/Layers.h"
#include "platform/host/Screen.h"
#include "platform/render/Texture.h"

namespace fv {

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height : Screen::height();
}

void Camera::Describe(ComponentInfo<Camera>& info) {
    info.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .custom("cullingMask", [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            std::vector<std::string> names;
            Decode(j, names, ctx);
            unsigned m = 0;
            for (auto& n : names) {
                int layer = Layers::index(n);
                if (layer < 0) ctx.fail("too many layers");
                // Layers 0 and 3 give 1 | 8 = 9; an empty list gives 0.
                m |= 1u << layer;
            }
            static_cast<Camera&>(c).cullingMask = m;
        });
}

}  // namespace fv
