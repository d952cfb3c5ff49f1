/*
 * Checks a scrolling window whose content is moved by dragging, by flinging and by setting a
 * position between 0 and 1. Each fixture builds a small canvas, keeps pointers to the view and its
 * content, and drives them with pointer input and stepped frames. Most checks compare the anchored
 * position of the content, in UI units, with the distance the finger moved in pixels. The
 * horizontal tests also cover elastic and clamped ends, disabling, clicks inside the content and
 * the time scale, and the vertical ones repeat the main cases for upright content.
 */
#include <cmath>

#include "EngineTest.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"

namespace fv {

namespace {
// Game code that puts the view somewhere in its Update.
class Placer : public Component {
public:
    // Must be set before the next frame, since Update uses it without a check.
    ScrollRect* view = nullptr;
    void Update() override { view->setHorizontalNormalizedPosition(0.5f); }
};
}  // namespace

// A 600-wide window on a 2400-wide row, with a button near the row's left end.
class ScrollView : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartAt("Empty");
        Build("elastic");
    }
    void TearDown() override {
        // The time scale is global, so it is put back here in case a test stops while it is 0.
        Time::setTimeScale(1);
        EngineTest::TearDown();
    }
    void Build(const std::string& movement) {
        // A test may build a second time. The old canvas has to go first, or the lookups below
        // could find it instead of the new one.
        if (GameObject* old = find("Canvas")) World::get().Destroy(old);
        std::string err;
        auto roots =
            SceneLoader::buildFromText("t.json",
                                       R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
          "children": [
            {"name": "View", "rect": {"size": [600, 300]},
             "components": [{"type": "Image"}, {"type": "ScrollRect", "movementType": ")" +
                                           movement + R"("}],
             "children": [
               {"name": "Row", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "size": [2400, 300]},
                "children": [
                  {"name": "Go", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "position": [150, 0], "size": [200, 200]},
                   "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]}]})",
                                       err);
        ASSERT_EQ(err, "");
        World::get().addRoot(std::move(roots[0]));
        driver.step();
        // The earlier pointers belong to the destroyed canvas, so each build fetches them anew and
        // starts the click count from zero.
        view = find("Canvas/View")->getComponent<ScrollRect>();
        row = find("Canvas/View/Row");
        centre = Driver::screenOf(*find("Canvas/View"));
        clicks = 0;
        find("Canvas/View/Row/Go")->getComponent<Button>()->listeners.push_back([this] { ++clicks; });
    }
    // This is 0 when the left end of the row shows and -1800 when the right end does, because the
    // row is 1800 units wider than its window.
    float rowX() const { return row->transform().anchoredPosition().x; }
    // The screen height spans 1400 UI units, which is 10 world units of 140 each. On a screen 1920
    // pixels high, 240 pixels are 175 units.
    static float units(float pixels) { return pixels * 1400.0f / static_cast<float>(Screen::height()); }
    // Press, then move by `dx` pixels over `frames` frames, still holding.
    void Hold(Vec2 from, float dx, int frames) {
        // The press gets a frame of its own before the moves. The distance is then split evenly,
        // so -240 over 4 frames visits -60, -120, -180 and -240.
        driver.press(from);
        driver.step();
        for (int i = 1; i <= frames; ++i) {
            driver.move(from + Vec2{dx * static_cast<float>(i) / static_cast<float>(frames), 0});
            driver.step();
        }
    }

    ScrollRect* view = nullptr;
    GameObject* row = nullptr;
    Vec2 centre;
    int clicks = 0;
};

TEST_F(ScrollView, NormalisedPositionRoundTripsAndLeavesTheVelocity) {
    for (float p : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        view->setVelocity(-123);
        view->setHorizontalNormalizedPosition(p);
        EXPECT_NEAR(view->horizontalNormalizedPosition(), p, 1e-5) << p;
        // At 0.25, for example, the row is at -450. Setting the position must not touch the
        // velocity set just before.
        EXPECT_NEAR(rowX(), -p * 1800, 1e-2) << "offset over (2400 - 600) at " << p;
        EXPECT_EQ(view->velocity(), -123) << p;
    }
}

TEST_F(ScrollView, TheRowFollowsTheFingerInUiUnits) {
    for (float dx : {-300.0f, -40.0f, 25.0f, 200.0f}) {
        view->setHorizontalNormalizedPosition(0.5f);
        float start = rowX();
        Hold(centre, dx, 5);
        EXPECT_TRUE(view->dragging()) << dx;
        // The full distance from the press counts, even for 25 pixels, so the drag threshold is
        // not taken off the movement.
        EXPECT_NEAR(rowX() - start, units(dx), 1e-2) << dx;
        driver.release(centre + Vec2{dx, 0});
        driver.step();
        // Stops the coasting that the release may have started, so it does not disturb the next
        // distance.
        view->stopMovement();
    }
}

TEST_F(ScrollView, AFlingCoastsFurtherAndSlowsToAStop) {
    view->setHorizontalNormalizedPosition(0.5f);
    Hold(centre, -240, 4);
    driver.release(centre + Vec2{-240, 0});
    driver.step();
    float atRelease = rowX(), speed = std::fabs(view->velocity());
    // A negative velocity means that the row is moving left, the way the finger went.
    ASSERT_LT(view->velocity(), -500) << "the fling is measured";
    int frames = 0;
    // The frame limit ends the loop if the view does not come to rest. Inside it, the speed may
    // not rise from one frame to the next.
    while (view->velocity() != 0 && frames < 600) {
        driver.step();
        ++frames;
        EXPECT_LE(std::fabs(view->velocity()), speed);
        speed = std::fabs(view->velocity());
    }
    EXPECT_GT(frames, 30) << "it coasts for a while";
    EXPECT_LT(frames, 600) << "and stops";
    EXPECT_LT(rowX(), atRelease - 100);
    float rest = rowX();
    driver.step(10);
    // Exact equality is meant here: a view at rest must not creep at all.
    EXPECT_EQ(rowX(), rest);
}

TEST_F(ScrollView, PullingPastTheLeftEndResistsAndSpringsBack) {
    struct Case {
        const char* movement;
        bool follows;
    };
    for (Case c : {Case{"elastic", true}, Case{"clamped", false}}) {
        Build(c.movement);
        Hold(centre, 200, 5);
        if (c.follows) {
            EXPECT_GT(rowX(), 10) << c.movement;
            // On a screen 1920 pixels high, 200 pixels are about 146 units, so an elastic row has
            // to stay below about 117.
            EXPECT_LT(rowX(), units(200) * 0.8f) << c.movement << ": pulled less than the finger";
        } else {
            EXPECT_EQ(rowX(), 0) << c.movement;
        }
        driver.release(centre + Vec2{200, 0});
        driver.step();
        // Half a second has to be enough for the spring to bring the row home and for the velocity
        // to become exactly 0.
        driver.runFor(0.5);
        EXPECT_NEAR(rowX(), 0, 0.5) << c.movement;
        EXPECT_NEAR(view->horizontalNormalizedPosition(), 0, 1e-3) << c.movement;
        EXPECT_EQ(view->velocity(), 0) << c.movement;
    }
}

TEST_F(ScrollView, ADisabledViewNeitherDragsNorCoasts) {
    view->setHorizontalNormalizedPosition(0.5f);
    float start = rowX();
    view->setEnabled(false);
    driver.drag(centre, centre + Vec2{-300, 0}, 0.1);
    EXPECT_EQ(rowX(), start);
    // A velocity can be set on a disabled view, but it must not move the row.
    view->setVelocity(-1000);
    driver.step(10);
    EXPECT_EQ(rowX(), start);

    view->setEnabled(true);
    Hold(centre, -100, 3);
    float held = rowX();
    EXPECT_LT(held, start);
    // The finger is still down while the view is switched off and on. The rest of the same press
    // must neither take up the drag again nor start a fling, so the row stays exactly where it was
    // held.
    view->setEnabled(false);  // ends the drag
    view->setEnabled(true);
    driver.move(centre + Vec2{-300, 0});
    driver.step();
    driver.release(centre + Vec2{-300, 0});
    driver.step(10);
    EXPECT_FALSE(view->dragging());
    EXPECT_EQ(rowX(), held);
}

TEST_F(ScrollView, AButtonInTheRowClicksOnATapButNotWhenTheFingerDragsTheRow) {
    Vec2 go = Driver::screenOf(*find("Canvas/View/Row/Go"));
    driver.tapAt(go);
    EXPECT_EQ(clicks, 1);
    driver.drag(go, go + Vec2{-120, 0}, 0.1);
    // The count stays at 1 because a drag that starts on the button cancels its press.
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(rowX(), -50) << "the row moved instead";
}

TEST_F(ScrollView, CoastingIsAppliedAfterTheGamesUpdate) {
    // The placer's object comes after the view's, so motion in Update would
    // be overwritten and the row would rest at the middle.
    find("Canvas/View/Row/Go")->addComponent<Placer>()->view = view;
    view->setVelocity(-600);
    driver.step(2);
    EXPECT_LT(view->velocity(), -500);
    // Placer puts the row back to the middle, -900, in every Update. The coasting of one frame,
    // velocity times frame time, is then added on top, and the step of the frame before is gone.
    EXPECT_NEAR(rowX(), -900 + view->velocity() * static_cast<float>(driver.frameTime()), 0.05);
}

TEST_F(ScrollView, CoastingFreezesAtTimeScaleZero) {
    view->setHorizontalNormalizedPosition(0.5f);
    view->setVelocity(-2000);
    // One frame runs first, so that the row is already coasting when time stops.
    driver.step();
    Time::setTimeScale(0);
    float x = rowX(), v = view->velocity();
    driver.step(30);
    EXPECT_EQ(rowX(), x);
    EXPECT_EQ(view->velocity(), v);
    // The velocity was kept while time stood still, so the row moves on without a new push.
    Time::setTimeScale(1);
    driver.step();
    EXPECT_LT(rowX(), x);
}

// A 300-tall window on a 1200-tall column: the same view turned upright, top first.
class VerticalScrollView : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartAt("Empty");
        std::string err;
        // The column hangs from the top edge of the window by its own top edge, so its anchored y
        // is 0 at the start and grows as the content moves up.
        auto roots =
            SceneLoader::buildFromText("t.json",
                                       R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
          "children": [
            {"name": "View", "rect": {"size": [400, 300]},
             "components": [{"type": "Image"}, {"type": "ScrollRect", "vertical": true}],
             "children": [
               {"name": "Column", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 1200]}}]}]}]})",
                                       err);
        ASSERT_EQ(err, "");
        World::get().addRoot(std::move(roots[0]));
        driver.step();
        view = find("Canvas/View")->getComponent<ScrollRect>();
        column = find("Canvas/View/Column");
        centre = Driver::screenOf(*find("Canvas/View"));
    }
    float columnY() const { return column->transform().anchoredPosition().y; }
    static float units(float pixels) { return pixels * 1400.0f / static_cast<float>(Screen::height()); }
    ScrollRect* view = nullptr;
    GameObject* column = nullptr;
    Vec2 centre;
};

