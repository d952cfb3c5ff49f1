#include <cmath>

#include "SelectFlavorFixture.h"
#include "platform/core/Time.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Texture.h"
#include "shell/LevelTransition.h"
#include "state/PrefKeys.h"

namespace fv {

using CupFilling = FlavourScene;

// Counts the "CupFull" messages that reach the main camera object.
class CupFullCounter : public Component {
public:
    int count = 0;
    int64_t frameOfFirst = -1;
    int fillAtFirst = -1;
    void CupFull() {
        if (count++ == 0) {
            frameOfFirst = Time::frameCount();
            fillAtFirst = World::get().mainCamera()->getComponent<FillCup>()->fillQuantity;
        }
    }
    static void Describe(ComponentInfo<CupFullCounter>& info) {
        info.handler("CupFull", &CupFullCounter::CupFull);
    }
};

TEST(CupLayout, TheArtSizesGiveTheLayerCountOrAClearError) {
    struct Case {
        int W, H, Wm, Hm;
        int step, layers;
        bool ok;
    };
    const Case cases[] = {
        {256, 512, 256, 64, 2, 224, true},    // the shipped pictures
        {512, 1024, 512, 100, 4, 231, true},  // top of the last band at 231*4+100 = 1024
        {256, 512, 256, 65, 2, 224, false},   // one row too tall: the last band ends at 513
        {256, 255, 256, 16, 0, 0, false},     // fewer rows than layers
        {128, 512, 256, 64, 0, 0, false},     // the mask wider than the shading
        {256, 512, 256, 512, 2, 0, false},    // no layer fits at all
    };
    for (const Case& c : cases) {
        FillCup::Layout l = FillCup::LayoutFor(c.W, c.H, c.Wm, c.Hm);
        EXPECT_EQ(l.error.empty(), c.ok)
            << c.W << "x" << c.H << " " << c.Wm << "x" << c.Hm << ": " << l.error;
        if (c.ok) {
            EXPECT_EQ(l.fillStep, c.step);
            EXPECT_EQ(l.maxFillQuantity, c.layers);
        }
    }
}

TEST_F(CupFilling, PicturesThatDoNotFitAreALoadErrorNamingThem) {
    // "progress_frame" is wide enough but 70 rows tall: far fewer than one row per layer.
    std::string text = R"({"objects": [{"name": "Main Camera", "components": [
        {"type": "FillCup", "SlushiFillBW": "progress_frame", "AddSlushiAlpha": "slush_band_mask"}]}]})";
    std::string err;
    auto roots = SceneLoader::buildFromText("scenes/Bad.json", text, err);
    EXPECT_TRUE(roots.empty());
    EXPECT_NE(err.find("progress_frame"), std::string::npos) << err;
    EXPECT_NE(err.find("rows"), std::string::npos) << err;
}

TEST_F(CupFilling, TheSceneDerivesTheLayersFromItsPictures) {
    Enter({});
    EXPECT_TRUE(cup()->ready());
    EXPECT_EQ(cup()->fillStep, 2);
    EXPECT_EQ(cup()->maxFillQuantity, 224);
    EXPECT_EQ(cup()->texture->width, 256);
    EXPECT_EQ(cup()->texture->getPixel(100, 300), (Color{1, 1, 1, 0})) << "an empty cup is transparent white";
}

TEST_F(CupFilling, TwentyFiveLayersASecondAtMostOneAFrame) {
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    cup()->StartFillingCup(0);
    driver.runFor(2.0);
    EXPECT_NEAR(cup()->fillQuantity, 50, 1);
    cup()->StopFillingCup();
    int before = cup()->fillQuantity;
    driver.runFor(1.0);
    EXPECT_EQ(cup()->fillQuantity, before) << "nothing runs while the handle is up";
    driver.setFrameTime(0.1);  // a slow device: ten frames a second
    cup()->StartFillingCup(0);
    driver.step(20);
    EXPECT_EQ(cup()->fillQuantity, before + 20)
        << "one layer per frame when frames are slower than 25 a second";
}

