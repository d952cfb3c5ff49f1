/*
 * Paints on a PaintSurface through simulated presses and drags and checks its pixels, its texture
 * uploads and the limits set by masks, lock areas and buttons. Build makes the canvas from scene
 * text, and initializeEverything must follow before there are pixels to paint on; BuildPainting
 * does both and chooses a red brush. Positions given in texels are turned into screen points for
 * the driver, and results are read from surface->pixels, whose rows run from the bottom. The last
 * test calls paintStamp directly and compares it with ReferenceStamp, a slow model of the same
 * rules.
 */
#include "EngineTest.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/SceneLoader.h"
#include "platform/paint/PaintSurface.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"

namespace fv {

namespace {

constexpr Color kRed{1, 0, 0, 1};

std::shared_ptr<Texture2D> solid(int w, int h, Color c) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->fill(c);
    return t;
}

// A w x h picture whose texels left of `split` have alpha `left` and the
// others alpha `right`.
std::shared_ptr<Texture2D> halves(int w, int h, int split, float left, float right) {
    // The whole picture gets the right-hand alpha first; the block of split x h texels then
    // overwrites the columns on the left.
    auto t = solid(w, h, {1, 1, 1, right});
    t->setPixels(0, 0, split, h, std::vector<Color>(static_cast<size_t>(split) * h, Color{1, 1, 1, left}));
    return t;
}

}  // namespace

// A 400 x 400 surface in the middle of the screen, with a button lying over
// its upper right corner.
class PaintTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartAt("Empty");  // an empty scene with a camera
    }

    // The fields are pasted in after the component's type and a comma, so the string must hold at
    // least one field and must not end in a comma.
    void Build(const std::string& surfaceFields = R"("resolution": [100, 100])") {
        std::string err;
        auto roots =
            SceneLoader::buildFromText("t.json",
                                       R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
          "children": [
            {"name": "Surface", "rect": {"size": [400, 400]},
             "components": [{"type": "RawImage"}, {"type": "PaintSurface", )" +
                                           surfaceFields + R"(}]},
            {"name": "Button", "rect": {"size": [100, 100], "position": [150, 150]},
             "components": [{"type": "Image"}, {"type": "Button"}]}]}]})",
                                       err);
        ASSERT_EQ(err, "");
        // The World takes ownership of the root here, and find can reach it by path from then on.
        World::get().addRoot(std::move(roots[0]));
        surfaceObject = find("Canvas/Surface");
        surface = surfaceObject->getComponent<PaintSurface>();
        driver.step();
    }

    void BuildPainting() {
        Build();
        surface->initializeEverything();
        // The arguments after the brush type mean: not additive, may paint on black, the colour, a
        // flag left off, shape taken from the brush's alpha, no pattern.
        surface->setBitmapBrush(solid(8, 8, Color::white()), BrushType::Default, false, true, kRed, false,
                                true, nullptr);
    }

    // Screen position of a point given in surface texels (rows from the bottom).
    Vec2 screenOfTexel(float x, float y) const {
        // Texels are scaled to the object's local rectangle, then taken to world and screen. With
        // 100 texels over 400 units, x = 50.5 lies 202 units from the left edge.
        const Transform& t = surfaceObject->transform();
        Rect r = t.localRect();
        Vec2 local{r.x + x / static_cast<float>(surface->width()) * r.w,
                   r.y + y / static_cast<float>(surface->height()) * r.h};
        Vec2 w = t.localToWorld().apply(local);
        return EventSystem::worldToScreen({w.x, w.y, 0});
    }

    // Drags along texel row `row` from texel column x0 to x1 in `frames` moves.
    void dragRow(float x0, float x1, float row, int frames) {
        // The halves aim at texel centres, away from the borders where rounding could pick a
        // neighbour. The duration is a whole number of frame times, so the drag takes that many
        // moves.
        driver.drag(screenOfTexel(x0 + 0.5f, row + 0.5f), screenOfTexel(x1 + 0.5f, row + 0.5f),
                    frames * driver.frameTime());
    }

    const uint8_t* texel(int x, int y) const {
        // Four bytes a texel, red first, row 0 at the bottom: on a surface 100 wide, texel (3, 2)
        // starts at byte (2 * 100 + 3) * 4 = 812.
        return &surface->pixels[(static_cast<size_t>(y) * surface->width() + x) * 4];
    }
    // Alpha alone decides, which works as long as the surface starts out transparent, with no
    // picture laid under the paint.
    bool painted(int x, int y) const { return texel(x, y)[3] != 0; }
    bool isRed(int x, int y) const {
        const uint8_t* p = texel(x, y);
        return p[0] == 255 && p[1] == 0 && p[2] == 0 && p[3] == 255;
    }
    int paintedCount() const {
        int n = 0;
        for (int y = 0; y < surface->height(); ++y)
            for (int x = 0; x < surface->width(); ++x) n += painted(x, y);
        return n;
    }

    GameObject* surfaceObject = nullptr;
    PaintSurface* surface = nullptr;
};

