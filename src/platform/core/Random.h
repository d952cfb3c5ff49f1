#pragma once
#include <random>

#include "platform/core/Math.h"

namespace fv {

// The game's one random source, seeded from --seed so runs repeat.
class Random {
public:
    static void seed(unsigned s) { engine().seed(s); }
    static int range(int a, int b) {  // [a, b)
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b - 1)(engine());
    }
    static float range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(engine()); }
    static Vec2 insideUnitCircle() {
        for (;;) {
            Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
            if (p.x * p.x + p.y * p.y <= 1) return p;
        }
    }
    static std::mt19937& engine() {
        static std::mt19937 e(1);
        return e;
    }
};

}  // namespace fv