TEST_F(CupFilling, EachLayerIsTheShadingPlusTheTintWhereTheBandCoversAndReplacesWhatWasThere) {
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::string err;
    auto shading = ReadSpritePixels(*cup()->SlushiFillBW, err);
    ASSERT_TRUE(shading) << err;
    cup()->StartFillingCup(0);
    driver.runUntil([&] { return cup()->fillQuantity == 10; }, 5);
    Color tint = cup()->FlavorColors[0];
    const Texture2D& t = *cup()->texture;
    int base = 10 * cup()->fillStep;  // the newest band's first row: its mask is solid
    for (int x : {0, 77, 128, 255}) {
        Color s = shading->getPixel(x, base), p = t.getPixel(x, base);
        EXPECT_NEAR(p.r, std::min(1.0f, s.r + tint.r), 1.0f / 255);
        EXPECT_NEAR(p.g, std::min(1.0f, s.g + tint.g), 1.0f / 255);
        EXPECT_NEAR(p.b, std::min(1.0f, s.b + tint.b), 1.0f / 255);
        EXPECT_EQ(p.a, 1.0f);
    }
    EXPECT_LT(t.getPixel(128, base + cup()->bandHeight() - 1).a, 0.1f) << "the band's top fades out";
    EXPECT_EQ(t.getPixel(128, base + cup()->bandHeight()).a, 0.0f) << "nothing above the band";
}

TEST_F(CupFilling, AFlavourChangeInTheFirstFourLayersTakesAtOnceLaterItBlendsOverABand) {
    EnterAndSettle({99, 99, 99, 0, 0, 0, 0, 0, 0, 0});
    FillCup* f = cup();
    const auto& C = f->FlavorColors;
    int Hm = f->bandHeight();
    f->StartFillingCup(0);
    driver.runUntil([&] { return f->fillQuantity == 2; }, 5);
    f->StartFillingCup(1);
    driver.runUntil([&] { return f->fillQuantity == 3; }, 5);
    EXPECT_EQ(f->tmpCol, C[1]) << "no blend at the bottom of the cup";
    driver.runUntil([&] { return f->fillQuantity == 40; }, 5);
    EXPECT_EQ(f->tmpCol, C[1]);
    f->StartFillingCup(2);  // at layer 40
    driver.runUntil([&] { return f->fillQuantity == 41; }, 5);
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f;
    };
    auto blend = [&](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    };
    EXPECT_TRUE(near(f->tmpCol, blend(C[1], C[2], 1.0f / Hm)));
    driver.runUntil([&] { return f->fillQuantity == 40 + Hm / 2; }, 10);
    EXPECT_TRUE(near(f->tmpCol, blend(C[1], C[2], 0.5f)));
    // Half-way through that blend, back to the first flavour: from the colour the surface shows.
    Color surface = f->tmpCol;
    f->StartFillingCup(0);
    driver.runUntil([&] { return f->fillQuantity == 40 + Hm / 2 + 1; }, 5);
    EXPECT_TRUE(near(f->tmpCol, blend(surface, C[0], 1.0f / Hm)));
    driver.runUntil([&] { return f->fillQuantity == 40 + Hm / 2 + Hm; }, 10);
    EXPECT_TRUE(near(f->tmpCol, C[0]));
    // Stopping and going on with the same flavour shows no stripe.
    f->StopFillingCup();
    f->StartFillingCup(0);
    driver.runUntil([&] { return f->fillQuantity == 40 + Hm / 2 + Hm + 5; }, 5);
    EXPECT_TRUE(near(f->tmpCol, C[0]));
}

