/*
 * Measures a canvas's horizontal scale by mapping two points one unit apart; the subtraction
 * cancels its position.
 */
#include "autoplay/pages/Geometry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace fv {

float WorldPerUiUnit(const GameObject& o) {
    // Without a Canvas above, the walk ends at the root.
    const GameObject* canvas = &o;
    while (canvas->parent() && !canvas->getComponent<Canvas>()) canvas = canvas->parent();
    Affine m = canvas->transform().localToWorld();
    return m.apply({1, 0}).x - m.apply({0, 0}).x;
}

}  // namespace fv
