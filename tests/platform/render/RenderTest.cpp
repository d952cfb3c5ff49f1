#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "DrawnScreen.h"
#include "EngineTest.h"
#include "platform/core/Drawable.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/Layers.h"
#include "platform/data/SceneLoader.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DriverMemory.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"

namespace fv {

namespace {

constexpr int kW = 270, kH = 480;

// Bytes the C allocator has handed out; a software GL driver keeps its
// textures there.
size_t DriverHeapBytes() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
constexpr float kPxPerUi =
    static_cast<float>(kH) / 1400.0f;  // the canvas's reference height fills the window
constexpr float kWorldPerUi = 10.0f / 1400.0f;
const Color kBackground{0x2B / 255.0f, 0x3A / 255.0f, 0x67 / 255.0f, 1};  // the transition scene's camera

struct Rgba {
    int r, g, b, a;
};

Rgba pixel(const Texture2D& t, int x, int yFromBottom) {
    const uint8_t* p = &t.rgba[(static_cast<size_t>(t.height - 1 - yFromBottom) * t.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba bytes(Color c) {
    auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Within ±3 of 255 in every channel; other drivers round differently.
::testing::AssertionResult Near(const Texture2D& t, int x, int y, Color want) {
    Rgba got = pixel(t, x, y), w = bytes(want);
    if (std::abs(got.r - w.r) <= 3 && std::abs(got.g - w.g) <= 3 && std::abs(got.b - w.b) <= 3 &&
        std::abs(got.a - w.a) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << x << ", " << y << ") got " << got.r << "," << got.g << "," << got.b << "," << got.a
           << " want " << w.r << "," << w.g << "," << w.b << "," << w.a;
}

// The window pixel (from the bottom left) under a point of a root canvas, in UI units from its centre.
int px(float ui) {
    return kW / 2 + static_cast<int>(std::floor(ui * kPxPerUi));
}
int py(float ui) {
    return kH / 2 + static_cast<int>(std::floor(ui * kPxPerUi));
}

// A drawn element the renderer has never heard of: a plain red band at the
// bottom of its rectangle and a run-time picture (green) over the top half.
class TwoBands : public Component, public Drawable {
public:
    std::shared_ptr<Texture2D> picture = std::make_shared<Texture2D>(2, 2);
    TwoBands() {
        picture->fill({0, 1, 0, 1});
        picture->apply();
    }
    void draw(const DrawContext& to) const override {
        Rect r = to.object().transform().localRect();
        to.solid({r.x, r.y, r.w, r.h / 2}, {1, 0, 0, 1});
        to.picture(picture, {0, 0, 1, 1}, Color::white(),
                   Affine::trs({r.x, r.y + r.h / 2}, 0, {r.w, r.h / 2}));
    }
    static void Describe(ComponentInfo<TwoBands>&) {}
};

}  // namespace

// The real game booted headless with a small hidden window; each test adds a
// little canvas to the empty transition scene.
class Render : public EngineTest {
protected:
    void SetUp() override {
        DrawnScreen::UseOffscreenVideo();
        EngineTest::SetUp();
        std::string err;
        ASSERT_TRUE(screen.Open(kW, kH, err)) << err;
    }
    void TearDown() override {
        EngineTest::TearDown();
        screen.Close();
    }
    void Build(const std::string& canvasJson) {
        StartAt("Empty");
        std::string err;
        auto roots = SceneLoader::buildFromText("render.json", canvasJson, err);
        ASSERT_EQ(err, "");
        for (auto& r : roots) World::get().addRoot(std::move(r));
        driver.step();  // lays the canvas out for the window
    }
    Texture2D frame() {
        Renderer::drawFrame();
        Texture2D shot(1, 1);
        EXPECT_TRUE(Renderer::readPixels(shot));
        return shot;
    }
    DrawnScreen screen;
};

TEST_F(Render, ASolidImageShowsItsColourWithTheBackgroundAroundIt) {
    const Color box{0.8f, 0.2f, 0.4f, 1};
    ASSERT_NO_FATAL_FAILURE(
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Box", "rect": {"size": [400, 400], "position": [0, 300]},
         "components": [{"type": "Image", "color": [0.8, 0.2, 0.4, 1]}]}]}]})"));
    Texture2D shot = frame();
    ASSERT_EQ(shot.width, kW);
    ASSERT_EQ(shot.height, kH);
    struct {
        float x, y;
        Color want;
    } cases[] = {
        {0, 300, box}, {-150, 450, box}, {0, 0, kBackground}, {300, 300, kBackground}, {0, 560, kBackground}};
    for (auto& c : cases)
        EXPECT_TRUE(Near(shot, px(c.x), py(c.y), c.want)) << "UI point " << c.x << ", " << c.y;
}

TEST_F(Render, ANewKindOfDrawableDrawsThroughTheDrawableInterfaceUnderItsGroupsAlpha) {
    RegisterComponent<TwoBands>("TwoBands");
    ASSERT_NO_FATAL_FAILURE(
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Faded", "rect": {"size": [400, 400]}, "components": [{"type": "CanvasGroup", "alpha": 0.5}],
         "children": [{"name": "Bands", "rect": {"anchor": "stretch"}, "components": [{"type": "TwoBands"}]}]}]}]})"));
    Texture2D shot = frame();
    EXPECT_TRUE(Near(shot, px(0), py(-100), mix(kBackground, {1, 0, 0, 1}, 0.5f)));
    EXPECT_TRUE(Near(shot, px(0), py(100), mix(kBackground, {0, 1, 0, 1}, 0.5f)));
    EXPECT_TRUE(Near(shot, px(0), py(300), kBackground));
}

