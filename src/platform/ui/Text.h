/*
 * Holds the string and style of a tinted text element, which Describe opens to scene data and draw
 * puts out.
 */
#pragma once
#include <string>

#include "platform/core/Drawable.h"
#include "platform/ui/Graphic.h"

namespace fv {

class Text : public Graphic, public Drawable {
public:
    std::string text;
    int fontSize = 48;
    std::string alignment = "center";  // left, center, right
    bool bold = false;
    void draw(const DrawContext& to) const override;
    static void Describe(ComponentInfo<Text>& info);
};

}  // namespace fv