TEST_F(PaintTest, InitializeEverythingSizesThePixelsOnlyOnAnActiveObject) {
    struct Case {
        std::string fields;
        int w, h;
    };
    // The first case leaves the resolution out, so it pins the default of 512 x 512.
    for (const Case& c :
         {Case{R"("drawEnabled": true)", 512, 512}, Case{R"("resolution": [64, 32])", 64, 32}}) {
        SCOPED_TRACE(c.fields);
        Build(c.fields);
        EXPECT_TRUE(surface->pixels.empty());
        surfaceObject->setActive(false);
        surface->initializeEverything();
        EXPECT_TRUE(surface->pixels.empty()) << "not set up while inactive";
        surfaceObject->setActive(true);
        surface->initializeEverything();
        // Four bytes a texel: 64 x 32 gives 8192.
        EXPECT_EQ(surface->pixels.size(), static_cast<size_t>(c.w) * c.h * 4);
        ASSERT_TRUE(surface->tex);
        EXPECT_EQ(surface->tex->width, c.w);
        EXPECT_EQ(surface->tex->height, c.h);
        // The image beside the surface must show the very same texture object, or later uploads
        // would not be seen on screen.
        EXPECT_EQ(surfaceObject->getComponent<RawImage>()->runtimeTexture, surface->tex);
        // The next round builds another object called Canvas, so the old one must be gone before
        // find looks for that path again.
        World::get().Destroy(find("Canvas"));
        driver.step();
    }
}

TEST_F(PaintTest, ADragPaintsAlongItsLineWithoutGapsAtAnySpeedAndUploadsOncePerFrame) {
    // At 40 frames the pointer moves 2 texels a frame, less than the brush is wide, so the stamps
    // overlap by themselves. The single jump stays free of gaps only if stamps are laid between
    // its two ends.
    for (int frames : {40, 1}) {  // a slow drag, and one jump of 80 texels
        SCOPED_TRACE(frames);
        BuildPainting();
        uint64_t v0 = surface->tex->version;
        dragRow(10, 90, 50, frames);
        for (int x = 10; x <= 90; ++x) EXPECT_TRUE(isRed(x, 50)) << "gap at x " << x;
        // The brush is 8 texels wide: nothing further than that from the line.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (std::abs(y - 50) > 5 || x < 5 || x > 95) {
                    ASSERT_FALSE(painted(x, y)) << x << "," << y;
                }
        // The version rises by one with each upload: 41 for the slow drag and 2 for the jump,
        // however many stamps a move needed. The release adds none.
        EXPECT_EQ(surface->tex->version - v0, static_cast<uint64_t>(frames + 1))
            << "press frame + one per move";
        EXPECT_TRUE(surface->tex->getPixel(50, 50) == kRed) << "the texture shows the paint";
        World::get().Destroy(find("Canvas"));
        driver.step();
    }
}