TEST_F(Render, CanvasGroupsFadeWhatIsUnderThemOverTheBackground) {
    ASSERT_NO_FATAL_FAILURE(
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Outer", "rect": {"size": [400, 400]}, "components": [{"type": "CanvasGroup"}], "children": [
          {"name": "Inner", "rect": {"anchor": "stretch"}, "components": [{"type": "CanvasGroup"}, {"type": "Image"}]}]}]}]})"));
    auto* outer = find("Canvas/Outer")->getComponent<CanvasGroup>();
    auto* inner = find("Canvas/Outer/Inner")->getComponent<CanvasGroup>();
    struct {
        float outer, inner, seen;
    } cases[] = {{0.5f, 1, 0.5f}, {0.5f, 0.5f, 0.25f}, {1, 1, 1}};
    for (auto& c : cases) {
        outer->alpha = c.outer;
        inner->alpha = c.inner;
        Texture2D shot = frame();
        EXPECT_TRUE(Near(shot, px(0), py(0), mix(kBackground, Color::white(), c.seen)))
            << c.outer << " × " << c.inner;
    }
}

// The round play button as a mask over a red square larger than the mask.
constexpr const char* kMaskedScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Round", "rect": {"size": [600, 600]}, "components": [{"type": "Mask", "shape": "btn_play"}], "children": [
      {"name": "Red", "rect": {"size": [900, 900]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]}]}]}]})";

TEST_F(Render, AShapedMaskShowsItsChildOnlyWhereThePictureIsOpaque) {
    ASSERT_NO_FATAL_FAILURE(Build(kMaskedScene));
    const Color red{1, 0, 0, 1};
    struct {
        float x, y;
        Color want;
    } cases[] = {{0, 0, red},
                 {-100, 80, red},
                 {-270, 270, kBackground},
                 {270, -270, kBackground},
                 {0, 380, kBackground}};
    Texture2D shot = frame();
    for (auto& c : cases)
        EXPECT_TRUE(Near(shot, px(c.x), py(c.y), c.want)) << "UI point " << c.x << ", " << c.y;

    // The same view drawn at half size into a clear camera target.
    World::get().find("Main Camera")->getComponent<Camera>()->backgroundColor = Color::Clear();
    RenderTexture half(kW / 2, kH / 2);
    ASSERT_TRUE(Renderer::renderCamera(*World::get().find("Main Camera")->getComponent<Camera>(), half));
    Texture2D read(1, 1);
    ASSERT_TRUE(Renderer::readTarget(half, 0, 0, half.width, half.height, read));
    for (auto& c : cases) {
        Color want = c.want == red ? red : Color::Clear();
        EXPECT_TRUE(Near(read, px(c.x) / 2, py(c.y) / 2, want)) << "captured UI point " << c.x << ", " << c.y;
    }
}

// A capture camera over a half-transparent blue square on the UI layer. The
// square spans world x 0..2.86 and y -1.43..1.43; the camera sees 4 × 4 world
// units around (1.43, 1.43), so the square fills its target's x 9..55, y 0..32.
class RenderCapture : public Render {
protected:
    void SetUp() override {
        Render::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(Build(R"({"objects": [
          {"name": "Capture", "components": [{"type": "Camera", "orthographicSize": 2, "backgroundColor": [0, 0, 0, 0]}]},
          {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Glass", "rect": {"size": [400, 400], "position": [200, 0]},
             "components": [{"type": "Image", "color": [0.2, 0.6, 1, 0.5]}]}]}]})"));
        GameObject* o = find("Capture");
        o->transform().setLocalPosition({200 * kWorldPerUi, 200 * kWorldPerUi, -10});
        cam = o->getComponent<Camera>();
    }
    const Color glass{0.2f, 0.6f, 1, 0.5f};
    Camera* cam = nullptr;
    RenderTexture target{64, 64};
};

TEST_F(RenderCapture, AClearCameraReadsBackStraightColourAndAlphaCountedFromTheBottom) {
    ASSERT_TRUE(Renderer::renderCamera(*cam, target));
    Texture2D all(1, 1);
    ASSERT_TRUE(Renderer::readTarget(target, 0, 0, 64, 64, all));
    ASSERT_EQ(all.width, 64);
    ASSERT_EQ(all.height, 64);
    struct {
        int x, y;
        Color want;
    } cases[] = {{32, 16, glass},          {12, 2, glass},          {52, 29, glass},
                 {32, 48, Color::Clear()}, {4, 16, Color::Clear()}, {60, 16, Color::Clear()}};
    for (auto& c : cases) EXPECT_TRUE(Near(all, c.x, c.y, c.want));

    // A part read: (16, 20) to (40, 36) straddles the square's top edge at y 32.
    Texture2D part(1, 1);
    ASSERT_TRUE(Renderer::readTarget(target, 16, 20, 24, 16, part));
    ASSERT_EQ(part.width, 24);
    ASSERT_EQ(part.height, 16);
    for (int x : {0, 12, 23}) {
        EXPECT_TRUE(Near(part, x, 9, glass));
        EXPECT_TRUE(Near(part, x, 14, Color::Clear()));
    }
}

TEST_F(RenderCapture, TheBackgroundKeepsItsAlphaAndCulledLayersAreLeftOut) {
    const Color veil{1, 0.5f, 0, 0.5f};
    struct {
        unsigned mask;
        Color background, inside, outside;
    } cases[] = {
        {0xffffffffu, Color::Clear(), glass, Color::Clear()},
        // Blue at half over orange at half: premultiplied (0.35, 0.425, 0.5) at 0.75.
        {Layers::Mask({"UI"}), veil, {0.35f / 0.75f, 0.425f / 0.75f, 0.5f / 0.75f, 0.75f}, veil},
        {Layers::Mask({"Default"}), Color::Clear(), Color::Clear(), Color::Clear()},
        {0, veil, veil, veil},
    };
    for (auto& c : cases) {
        cam->cullingMask = c.mask;
        cam->backgroundColor = c.background;
        ASSERT_TRUE(Renderer::renderCamera(*cam, target));
        Texture2D read(1, 1);
        ASSERT_TRUE(Renderer::readTarget(target, 0, 0, 64, 64, read));
        EXPECT_TRUE(Near(read, 32, 16, c.inside)) << "mask " << c.mask;
        EXPECT_TRUE(Near(read, 32, 48, c.outside)) << "mask " << c.mask;
    }
}

