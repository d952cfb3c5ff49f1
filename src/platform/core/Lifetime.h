#pragma once
#include <cstdint>

namespace fv::lifetime {

// Every object and component is given a generation when it is made, never
// given again; it stands for that address while the thing lives there, so a
// new thing made later at the same address has another one.
uint64_t born(const void* address);
void died(const void* address);
// The generation of what lives at the address now; 0 for nothing.
uint64_t generationAt(const void* address);

}  // namespace fv::lifetime
