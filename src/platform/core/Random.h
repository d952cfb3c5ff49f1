#pragma once
#include <random>

#include "platform/core/Math.h"

namespace fv {

// The game's one random source, seeded from --seed so runs repeat.
class Random {
public:
    static void Seed(unsigned s) { engine().seed(s); }
    static int Range(int a, int b) {  // [a, b)
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b - 1)(engine());
    }
    static float Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(engine()); }
    static Vec2 InsideUnitCircle() {
        for (;;) {
            Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (p.x * p.x + p.y * p.y <= 1) return p;
        }
    }
    static std::mt19937& engine() {
        static std::mt19937 e(1);
        return e;
    }
};

}  // namespace fv