TEST_F(RenderCapture, DrawingATargetLeavesTheWindowPictureAsItWas) {
    Texture2D before = frame();
    ASSERT_TRUE(Renderer::renderCamera(*cam, target));
    Texture2D after(1, 1);
    ASSERT_TRUE(Renderer::readPixels(after));
    ASSERT_EQ(after.rgba.size(), before.rgba.size());
    EXPECT_TRUE(after.rgba == before.rgba);
    Color seen = mix(kBackground, glass, 0.5f);
    seen.a = 1;
    EXPECT_TRUE(Near(after, px(200), py(0), seen));
}

// A picture taken by a camera changes nothing on screen: the window's frame is kept.
TEST_F(RenderCapture, APictureTakenLeavesTheWindowFrameKept) {
    const Texture2D window = frame();
    RenderTexture shot(48, 48);
    ASSERT_TRUE(Renderer::renderCamera(*cam, shot));
    Renderer::releaseTarget(shot);
    EXPECT_FALSE(Renderer::drawFrame()) << "nothing on screen changed, yet the frame was drawn again";
    Texture2D after(1, 1);
    ASSERT_TRUE(Renderer::readPixels(after));
    EXPECT_TRUE(after.rgba == window.rgba);
}

// A mask that the window and a camera both draw, each at its own scale, shows
// right in both, however they take turns.
TEST_F(RenderCapture, AMaskDrawnByTheWindowAndACameraIsRightInBoth) {
    ASSERT_NO_FATAL_FAILURE(Build(R"({"objects": [
      {"name": "Capture", "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": [0, 0, 0, 0]}]},
      {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Round", "rect": {"size": [500, 500]}, "components": [{"type": "Mask", "shape": "btn_play"}],
         "children": [{"name": "Red", "rect": {"size": [500, 500]},
                       "components": [{"type": "Image", "color": [1, 0, 0, 1]}]}]}]}]})"));
    Camera* capture = find("Capture")->getComponent<Camera>();
    Renderer::drawNextFromNothing();
    const Texture2D window = frame();
    auto picture = [&] {
        RenderTexture shot(96, 96);
        EXPECT_TRUE(Renderer::renderCamera(*capture, shot));
        Texture2D read(1, 1);
        EXPECT_TRUE(Renderer::readTarget(shot, 0, 0, 96, 96, read));
        Renderer::releaseTarget(shot);
        return read;
    };
    const Texture2D shot = picture();
    EXPECT_TRUE(frame().rgba == window.rgba);
    Renderer::invalidate();
    EXPECT_TRUE(frame().rgba == window.rgba) << "the mask's picture as the window draws it";
    EXPECT_TRUE(picture().rgba == shot.rgba) << "and as the camera draws it";
    Renderer::drawNextFromNothing();
    EXPECT_TRUE(frame().rgba == window.rgba);
}

TEST_F(RenderCapture, ATargetIsMadeAgainAtItsNewSizeAndFreedOnRelease) {
    ASSERT_TRUE(Renderer::renderCamera(*cam, target));
    EXPECT_NE(target.gpu, nullptr);
    target.width = 32;
    target.height = 32;  // the same view at half the pixels
    ASSERT_TRUE(Renderer::renderCamera(*cam, target));
    Texture2D read(1, 1);
    ASSERT_TRUE(Renderer::readTarget(target, 0, 0, 32, 32, read));
    EXPECT_TRUE(Near(read, 16, 8, glass));
    EXPECT_TRUE(Near(read, 16, 24, Color::Clear()));
    ASSERT_TRUE(Renderer::readTarget(target, 24, 24, 16, 16, read));  // half of it beyond the target
    EXPECT_TRUE(Near(read, 12, 12, Color::Clear()));

    Renderer::releaseTarget(target);
    EXPECT_EQ(target.gpu, nullptr);
    EXPECT_FALSE(Renderer::readTarget(target, 0, 0, 32, 32, read));

    auto gone = std::make_unique<RenderTexture>(16, 16);
    ASSERT_TRUE(Renderer::renderCamera(*cam, *gone));
    gone.reset();  // frees its texture; closing must not touch it again
    ASSERT_TRUE(Renderer::renderCamera(*cam, target));
    Renderer::close();
    EXPECT_EQ(target.gpu, nullptr) << "closing frees the textures of live targets";
}

// SDL draws every target of one size through one framebuffer and leaves the
// last texture attached; one destroyed there stays alive in the driver, so
// masks and pictures of many sizes would each keep their memory.
TEST_F(RenderCapture, ATargetLetGoIsNoLongerHeldByItsFramebuffer) {
    ASSERT_TRUE(Renderer::renderCamera(*cam, target));
    const unsigned framebuffer = render::FramebufferOfTarget(target.gpu);
    if (framebuffer == 0) GTEST_SKIP() << "not drawn through GL framebuffers: " << Renderer::name();
    EXPECT_TRUE(render::FramebufferHasTexture(framebuffer));
    Renderer::releaseTarget(target);  // kept aside for the next picture of its size
    EXPECT_TRUE(render::FramebufferHasTexture(framebuffer));
    RenderTexture other(16, 16);
    ASSERT_TRUE(Renderer::renderCamera(*cam, other));
    Renderer::releaseTarget(other);  // the one kept aside goes
    EXPECT_FALSE(render::FramebufferHasTexture(framebuffer));

    ASSERT_TRUE(Renderer::renderCamera(*cam, target));  // the framebuffer serves its size again
    EXPECT_EQ(render::FramebufferOfTarget(target.gpu), framebuffer);
    Texture2D read(1, 1);
    ASSERT_TRUE(Renderer::readTarget(target, 0, 0, 64, 64, read));
    EXPECT_TRUE(Near(read, 32, 16, glass));
}

