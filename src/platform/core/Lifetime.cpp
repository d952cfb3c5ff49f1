#include "platform/core/Lifetime.h"

#include <unordered_map>

namespace fv::lifetime {

namespace {
// Never destroyed: objects of long-lived singletons may go after every
// other static at exit, and still say that they died.
std::unordered_map<const void*, uint64_t>& living() {
    static auto* map = new std::unordered_map<const void*, uint64_t>;
    return *map;
}
uint64_t lastGeneration = 0;
}  // namespace

uint64_t born(const void* address) {
    return living()[address] = ++lastGeneration;
}

void died(const void* address) {
    living().erase(address);
}

uint64_t generationAt(const void* address) {
    auto it = living().find(address);
    return it == living().end() ? 0 : it->second;
}

}  // namespace fv::lifetime
