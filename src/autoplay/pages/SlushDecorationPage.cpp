#include "autoplay/pages/SlushDecorationPage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace fv::SlushDecorationPage {

std::string ToppingButton(int number) {
    return std::string(kStrip) + "/Content/Button" + (number < 10 ? "0" : "") + std::to_string(number);
}

std::string Straw(int number) {
    return "Canvas/Straws/Straw" + std::to_string(number);
}

float WorldPerUnit(const GameObject& o) {
    const GameObject* canvas = &o;
    while (canvas->parent() && !canvas->getComponent<Canvas>()) canvas = canvas->parent();
    Affine m = canvas->transform().localToWorld();
    return m.apply({1, 0}).x - m.apply({0, 0}).x;
}

}  // namespace fv::SlushDecorationPage