TEST_F(Render, AScreenshotNeverFollowsALinkPlantedInItsFolder) {
    StartAt("Empty");
    const auto outside = dataDir / "outside.txt";
    { std::ofstream(outside) << "keep me"; }
    std::filesystem::create_symlink(outside, dataDir / "01-HomeScene.png");
    std::string err;
    EXPECT_FALSE(Renderer::saveScreenshot((dataDir / "01-HomeScene.png").string(), err));
    EXPECT_NE(err.find("01-HomeScene.png"), std::string::npos) << err;
    std::ifstream in(outside);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "keep me");
}

TEST_F(Render, AScreenshotOfAPictureIsAPngAtTheWindowSize) {
    ASSERT_NO_FATAL_FAILURE(
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Back", "rect": {"size": [800, 1400]}, "components": [{"type": "Image", "sprite": "home_bg"}]},
        {"name": "Logo", "rect": {"size": [600, 300], "position": [0, 300]},
         "components": [{"type": "Image", "sprite": "logo", "preserveAspect": true}]}]}]})"));
    std::string path = (dataDir / "shot.png").string(), err;
    ASSERT_TRUE(Renderer::saveScreenshot(path, err)) << err;
    std::shared_ptr<Texture2D> png;
    ASSERT_TRUE(LoadPngFile(path, png, err)) << err;
    EXPECT_EQ(png->width, kW);
    EXPECT_EQ(png->height, kH);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < png->rgba.size(); i += 4)
        colours.insert(png->rgba[i] | png->rgba[i + 1] << 8 | png->rgba[i + 2] << 16);
    EXPECT_GE(colours.size(), 64u) << "a drawn scene, not one flat colour";
}

}  // namespace fv

namespace fv {

TEST_F(Render, TextDrawsInkInsideItsRectangleOnly) {
    ASSERT_NO_FATAL_FAILURE(
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "rect": {"size": [600, 200], "position": [0, 200]},
         "components": [{"type": "Text", "text": "Saved!", "fontSize": 120, "color": [1, 1, 1, 1]}]}]}]})"));
    Texture2D shot = frame();
    int inkInside = 0, inkOutside = 0;
    for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) {
            bool ink = pixel(shot, x, y).r > 200;
            bool inside = std::abs(x - px(0)) < 300 * kPxPerUi && std::abs(y - py(200)) < 100 * kPxPerUi;
            (inside ? inkInside : inkOutside) += ink;
        }
    EXPECT_GT(inkInside, 40) << "the letters are drawn";
    EXPECT_EQ(inkOutside, 0);
}

}  // namespace fv