TEST_F(PaintTest, AStampIsShapedByTheBrushAlphaAndLaidOverThePictureInStraightAlpha) {
    struct Case {
        bool usesBrushAlpha;
        Color picture;
        std::vector<uint8_t> before, expected;
    };
    const Color blue{0, 0, 1, 1};
    // An alpha of 0.5 is held as 128 of 255. Over opaque blue, red gets 128 and blue keeps the
    // other 127. Over a clear picture the red stays at 255 and the half coverage shows in the
    // alpha alone, because colours are stored without being multiplied by it.
    const Case cases[] = {
        {true, Color::Clear(), {0, 0, 0, 0}, {255, 0, 0, 128}},  // half-covered red keeps its full colour
        {true, blue, {0, 0, 255, 255}, {128, 0, 127, 255}},      // half red over blue
        {false, blue, {0, 0, 255, 255}, {255, 0, 0, 255}},       // the whole brush rectangle, opaque
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        Build();
        // The picture is set before the surface is initialized, which has to bring its 10 x 10
        // texels to 100 x 100. A single colour reads the same at any scale.
        surface->setDrawingTexture(solid(10, 10, c.picture));
        surface->initializeEverything();
        surface->setBitmapBrush(solid(8, 8, {1, 1, 1, 0.5f}), BrushType::Default, false, true, kRed, false,
                                c.usesBrushAlpha, nullptr);
        driver.tapAt(screenOfTexel(50.5f, 50.5f));
        EXPECT_EQ(std::vector<uint8_t>(texel(50, 50), texel(50, 50) + 4), c.expected);
        EXPECT_EQ(std::vector<uint8_t>(texel(20, 20), texel(20, 20) + 4), c.before)
            << "the picture elsewhere";
        World::get().Destroy(find("Canvas"));
        driver.step();
    }
}

TEST_F(PaintTest, AMaskStopsPaintWhereItIsTransparent) {
    BuildPainting();
    // The left half lets paint through and the right half does not. The brush is 8 texels wide and
    // reaches over the border at column 50, so the check from there on also covers stamps centred
    // on the left.
    surface->setDrawingMask(halves(100, 100, 50, 1, 0));
    surface->setMaskTextureMode();
    dragRow(10, 90, 50, 10);
    for (int x = 10; x < 50; ++x) EXPECT_TRUE(isRed(x, 50)) << x;
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) ASSERT_FALSE(painted(x, y)) << x << "," << y;
}

TEST_F(PaintTest, ALockAreaKeepsAStrokeInTheRegionItStartedIn) {
    struct Case {
        int from, to;
        bool explicitArea;  // built by CreateAreaLockMask before the stroke, else at the press
    };
    // One stroke goes left to right and the other right to left, so both regions take a turn as
    // the one that is locked.
    for (const Case& c : {Case{20, 90, true}, Case{80, 10, false}}) {
        SCOPED_TRACE(c.from);
        BuildPainting();
        surface->useLockArea = true;
        // Neither half is transparent, unlike in the mask test: the region must come from the
        // difference in alpha and from where the stroke begins.
        surface->setDrawingMask(halves(100, 100, 50, 1, 0.3f));  // two regions of clearly different alpha
        if (c.explicitArea) surface->createAreaLockMask(c.from, 50);
        dragRow(static_cast<float>(c.from), static_cast<float>(c.to), 50, 10);
        bool startLeft = c.from < 50;
        // The stroke from 20 to 90 must be red in columns 20 to 49 and leave 50 to 90 alone; the
        // one from 80 to 10 must be red from 80 down to 50.
        for (int x = std::min(c.from, c.to); x <= std::max(c.from, c.to); ++x)
            EXPECT_EQ(isRed(x, 50), (x < 50) == startLeft) << x;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if ((x < 50) != startLeft) {
                    ASSERT_FALSE(painted(x, y)) << x << "," << y;
                }
        World::get().Destroy(find("Canvas"));
        driver.step();
    }
}

