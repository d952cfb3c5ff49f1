#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace fv {

// Splits a simple polygon (convex or not, either winding) into convex pieces
// of at most maxCorners corners each, wound counter-clockwise. Corners closer
// than weld to the one before are merged, straight corners dropped, and pieces
// with no area left out. A polygon that crosses itself yields what could be cut
// from it before the crossing stopped the cutting.
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& outline, float weld, size_t maxCorners);

}  // namespace fv
