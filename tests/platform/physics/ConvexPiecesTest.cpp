/*
 * Checks that convexPieces cuts an outline into convex, counter-clockwise pieces within a corner
 * limit. The tests feed it written-out outlines or a generated regular polygon and inspect what
 * comes back. Two of them pass the pieces to a shared checker that also compares the summed piece
 * areas with the outline's known area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ConvexPieces.h"

namespace fv {
namespace {

constexpr float kWeld = 0.005f;
constexpr size_t kMaxCorners = 8;

// Shoelace sum, so the sign tells the winding: the clockwise unit square in the first test sums to
// -2 and gives -1.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Every piece is convex, counter-clockwise and small enough; together they
// cover the outline's area.
void expectCover(const std::vector<std::vector<Vec2>>& pieces, float wantArea) {
    float sum = 0;
    for (auto& piece : pieces) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), kMaxCorners);
        for (size_t i = 0; i < piece.size(); ++i) {
            Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
            // Cross product of the turn at b: negative means a right turn. The small slack lets
            // straight corners pass despite rounding.
            EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), -1e-6f) << "piece is not convex";
        }
        EXPECT_GT(area(piece), 0) << "piece is not counter-clockwise";
        sum += area(piece);
    }
    EXPECT_NEAR(sum, wantArea, 1e-4f);
}

std::vector<Vec2> regular(int corners, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(corners);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

TEST(ConvexPieces, AConvexOutlineIsOnePieceWoundCounterClockwiseWhicheverWayItCame) {
    std::vector<Vec2> square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise
    auto pieces = convexPieces(square, kWeld, kMaxCorners);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 4u);
    expectCover(pieces, 1);
}

TEST(ConvexPieces, ConcaveAndManyCorneredOutlinesAreCoveredByConvexPiecesOfAtMostTheCornerLimit) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        float area;
    };
    // The U is a 3 by 2 block less a 1 by 1 notch, so 5. The regular polygon is convex, but its
    // twelve corners exceed the limit of eight, so it must be cut too.
    std::vector<Case> cases{
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"U shape", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 5},
        {"twelve corners", regular(12, 1), std::fabs(area(regular(12, 1)))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = convexPieces(c.outline, kWeld, kMaxCorners);
        EXPECT_GT(pieces.size(), 1u);
        expectCover(pieces, c.area);
    }
}

TEST(ConvexPieces, CloseCornersAreWeldedAndStraightOrFlatOutlinesGiveNoPieces) {
    // The second corner is 0.001 from the first, and the last is 0.0005 from it across the closing
    // edge; both are under the weld distance, which leaves four corners.
    std::vector<Vec2> doubled{{0, 0}, {0.001f, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.0005f}};
    auto pieces = convexPieces(doubled, kWeld, kMaxCorners);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 4u);

    EXPECT_TRUE(convexPieces({{0, 0}, {1, 0}}, kWeld, kMaxCorners).empty());
    EXPECT_TRUE(convexPieces({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, kWeld, kMaxCorners).empty());
    // These three corners are at most 0.002 apart, so welding leaves no outline.
    EXPECT_TRUE(convexPieces({{0, 0}, {0.001f, 0.001f}, {0.002f, 0}}, kWeld, kMaxCorners).empty());
}

TEST(ConvexPieces, ASelfCrossingOutlineEndsWithConvexPiecesInsteadOfLoopingForever) {
    // The edge from (2, 0) to (0, 2) crosses the first edge at (1, 1). No total area is checked,
    // and an empty result passes as well.
    std::vector<Vec2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 3}, {-2, 1}};
    auto pieces = convexPieces(bowtie, kWeld, kMaxCorners);
    for (auto& piece : pieces) {
        EXPECT_LE(piece.size(), kMaxCorners);
        EXPECT_GT(area(piece), 0);
    }
}

}  // namespace
}  // namespace fv