TEST_F(PaintTest, NothingIsPaintedWhileDrawingIsOff) {
    BuildPainting();
    surface->drawEnabled = false;
    // The unchanged version shows that no empty upload is made while drawing is off.
    uint64_t v0 = surface->tex->version;
    dragRow(10, 90, 50, 10);
    driver.tapAt(screenOfTexel(30, 30));
    EXPECT_EQ(paintedCount(), 0);
    EXPECT_EQ(surface->tex->version, v0);
    surface->drawEnabled = true;  // the same drag paints once drawing is on again
    dragRow(10, 90, 50, 10);
    EXPECT_GT(paintedCount(), 0);
}

TEST_F(PaintTest, APressOnAButtonAboveTheSurfacePaintsNothing) {
    BuildPainting();
    int clicks = 0;
    find("Canvas/Button")->getComponent<Button>()->listeners.push_back([&] { ++clicks; });
    // The button's centre is 150 units right of and above the surface's middle, which is texel
    // (200 + 150) / 400 * 100 = 87.5 both ways.
    Vec2 button = Driver::screenOf(*find("Canvas/Button"));
    Vec2 below = surface->texelAt(button);
    // Without this the test could pass for the wrong reason, with the button lying beside the
    // surface.
    ASSERT_TRUE(below.x > 0 && below.x < 100 && below.y > 0 && below.y < 100)
        << "the button lies over the surface";
    driver.tapAt(button);
    EXPECT_EQ(clicks, 1);
    // This drag leaves the button and crosses bare surface, and still nothing is painted: the
    // object under the press keeps the whole drag.
    driver.drag(button, screenOfTexel(20, 20), 10 * driver.frameTime());
    EXPECT_EQ(paintedCount(), 0);
}

TEST_F(PaintTest, UpdateTextureCopiesThePixelsAndAppliesOnlyWhenAsked) {
    Build(R"("resolution": [8, 4])");
    surface->initializeEverything();
    uint64_t v0 = surface->tex->version;
    // The bytes are written straight into the pixels, so no stamp sets the update flag on the way.
    uint8_t* p = &surface->pixels[3 * 4];  // texel (3, 0): the bottom row
    p[0] = 255, p[1] = 0, p[2] = 51, p[3] = 102;
    surface->updateTexture();
    EXPECT_EQ(surface->tex->version, v0) << "not flagged";
    EXPECT_EQ(surface->tex->getPixel(3, 0).a, 0.0f);
    // Code that writes pixels by hand has to set this flag. The next updateTexture copies them,
    // raises the version by one and clears the flag again.
    surface->textureNeedsUpdate = true;
    surface->updateTexture();
    EXPECT_EQ(surface->tex->version, v0 + 1);
    EXPECT_FALSE(surface->textureNeedsUpdate);
    // The texture stores rows top first: the bottom row is its last.
    const uint8_t* t = &surface->tex->rgba[(3 * 8 + 3) * 4];
    EXPECT_EQ(std::vector<uint8_t>(t, t + 4), (std::vector<uint8_t>{255, 0, 51, 102}));
    // getPixel counts rows from the bottom, so (3, 3) is the top row. A copy that forgot to turn
    // the rows over would leave the paint there.
    EXPECT_EQ(surface->tex->getPixel(3, 3).a, 0.0f);
}

}  // namespace fv

namespace fv {

namespace {

// A stamp worked out texel by texel in plain floating point: what a stamp must
// paint, whatever shortcuts the surface takes.
struct ReferenceStamp {
    const std::vector<uint8_t>* brush;  // alpha 0..255, rows from the bottom; null: the round default
    int bw, bh;
    bool additive, canDrawOnBlack, brushAlpha;
    Color color;
    const Texture2D* pattern;
    const Texture2D* mask;

