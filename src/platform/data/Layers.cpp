/*
 * Maps layer names to numbers from 0 to 31 and back through one shared table, which grows when
 * index meets a new name.
 */
#include "platform/data/Layers.h"

#include <vector>

namespace fv {

static const std::vector<std::string> kBuiltIn{"Default", "TransparentFX", "IgnoreRaycast", "Water", "",
                                               "UI"};

static std::vector<std::string>& table() {
    static std::vector<std::string> t = kBuiltIn;
    return t;
}

void Layers::reset() {
    table() = kBuiltIn;
}

int Layers::index(const std::string& name) {
    auto& t = table();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<int>(i);
    // Mask needs one bit per index, and 31 is the last that fits in 32 bits.
    if (t.size() >= 32) return -1;
    t.push_back(name);
    return static_cast<int>(t.size() - 1);
}

const std::string& Layers::name(int index) {
    static const std::string none;
    auto& t = table();
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : none;
}

unsigned Layers::Mask(std::initializer_list<const char*> names) {
    unsigned m = 0;
    // "Default" and "Water", at 0 and 3, give 1 | 8 = 9; a name without room adds no bit.
    for (auto n : names)
        if (int i = index(n); i >= 0) m |= 1u << i;
    return m;
}

}  // namespace fv