namespace fv {

// A frame that is not drawn again must still be the right picture: after a
// run of kept frames, each kind of change shows in the frame the window
// presents exactly as in a frame drawn in full.
TEST_F(Render, AFrameKeptFromBeforeIsNeverStaleAfterAnyKindOfChange) {
    constexpr const char* kScene =
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Box", "rect": {"size": [200, 200], "position": [-200, 400]},
         "components": [{"type": "Image", "color": [0.8, 0.2, 0.4, 1]}]},
        {"name": "Pic", "rect": {"size": [300, 300], "position": [200, 400]},
         "components": [{"type": "Image", "sprite": "logo", "preserveAspect": true}]},
        {"name": "Round", "rect": {"size": [300, 300], "position": [-200, -100]},
         "components": [{"type": "Mask", "shape": "btn_play"}], "children": [
          {"name": "Red", "rect": {"size": [400, 400]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]},
          {"name": "Inner", "rect": {"size": [150, 150], "position": [40, 40]},
           "components": [{"type": "Mask", "shape": "logo"}], "children": [
            {"name": "Dots", "rect": {"size": [150, 150]}, "components": [{"type": "RawImage"}]}]}]},
        {"name": "Cup", "rect": {"size": [250, 250], "position": [250, 150]},
         "components": [{"type": "Mask", "shape": "btn_play", "showMaskGraphic": true}], "children": [
          {"name": "Glaze", "rect": {"size": [250, 250]}, "components": [{"type": "Image", "color": [0.2, 0.6, 1, 0.5]}]}]},
        {"name": "Label", "rect": {"size": [600, 150], "position": [0, 100]},
         "components": [{"type": "Text", "text": "Hello", "fontSize": 100, "color": [1, 1, 1, 1]}]},
        {"name": "Paint", "rect": {"size": [200, 200], "position": [200, -100]}, "components": [{"type": "RawImage"}]},
        {"name": "Group", "rect": {"size": [200, 200], "position": [0, -500]},
         "components": [{"type": "CanvasGroup"}, {"type": "Image", "color": [0.1, 0.9, 0.2, 1]}]},
        {"name": "Sparks", "rect": {"size": [10, 10], "position": [300, -500]},
         "components": [{"type": "ParticleSystem", "playOnAwake": false, "rate": 60, "speed": 50}]}]}]})";
    std::shared_ptr<Texture2D> painted, dots;
    auto image = [this](const char* path) { return find(path)->getComponent<Image>(); };
    auto camera = [] { return World::get().mainCamera(); };
    // `inPart`: the change is drawn only within the rectangle it touches.
    struct Case {
        const char* what;
        bool inPart;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a transform", true,
         [&] {
             find("Canvas/Box")->transform().setLocalPosition({-150, 350, 0});
         }},
        {"a colour", true,
         [&] {
             image("Canvas/Box")->color = {0.1f, 0.3f, 0.9f, 1};
         }},
        {"a sprite", false, [&] { image("Canvas/Pic")->sprite = Assets::get().getSprite("btn_play"); }},
        {"what a mask shows", true,
         [&] {
             image("Canvas/Round/Red")->color = {0, 0, 1, 1};
         }},
        {"a mask's place", true,
         [&] {
             find("Canvas/Round")->transform().setLocalPosition({-150, -50, 0});
         }},
        {"a mask's place by part of a pixel", true,
         [&] {
             find("Canvas/Round")->transform().setLocalPosition({-199.7f, -100.2f, 0});
         }},
        {"a mask made smaller", true,
         [&] {
             find("Canvas/Round")->transform().setSizeDelta({260, 280});
         }},
        {"a mask made larger", false,
         [&] {
             find("Canvas/Round")->transform().setSizeDelta({340, 280});
         }},
        {"a mask's shape", true,
         [&] { find("Canvas/Cup")->getComponent<Mask>()->shape = Assets::get().getSprite("logo"); }},
        {"a mask's own picture hidden", true,
         [&] { find("Canvas/Cup")->getComponent<Mask>()->showMaskGraphic = false; }},
        {"a mask turned off", false, [&] { find("Canvas/Cup")->getComponent<Mask>()->setEnabled(false); }},
        {"a mask's group alpha", true,
         [&] { find("Canvas/Cup")->addComponent<CanvasGroup>()->alpha = 0.4f; }},
        {"what a mask inside a mask shows", true,
         [&] {
             dots->setPixels(1, 1, 2, 1, {{1, 0, 1, 1}, {0, 1, 0, 1}});
             dots->apply();
         }},
        {"an object under a mask hidden", true, [&] { find("Canvas/Round/Inner")->setActive(false); }},
        {"a text", false, [&] { find("Canvas/Label")->getComponent<Text>()->text = "World"; }},
        {"a painted picture", true,
         [&] {
             painted->setPixels(0, 0, 2, 1, {{1, 1, 0, 1}, {0, 1, 1, 1}});
             painted->apply();
         }},
        {"a group's alpha", true, [&] { find("Canvas/Group")->getComponent<CanvasGroup>()->alpha = 0.3f; }},
        {"particles", true, [&] { find("Canvas/Sparks")->getComponent<ParticleSystem>()->play(); }},
        {"an object hidden", false, [&] { find("Canvas/Pic")->setActive(false); }},
        {"the camera's background", false,
         [&] {
             camera()->getComponent<Camera>()->backgroundColor = {0.9f, 0.9f, 0.1f, 1};
         }},
        {"the camera's layers", false, [&] { camera()->getComponent<Camera>()->cullingMask = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Build(kScene));  // a fresh scene each time
        painted = std::make_shared<Texture2D>(4, 4);
        painted->fill({0.2f, 0.2f, 0.2f, 1});
        painted->apply();
        find("Canvas/Paint")->getComponent<RawImage>()->runtimeTexture = painted;
        dots = std::make_shared<Texture2D>(4, 4);
        dots->fill({0.9f, 0.9f, 0.2f, 1});
        dots->apply();
        find("Canvas/Round/Inner/Dots")->getComponent<RawImage>()->runtimeTexture = dots;
        Texture2D presented(1, 1);
        auto step = [&] {
            driver.step();
            if (Renderer::drawFrame()) {
                ASSERT_TRUE(Renderer::readPixels(presented));
            }
        };
        ASSERT_NO_FATAL_FAILURE(step());
        for (int i = 0; i < 5; ++i) {
            ASSERT_NO_FATAL_FAILURE(step());
            EXPECT_FALSE(Renderer::lastFrameSent()) << "nothing changed, yet frame " << i << " was drawn";
        }
        const std::vector<uint8_t> before = presented.rgba;
        const int inPart = Renderer::framesDrawnInPart();
        c.change();
        ASSERT_NO_FATAL_FAILURE(step());
        EXPECT_EQ(Renderer::framesDrawnInPart() - inPart, c.inPart ? 1 : 0);
        Renderer::drawNextFromNothing();  // masks' kept pictures too
        Texture2D full = frame();
        EXPECT_NE(full.rgba, before) << "the change shows nowhere, so this case proves nothing";
        EXPECT_TRUE(full.rgba == presented.rgba) << "the window shows a stale picture";
    }
}

}  // namespace fv

namespace fv {

// A shaped mask costs its area when what it shows changes, not every frame:
// a frame drawn in full puts the mask's kept picture on as it is.
TEST_F(Render, AShapedMaskIsDrawnOnceUntilWhatItShowsChanges) {
    ASSERT_NO_FATAL_FAILURE(
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Round", "rect": {"size": [600, 600]}, "components": [{"type": "Mask", "shape": "btn_play"}],
         "children": [{"name": "Red", "rect": {"size": [600, 600]},
                       "components": [{"type": "Image", "color": [1, 0, 0, 1]}]}]}]}]})"));
    const double maskScreens = (600 * kPxPerUi) * (600 * kPxPerUi) / (static_cast<double>(kW) * kH);
    Renderer::drawNextFromNothing();
    const Texture2D first = frame();
    const double fromNothing = Renderer::pixelsDrawn();
    Renderer::invalidate();
    const Texture2D again = frame();
    const double kept = Renderer::pixelsDrawn();
    EXPECT_TRUE(again.rgba == first.rgba);
    // Drawing the picture fills the mask's area and cuts it to the shape.
    EXPECT_NEAR(fromNothing - kept, 2 * maskScreens, 0.2 * maskScreens);
    find("Canvas/Round/Red")->getComponent<Image>()->color = {0, 0, 1, 1};
    Renderer::invalidate();
    frame();
    EXPECT_NEAR(Renderer::pixelsDrawn(), fromNothing, 1e-9) << "what the mask shows changed: drawn again";
}