    static uint8_t to8(float v) {
        // Clamping comes first, so that an additive sum above 1 ends at 255 instead of wrapping
        // round. Rounding is to the nearest step: 0.5 gives 127.5 and so 128.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }

    // Paints in place, so each call works on the result of the one before, just as overlapping
    // stamps do on the surface.
    void paint(std::vector<uint8_t>& px, int w, int h, Vec2 c) const {
        // The lower left texel of the brush when it is centred on the point. A brush 11 wide at x
        // = 20.3 starts at 14.8, rounded to 15, and covers columns 15 to 25.
        int ox = static_cast<int>(std::lround(c.x - static_cast<float>(bw) / 2));
        int oy = static_cast<int>(std::lround(c.y - static_cast<float>(bh) / 2));
        for (int j = 0; j < bh; ++j)
            for (int i = 0; i < bw; ++i) {
                int x = ox + i, y = oy + j;
                // A stamp near an edge is cut there: the round brush at (1, 2) starts at (-7, -6),
                // and just the part inside is painted.
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                float shape;
                if (!brush) {
                    float dx = static_cast<float>(i) + 0.5f - static_cast<float>(bw) / 2;
                    float dy = static_cast<float>(j) + 0.5f - static_cast<float>(bh) / 2;
                    // A texel belongs to the disc when its centre is within half the width. For 16
                    // that is a squared distance of 64, so the corner texel, 7.5 off both ways,
                    // falls outside with 112.5.
                    shape = dx * dx + dy * dy <= static_cast<float>(bw * bw) / 4 ? 1.0f : 0.0f;
                } else {
                    shape = brushAlpha ? (*brush)[static_cast<size_t>(j) * bw + i] / 255.0f : 1.0f;
                }
                float a = shape * color.a;
                // Leaves the pixel as it is, which also keeps its black test and blending from
                // running for nothing.
                if (a <= 0) continue;
                if (mask) {
                    // The mask is stretched over the surface by its nearest texel: with 20 columns
                    // over 64, x = 63 reads column 63 * 20 / 64 = 19.
                    int sx = std::min(mask->width - 1, x * mask->width / w);
                    int sy = std::min(mask->height - 1, y * mask->height / h);
                    // Texture rows are stored top first, hence the flipped row. An alpha of 127 or
                    // less stops the paint and 128 lets it through.
                    if (mask->rgba[(static_cast<size_t>(mask->height - 1 - sy) * mask->width + sx) * 4 + 3] <=
                        127)
                        continue;
                }
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                // Protects dark outlines when painting on black is off: a pixel counts as black if
                // it is more than half opaque and no colour channel is above 26.
                if (!canDrawOnBlack && p[3] > 127 && p[0] <= 26 && p[1] <= 26 && p[2] <= 26) continue;
                float src[3] = {color.r, color.g, color.b};
                if (pattern) {
                    // The pattern repeats from the surface's corner and not from the stamp's, so
                    // neighbouring stamps continue it without a seam. With a pattern 7 wide, x =
                    // 15 reads column 1.
                    Color q = pattern->getPixel(x % pattern->width, y % pattern->height);
                    src[0] *= q.r;
                    src[1] *= q.g;
                    src[2] *= q.b;
                }
                if (additive) {
                    // Colour is added in proportion to the alpha: 200 plus 0.9 at alpha 0.6 would
                    // be about 338 and stops at 255. The pixel's alpha takes the larger of the two
                    // values and is not summed.
                    for (int ch = 0; ch < 3; ++ch) p[ch] = to8(p[ch] / 255.0f + src[ch] * a);
                    p[3] = std::max(p[3], to8(a));
                    continue;
                }
                // The usual source-over blend for straight alpha, where the mixed colour is
                // divided by the new alpha. Alpha 0.6 over 0.5 gives 0.6 + 0.5 * 0.4 = 0.8; red
                // 0.9 over none then gives 0.54 / 0.8 = 0.675, stored as 172.
                float da = p[3] / 255.0f, outA = a + da * (1 - a);
                for (int ch = 0; ch < 3; ++ch)
                    p[ch] = to8(outA > 0 ? (src[ch] * a + p[ch] / 255.0f * da * (1 - a)) / outA : 0);
                p[3] = to8(outA);
            }
    }
};

}  // namespace

// Every way of stamping, over a picture of random colours and alphas, paints
// what the plain reference does to within 1 of 255 in every channel.
TEST_F(PaintTest, AStampPaintsWhatThePlainFormulaDoesToWithinOneStepInEveryMode) {
    Build(R"("resolution": [64, 48])");
    surface->initializeEverything();
    // The seed is fixed, so a failing run can be repeated with the same bytes.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after a short
        // period.
        return static_cast<uint8_t>(seed >> 24);
    };
    auto random = [&](int w, int h) {
        auto t = std::make_shared<Texture2D>(w, h);
        for (auto& b : t->rgba) b = next();
        return t;
    };
    auto brush = random(11, 9);
    // The reference wants the brush's alpha with rows from the bottom, while the texture has them
    // top first, so row y is read from 8 - y.
    std::vector<uint8_t> brushAlpha;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x)
            brushAlpha.push_back(brush->rgba[(static_cast<size_t>(8 - y) * 11 + x) * 4 + 3]);
    auto pattern = random(7, 5);
    auto mask = random(20, 30);
    int worst = 0, cases = 0;
    for (bool additive : {false, true})
        for (bool bitmap : {false, true})
            for (bool usesAlpha : {false, true})
                for (bool patterned : {false, true})
                    for (bool masked : {false, true})
                        for (bool onBlack : {false, true})
                            for (float alpha : {1.0f, 0.6f, 0.05f}) {
                                // The round brush brings no alpha picture of its own to ignore.
                                // That leaves 3 brush settings, and with the other loops 2 * 3 * 2
                                // * 2 * 2 * 3 = 144 cases.
                                if (!bitmap && !usesAlpha) continue;  // the same round brush
                                ++cases;
                                Color color{0.9f, 0.35f, 0.1f, alpha};
                                surface->setBitmapBrush(bitmap ? brush : nullptr, BrushType::Default,
                                                        additive, onBlack, color, false, usesAlpha,
                                                        patterned ? pattern : nullptr);
                                // Passing null takes away the mask of the case before, so an
                                // unmasked case is not cut by it.
                                surface->setDrawingMask(masked ? mask : nullptr);
                                if (masked) surface->setMaskTextureMode();
                                for (auto& b : surface->pixels) b = next();
                                // Forty bytes are ten pixels, so every tenth one turns black. Its
                                // alpha stays random, so some of them count as outline and others
                                // are too transparent for it.
                                for (size_t i = 0; i < surface->pixels.size(); i += 40)  // some black outline
                                    surface->pixels[i] = surface->pixels[i + 1] = surface->pixels[i + 2] = 0;
                                // Copied before the first stamp, so the two buffers can differ
                                // through the stamping alone.
                                std::vector<uint8_t> want = surface->pixels;
                                ReferenceStamp ref{bitmap ? &brushAlpha : nullptr,
                                                   bitmap ? 11 : 16,
                                                   bitmap ? 9 : 16,
                                                   additive,
                                                   onBlack,
                                                   usesAlpha,
                                                   color,
                                                   patterned ? pattern.get() : nullptr,
                                                   masked ? mask.get() : nullptr};
                                // A point between texels, one near each of two opposite corners so
                                // that the stamp is cut, and one whose stamp overlaps the first
                                // and blends over fresh paint.
                                for (Vec2 at : {Vec2{20.3f, 17.8f}, Vec2{1, 2}, Vec2{63, 47}, Vec2{30, 24}}) {
                                    surface->paintStamp(at);
                                    ref.paint(want, 64, 48, at);
                                }
                                for (size_t i = 0; i < want.size(); ++i)
                                    worst = std::max(worst, std::abs(int(want[i]) - int(surface->pixels[i])));
                            }
    // Guards against a change to the loops that would skip the cases and let the comparison pass
    // with nothing compared.
    EXPECT_GT(cases, 50);
    EXPECT_LE(worst, 1) << "a channel differs by " << worst << " of 255";
}

}  // namespace fv
