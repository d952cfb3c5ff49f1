#pragma once
#include <string>

#include "platform/ui/GraphicBase.h"

namespace fv {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 48;
    std::string alignment = "center";  // left, center, right
    bool bold = false;
    static void Describe(ComponentInfo<Text>& info);
};

}  // namespace fv