TEST_F(VerticalScrollView, ZeroIsTheTopAndOneTheBottom) {
    for (float p : {0.0f, 0.3f, 1.0f}) {
        view->setNormalizedPosition(p);
        EXPECT_NEAR(view->normalizedPosition(), p, 1e-5) << p;
        // At 0.3, for example, the column has moved up by 270 of its 900 units.
        EXPECT_NEAR(columnY(), p * 900, 1e-2) << "moved up by the share of (1200 - 300) at " << p;
    }
}

TEST_F(VerticalScrollView, AnUpwardFlingFollowsTheFingerThenCoastsOnAndStopsInsideTheEnds) {
    driver.press(centre);
    driver.step();
    for (int i = 1; i <= 4; ++i) {
        // Screen y grows downwards, so a negative step moves the finger up. Four steps make 120
        // pixels, which is 87.5 units on a screen 1920 pixels high.
        driver.move(centre + Vec2{0, -30.0f * static_cast<float>(i)});
        driver.step();
    }
    EXPECT_TRUE(view->dragging());
    EXPECT_NEAR(columnY(), units(120), 1e-2) << "the column went up with the finger";
    driver.release(centre + Vec2{0, -120});
    driver.step();
    // The velocity is negative although the anchored y is growing. Its sign says that the content
    // is leaving its starting end, just as for a row moving left.
    EXPECT_LT(view->velocity(), -200) << "content moving away from the top end";
    float atRelease = columnY();
    // Six seconds leave the coasting time to run out, so the checks below see the resting place.
    driver.runFor(6.0);
    EXPECT_GT(columnY(), atRelease + 50) << "it coasts on";
    EXPECT_LE(columnY(), 900 + 0.5f) << "and rests inside the bottom end";
    EXPECT_EQ(view->velocity(), 0);
}

TEST_F(VerticalScrollView, PullingDownPastTheTopSpringsBack) {
    driver.press(centre);
    driver.step();
    for (int i = 1; i <= 5; ++i) {
        driver.move(centre + Vec2{0, 40.0f * static_cast<float>(i)});
        driver.step();
    }
    // Below 0 the column has been pulled down from the top edge. An exact follow of 200 pixels
    // would reach -units(200), so resistance keeps it above that.
    EXPECT_LT(columnY(), -10) << "it gives a little";
    EXPECT_GT(columnY(), -units(200)) << "less than the finger";
    driver.release(centre + Vec2{0, 200});
    driver.runFor(0.6);
    EXPECT_NEAR(columnY(), 0, 0.5);
}

}  // namespace fv
