/*
 * Turns an outline into convex counter-clockwise polygons. The outline is welded, given up when
 * fewer than three corners or almost no area remain, and turned counter-clockwise, which the later
 * turn tests rely on. If it is convex and small enough it comes back whole; otherwise it is cut
 * into triangles, one ear at a time.
 */
#include "platform/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace fv {

namespace {

constexpr float kMinArea = 1e-6f;

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

}  // namespace

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& outline, float weld, size_t maxCorners) {
    std::vector<std::vector<Vec2>> out;
    std::vector<Vec2> p;
    // Measured from the last corner kept, not the last one read: with weld 0.1, corners at x = 0,
    // 0.06 and 0.12 leave 0 and 0.12.
    for (Vec2 v : outline)
        if (p.empty() || (v - p.back()).length() > weld) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).length() <= weld) p.pop_back();
    if (p.size() < 3) return out;
    float area = signedArea(p);
    if (std::fabs(area) < kMinArea) return out;
    if (area < 0) std::reverse(p.begin(), p.end());
    bool convex = true;
    for (size_t i = 0; i < p.size() && convex; ++i)
        convex = cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) >= -1e-7f;
    if (convex && p.size() <= maxCorners) {
        out.push_back(p);
        return out;
    }
    // Ear clipping.
    std::vector<Vec2> ring = p;
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool cut = false;
        for (size_t i = 0; i < m && !cut; ++i) {
            Vec2 a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            float turn = cross(a, b, c);
            if (std::fabs(turn) < 1e-9f) {  // a straight corner goes without a piece
                ring.erase(ring.begin() + static_cast<long>(i));
                cut = true;
                break;
            }
            if (turn < 0) continue;
            // Corner b is an ear only when no other corner lies in or on the triangle a, b, c;
            // cutting it otherwise would cover ground outside the polygon.
            bool empty = true;
            for (size_t k = 0; k < m && empty; ++k) {
                if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
                Vec2 q = ring[k];
                empty = !(cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0);
            }
            if (!empty) continue;
            if (std::fabs(turn) * 0.5f >= kMinArea) out.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            cut = true;
        }
        // Each cut shortens the ring by one corner, so a pass without a cut would repeat forever.
        if (!cut) break;  // not a simple polygon; keep what was found
    }
    // A crossing outline can leave a ring turned inside out; it covers nothing.
    if (ring.size() == 3 && signedArea(ring) >= kMinArea) out.push_back(ring);
    return out;
}

}  // namespace fv