// The fourth layer is where blending starts: a change made with three layers in the
// cup still takes at once, one made with four blends from the colour the surface shows.
TEST_F(CupFilling, TheBlendStartsWithTheFourthLayer) {
    for (int changeAt : {3, 4}) {
        EnterAndSettle({99, 99, 0, 0, 0, 0, 0, 0, 0, 0});
        FillCup* f = cup();
        const auto& C = f->FlavorColors;
        f->StartFillingCup(0);
        driver.runUntil([&] { return f->fillQuantity == changeAt; }, 5);
        Color surface = f->tmpCol;
        f->StartFillingCup(1);
        driver.runUntil([&] { return f->fillQuantity == changeAt + 2; }, 5);
        f->StopFillingCup();
        float t = changeAt < 4 ? 1.0f : 2.0f / static_cast<float>(f->bandHeight());
        Color want{surface.r + (C[1].r - surface.r) * t, surface.g + (C[1].g - surface.g) * t,
                   surface.b + (C[1].b - surface.b) * t, 1};
        EXPECT_NEAR(f->tmpCol.r, want.r, 1e-5f) << "changed at layer " << changeAt;
        EXPECT_NEAR(f->tmpCol.g, want.g, 1e-5f) << "changed at layer " << changeAt;
        EXPECT_NEAR(f->tmpCol.b, want.b, 1e-5f) << "changed at layer " << changeAt;
    }
}

// The dark line on the slush's surface rides on the top of what is poured,
// so the level reads even against a cup pattern of the slush's own colour.
TEST_F(CupFilling, TheSurfaceRimRidesOnTheTopOfThePouredSlush) {
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    FillCup* f = cup();
    ASSERT_NE(f->SurfaceRim, nullptr);
    EXPECT_FALSE(f->SurfaceRim->gameObject().activeInHierarchy()) << "no rim on an empty cup";
    const Texture2D& t = *f->texture;
    float height = f->SlushyImage->transform().size().y;
    for (int layers : {1, 60, 150}) {
        SCOPED_TRACE(layers);
        PourLayers(1, layers);
        ASSERT_EQ(f->fillQuantity, layers);
        ASSERT_TRUE(f->SurfaceRim->gameObject().activeInHierarchy());
        // The rim's height in the cup, as a row of the slush picture.
        float y = f->SurfaceRim->transform().anchoredPosition().y;
        int row = static_cast<int>(y / height * static_cast<float>(t.height));
        auto alpha = [&](int r) { return t.getPixel(t.width / 2, std::clamp(r, 0, t.height - 1)).a; };
        EXPECT_GT(alpha(row - 16), 0.95f) << "slush just below the rim";
        EXPECT_LT(alpha(row + 16), 0.05f) << "nothing poured just above it";
        EXPECT_NEAR(alpha(row), 0.5f, 0.3f) << "on the soft edge itself";
    }
}

TEST_F(CupFilling, AFullCupSaysCupFullExactlyOnceOnTheFrameOfItsLastLayer) {
    RegisterForTests<CupFullCounter>("CupFullCounter");
    EnterAndSettle({99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    auto counter = World::get().mainCamera()->addComponent<CupFullCounter>();
    driver.press(handlePoint(1));
    int64_t lastLayerFrame = -1;
    for (int frame = 0; frame < 12 * 60; ++frame) {  // far longer than the 224 layers need
        driver.step();
        if (lastLayerFrame < 0 && cup()->fillQuantity == 224) lastLayerFrame = Time::frameCount();
    }
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->frameOfFirst, lastLayerFrame) << "on the frame the last layer is painted";
    EXPECT_EQ(counter->fillAtFirst, 224);
    EXPECT_EQ(cup()->fillQuantity, 224);
    EXPECT_EQ(GameData::SlushImage, cup()->texture);
    EXPECT_EQ(GameData::SlushFillQuantity, 224);
    EXPECT_FALSE(row()->bEnableMove);
    EXPECT_FALSE(row()->bHandleDown);
    EXPECT_EQ(handleAnim(1)->currentState(), "HandleUp");
    EXPECT_EQ(GameData::FlavorsContainersList[0], 99 - 32);
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "67;0;0;0;0;0;0;0;0;0;")
        << "written as the cup is full";
    driver.release(handlePoint(1));
    driver.step();
    cup()->StartFillingCup(0);  // even a late start message pours nothing more
    driver.press(handlePoint(1));
    driver.runFor(1.0);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(cup()->fillQuantity, 224);
}

}  // namespace fv