// Frames that draw many masks, each showing a large picture, and then a scene
// without them: the pictures' memory comes back. The software rasteriser keeps
// the pictures of every scene it binned until it reuses that scene, and a frame
// of many masks makes it bin many at once unless each mask is waited for.
TEST_F(Render, PicturesShownThroughManyMasksAreFreedWhenTheirSceneGoes) {
    constexpr const char* kEmpty = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})";
    const char* pictures[] = {"pattern_dots",   "pattern_hearts",   "pattern_stars",      "pattern_waves",
                              "pattern_checks", "pattern_zigzag",   "pattern_snowflakes", "pattern_stripes",
                              "curtain",        "cupdecoration_bg", "popup_board"};
    std::string masks;
    int size = 300;
    for (const char* p : pictures) {
        if (!masks.empty()) masks += ",";
        masks += R"({"name": ")" + std::string(p) + R"(", "rect": {"size": [)" + std::to_string(size) + ", " +
                 std::to_string(size) + R"(]}, "components": [{"type": "Mask", "shape": "btn_play"}],
                 "children": [{"name": "Picture", "rect": {"size": [900, 900]},
                 "components": [{"type": "Image", "sprite": ")" +
                 p + R"("}]}]})";
        size += 40;
    }
    auto drawn = [&](int frames, const std::function<void(int)>& change) {
        for (int i = 0; i < frames; ++i) {
            change(i);
            Renderer::drawFrame();
        }
    };
    ASSERT_NO_FATAL_FAILURE(Build(kEmpty));
    drawn(5, [](int) {});
    const size_t before = DriverHeapBytes();
    ASSERT_NO_FATAL_FAILURE(Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [)" + masks + "]}]}"));
    drawn(12, [&](int i) {  // every mask drawn again in every frame
        for (const char* p : pictures)
            find(std::string("Canvas/") + p + "/Picture")->getComponent<Image>()->color = {1, 1, 1,
                                                                                           0.5f + 0.04f * i};
    });
    const size_t shown = DriverHeapBytes();
    if (shown < before + (12u << 20))
        GTEST_SKIP() << "the driver keeps pictures outside the heap the allocator reports on";
    ASSERT_NO_FATAL_FAILURE(Build(kEmpty));
    drawn(5, [](int) {});
    // What stays is the driver's own: the drawing states it compiled on the way.
    EXPECT_LT(DriverHeapBytes() - before, (shown - before) / 4)
        << "of " << (shown - before) << " bytes shown";
}

// Leaving a scene lets its pictures go; what the next scene draws stays. A
// headless run draws only through cameras (pictures for saving), never a
// window frame, and lets them go the same way.
TEST_F(Render, TheArtOfASceneLeftIsReleasedAndWhatTheNextDrawsIsKept) {
    constexpr const char* kTwoPictures =
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Logo", "rect": {"size": [300, 300]}, "components": [{"type": "Image", "sprite": "logo"}]},
        {"name": "Play", "rect": {"size": [300, 300], "position": [0, 400]},
         "components": [{"type": "Image", "sprite": "btn_play"}]}]}]})";
    constexpr const char* kOnePicture =
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "rect": {"size": [300, 300]}, "components": [{"type": "Image", "sprite": "btn_play"}]}]}]})";
    for (bool windowFrames : {true, false}) {
        SCOPED_TRACE(windowFrames ? "window frames" : "camera drawings only");
        auto draw = [&] {
            if (windowFrames) {
                frame();
                return;
            }
            RenderTexture shot(kW / 4, kH / 4);
            ASSERT_TRUE(
                Renderer::renderCamera(*World::get().find("Main Camera")->getComponent<Camera>(), shot));
            Renderer::releaseTarget(shot);
        };
        ASSERT_NO_FATAL_FAILURE(Build(kOnePicture));
        draw();
        const size_t one = Renderer::artTextureBytes();
        ASSERT_GT(one, 0u);
        ASSERT_NO_FATAL_FAILURE(Build(kTwoPictures));
        draw();
        const size_t two = Renderer::artTextureBytes();
        EXPECT_GT(two, one);
        draw();
        EXPECT_EQ(Renderer::artTextureBytes(), two) << "a scene keeps its pictures while it lasts";
        ASSERT_NO_FATAL_FAILURE(Build(kOnePicture));  // a new scene load
        draw();
        EXPECT_EQ(Renderer::artTextureBytes(), one) << "the logo went with the scene that drew it";
    }
}

