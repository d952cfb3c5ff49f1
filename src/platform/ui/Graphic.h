#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// Something drawn on a canvas with a colour tint; may be a hit-test target.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

// The scene-data fields every graphic has; for the Describe of each kind.
template <class T>
void describeGraphic(ComponentInfo<T>& info) {
    info.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace fv
