#pragma once
#include <string>

namespace fv {

// Named object layers (at most 32); cameras and physics queries filter by them.
class Layers {
public:
    static int index(const std::string& name);  // -1 when the name cannot be added
    static const std::string& name(int index);
    static unsigned Mask(std::initializer_list<const char*> names);
    // Back to the built-in names only (tests).
    static void reset();
};

}  // namespace fv