// Siblings masked by one shape over one rectangle (a cup's pattern, painting
// and stickers) are drawn as one mask: the same picture as a single mask over
// all they hold, at the cost of one. Moved apart, each is a mask of its own.
TEST_F(Render, SiblingMasksOfOneShapeAndPlaceAreCutOutOnce) {
    auto masked = [](const char* name, const char* position, const char* child) {
        return std::string(R"({"name": ")") + name + R"(", "rect": {"size": [500, 500], "position": )" +
               position + R"(}, "components": [{"type": "Mask", "shape": "btn_play"}], "children": [)" +
               child + "]}";
    };
    const std::string red =
        R"({"name": "Red", "rect": {"size": [300, 500], "position": [-100, 0]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]})";
    const std::string blue =
        R"({"name": "Blue", "rect": {"size": [300, 500], "position": [100, 0]}, "components": [{"type": "Image", "color": [0, 0, 1, 0.6]}]})";
    auto scene = [](const std::string& masks) {
        return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
               masks + "]}]}";
    };
    ASSERT_NO_FATAL_FAILURE(Build(scene(masked("One", "[0, 0]", (red + "," + blue).c_str()))));
    const Texture2D one = frame();
    const int oneCalls = Renderer::drawCalls();
    const size_t oneKept = Renderer::keptMaskBytes();
    ASSERT_GT(oneKept, 0u);
    ASSERT_NO_FATAL_FAILURE(
        Build(scene(masked("A", "[0, 0]", red.c_str()) + "," + masked("B", "[0, 0]", blue.c_str()))));
    Renderer::drawNextFromNothing();
    EXPECT_TRUE(frame().rgba == one.rgba);
    EXPECT_EQ(Renderer::drawCalls(), oneCalls);
    EXPECT_EQ(Renderer::keptMaskBytes(), oneKept);
    ASSERT_NO_FATAL_FAILURE(
        Build(scene(masked("A", "[0, 0]", red.c_str()) + "," + masked("B", "[0, 8]", blue.c_str()))));
    frame();
    EXPECT_GT(Renderer::keptMaskBytes(), oneKept * 3 / 2) << "masks apart keep a picture each";
}

// Within a scene, a picture not drawn for a while (a pop-up's, once it has
// closed) goes; one drawn again after that stays for the rest of the scene,
// and what every scene shares (the curtain) never goes for idleness.
TEST_F(Render, APictureNotDrawnForAWhileGoesUnlessItCameBackOrEverySceneDrawsIt) {
    const std::string scene = R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Logo", "rect": {"size": [300, 300]}, "components": [{"type": "Image", "sprite": "logo"}]},
        {"name": "PopUp", "rect": {"size": [300, 300], "position": [0, 400]},
         "components": [{"type": "Image", "sprite": "btn_play"}]}]},
      {"name": "Curtain", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
        {"name": "Hand", "rect": {"size": [200, 240]}, "components": [{"type": "Image", "sprite": "hand"}]}]}]})";
    ASSERT_NO_FATAL_FAILURE(Build(scene));
    World::get().dontDestroyOnLoad(find("Curtain"));
    GameObject* popUp = find("Canvas/PopUp");
    GameObject* hand = find("Curtain/Hand");
    frame();
    const size_t all = Renderer::artTextureBytes();
    popUp->setActive(false);
    hand->setActive(false);
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_EQ(Renderer::artTextureBytes(), all) << "not gone after half a second's frames";
    for (int i = 0; i < 3; ++i) frame();
    const size_t idle = Renderer::artTextureBytes();
    EXPECT_LT(idle, all) << "the closed pop-up's picture went";
    hand->setActive(true);
    frame();
    EXPECT_EQ(Renderer::artTextureBytes(), idle) << "the curtain's picture stayed";
    popUp->setActive(true);
    frame();
    EXPECT_EQ(Renderer::artTextureBytes(), all);
    popUp->setActive(false);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(Renderer::artTextureBytes(), all) << "a picture that came back stays for the scene";
    // Coming back counts for one scene only: in the next, it goes again.
    ASSERT_NO_FATAL_FAILURE(Build(scene));
    frame();
    const size_t shown = Renderer::artTextureBytes();
    find("Canvas/PopUp")->setActive(false);
    for (int i = 0; i < 32; ++i) frame();
    EXPECT_LT(Renderer::artTextureBytes(), shown) << "the last scene's coming back does not hold it here";
}

}  // namespace fv

namespace fv {

// A picture that is only shown (the album's) gives up its pixels once the
// renderer has its own copy, and is drawn from that copy from then on; one
// that is painted on keeps them.
TEST_F(Render, APictureOnlyShownLetsItsPixelsGoOnceDrawnAndStaysOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Shown", "rect": {"size": [200, 200], "position": [-200, 300]}, "components": [{"type": "RawImage"}]},
        {"name": "Painted", "rect": {"size": [200, 200], "position": [200, 300]}, "components": [{"type": "RawImage"}]},
        {"name": "Empty", "rect": {"size": [200, 200], "position": [0, -300]}, "components": [{"type": "RawImage"}]}]}]})"));
    const Color blue{0.1f, 0.2f, 0.9f, 1}, green{0.2f, 0.8f, 0.3f, 1};
    auto shown = std::make_shared<Texture2D>(4, 4), painted = std::make_shared<Texture2D>(4, 4);
    shown->fill(blue);
    shown->bUploadOnly = true;
    painted->fill(green);
    find("Canvas/Shown")->getComponent<RawImage>()->runtimeTexture = shown;
    find("Canvas/Painted")->getComponent<RawImage>()->runtimeTexture = painted;
    Texture2D shot = frame();
    EXPECT_TRUE(Near(shot, px(-200), py(300), blue));
    EXPECT_TRUE(Near(shot, px(200), py(300), green));
    EXPECT_FALSE(shown->hasPixels());
    EXPECT_EQ(shown->rgba.capacity(), 0u) << "the memory itself goes";
    EXPECT_EQ(shown->width, 4) << "its size stays known";
    EXPECT_EQ(shown->getPixel(1, 1).a, 0) << "it reads as clear";
    ASSERT_TRUE(painted->hasPixels());
    EXPECT_NEAR(painted->getPixel(1, 1).g, 0.8f, 0.01f);

    // Moved and drawn again, and given new pixels it cannot take: still the
    // renderer's copy.
    find("Canvas/Shown")->transform().setLocalPosition({-200, 0, 0});
    shown->setPixels(0, 0, 1, 1, {{1, 0, 0, 1}});
    shown->fill({1, 0, 0, 1});
    shown->apply();
    driver.step();
    Renderer::invalidate();
    shot = frame();
    EXPECT_TRUE(Near(shot, px(-200), py(0), blue));
    EXPECT_TRUE(Near(shot, px(-200), py(300), kBackground));

    // A picture with no pixels that the renderer never had is a missing one.
    Log::clear();
    auto none = std::make_shared<Texture2D>(4, 4);
    none->rgba.clear();
    find("Canvas/Empty")->getComponent<RawImage>()->runtimeTexture = none;
    driver.step();
    Renderer::invalidate();
    shot = frame();
    EXPECT_TRUE(Near(shot, px(0), py(-300), {1, 0, 1, 1})) << "the missing-picture mark";
    EXPECT_TRUE(Log::Contains("Renderer: a picture without pixels cannot be drawn"));
}

// A run-time picture not drawn for a while gives up its GPU copy when it
// keeps pixels of its own to come back from, and is drawn right when shown
// again; one that is only shown (its pixels gone) keeps its copy.
TEST_F(Render, ARunTimePictureNotDrawnForAWhileGoesFromTheRendererAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Kept", "rect": {"size": [200, 200], "position": [-200, 0]}, "components": [{"type": "RawImage"}]},
        {"name": "Shown", "rect": {"size": [200, 200], "position": [200, 0]}, "components": [{"type": "RawImage"}]}]}]})"));
    const Color green{0.2f, 0.8f, 0.3f, 1}, blue{0.1f, 0.2f, 0.9f, 1};
    auto kept = std::make_shared<Texture2D>(64, 64), shown = std::make_shared<Texture2D>(32, 32);
    kept->fill(green);
    shown->fill(blue);
    shown->bUploadOnly = true;
    GameObject* keptImage = find("Canvas/Kept");
    GameObject* shownImage = find("Canvas/Shown");
    keptImage->getComponent<RawImage>()->runtimeTexture = kept;
    shownImage->getComponent<RawImage>()->runtimeTexture = shown;
    frame();
    const size_t both = Renderer::runtimeTextureBytes();
    EXPECT_EQ(both, (64u * 64 + 32 * 32) * 4);
    keptImage->setActive(false);
    shownImage->setActive(false);
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_EQ(Renderer::runtimeTextureBytes(), both) << "not after a moment";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(Renderer::runtimeTextureBytes(), 32u * 32 * 4) << "the only-shown one cannot come back";
    keptImage->setActive(true);
    shownImage->setActive(true);
    Texture2D shot = frame();
    EXPECT_TRUE(Near(shot, px(-200), py(0), green));
    EXPECT_TRUE(Near(shot, px(200), py(0), blue));
    EXPECT_EQ(Renderer::runtimeTextureBytes(), both);
}

// A run-time picture much taller than one band of its upload reaches the
// screen whole: each stripe, see-through or not, lands where it lies, and a
// change to the lowest rows alone is seen too.
TEST_F(Render, ATallPictureUploadedInBandsShowsEveryRowWhereItLies) {
    ASSERT_NO_FATAL_FAILURE(
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Tall", "rect": {"size": [700, 1400]}, "components": [{"type": "RawImage"}]}]}]})"));
    // 2400 bytes a row: 27 rows to a 64 KB band, so stripes of 25 rows cross bands.
    constexpr int kStripe = 25, kStripes = 8;
    auto tall = std::make_shared<Texture2D>(600, kStripe * kStripes);
    auto colourOf = [](int stripe) {
        return Color{(stripe % 3) / 2.0f, (stripe % 4) / 3.0f, stripe / 7.0f, stripe % 2 ? 0.5f : 1.0f};
    };
    auto paint = [&](int stripe, Color c) {
        // Texture rows count from the bottom: stripe 0 is the lowest.
        tall->setPixels(0, stripe * kStripe, tall->width, kStripe,
                        std::vector<Color>(static_cast<size_t>(tall->width) * kStripe, c));
    };
    for (int k = 0; k < kStripes; ++k) paint(k, colourOf(k));
    tall->apply();
    find("Canvas/Tall")->getComponent<RawImage>()->runtimeTexture = tall;
    auto stripeCentre = [&](int k) { return py(-700 + (k + 0.5f) * 1400.0f / kStripes); };
    Texture2D shot = frame();
    for (int k = 0; k < kStripes; ++k) {
        SCOPED_TRACE(k);
        const Color c = colourOf(k);
        EXPECT_TRUE(Near(shot, px(0), stripeCentre(k), mix(kBackground, {c.r, c.g, c.b, 1}, c.a)));
    }
    paint(0, {1, 1, 1, 1});
    tall->apply();
    driver.step();
    shot = frame();
    EXPECT_TRUE(Near(shot, px(0), stripeCentre(0), {1, 1, 1, 1}));
    const Color top = colourOf(kStripes - 1);
    EXPECT_TRUE(
        Near(shot, px(0), stripeCentre(kStripes - 1), mix(kBackground, {top.r, top.g, top.b, 1}, top.a)));
}

}  // namespace fv

namespace fv {

// A scene's room goes on beside its picture only where the window reaches past
// the picture's edge: a portrait window that ends inside the picture neither
// draws nor loads the side pictures; a landscape one shows them.
TEST_F(Render, TheRoomsSidePicturesAreLoadedOnlyWhenTheWindowReachesPastThePicture) {
    constexpr const char* kRoom =
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Background", "rect": {"size": [800, 1400]}, "components": [
            {"type": "Image", "sprite": "home_bg", "raycastTarget": false},
            {"type": "RoomBackdrop", "left": "home_side_left", "right": "home_side_right", "overlap": 10}]}]}]})";
    const Sprite* bg = Assets::get().getSprite("home_bg");
    const Sprite* side = Assets::get().getSprite("home_side_left");
    ASSERT_TRUE(bg && side);
    const size_t picture = static_cast<size_t>(bg->width) * bg->height * 4;
    const size_t sides = 2 * static_cast<size_t>(side->width) * side->height * 4;
    ASSERT_NO_FATAL_FAILURE(Build(kRoom));
    frame();
    EXPECT_EQ(Renderer::artTextureBytes(), picture) << "9:16 ends inside the picture";
    std::string err;
    ASSERT_TRUE(screen.Open(kH, kH, err)) << err;
    ASSERT_NO_FATAL_FAILURE(Build(kRoom));
    frame();
    EXPECT_EQ(Renderer::artTextureBytes(), picture + sides)
        << "a square window shows the room beside the stage";
}

}  // namespace fv
