/*
 * Drives a sticker on the cup with simulated touches and checks how its physics body follows the
 * finger. SetUp places one sticker left of the cup's middle and taps it, so the tests start with
 * it selected. During a drag the body is dynamic and its collider solid, which lets the cup's
 * edges stop it; on release it turns kinematic and a trigger again. The later tests check that an
 * open palette and the Next button keep touches from moving stickers.
 */
#include <cmath>

#include "CupDecorationFixture.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UI.h"

namespace fv {

class StickerDrag : public CupDecoration {
protected:
    void SetUp() override {
        CupDecoration::SetUp();
        sticker = AddSticker(0);
        ASSERT_NE(sticker, nullptr);
        Vec2 c = Pos(find("Canvas/Cup"));
        sticker->transform().setPosition({c.x - 0.5f, c.y, -1});
        driver.step();
        TapWorld(Pos(sticker));  // selected, and the frame comes along
        driver.runFor(0.4);
        item = sticker->getComponent<Decoration>();
    }
    GameObject* sticker = nullptr;
    Decoration* item = nullptr;
};

TEST_F(StickerDrag, SteeringIsTenTimesTheDistanceCappedAtTenUnitsASecond) {
    // Speed is ten times the distance, and the cap shortens the whole vector instead of clipping x
    // and y apart. (3, 4) is 5 units away and asks for 50, so it is cut to 10 along the same
    // direction: (6, 8). Zero distance must give plain zero, though it has no direction.
    struct {
        Vec2 to, v;
    } cases[] = {
        {{0.3f, 0}, {3, 0}}, {{0, -0.9f}, {0, -9}}, {{2, 0}, {10, 0}}, {{3, 4}, {6, 8}}, {{0, 0}, {0, 0}}};
    for (auto& c : cases) {
        Vec2 v = item->SteeringVelocity({0, 0}, c.to);
        EXPECT_NEAR(v.x, c.v.x, 1e-4);
        EXPECT_NEAR(v.y, c.v.y, 1e-4);
    }
}

TEST_F(StickerDrag, AFastSwipeMakesTheStickerTrailAndCatchUpWithTheFrameOnIt) {
    Vec2 from = Pos(sticker), to = from + Vec2{1.0f, 0.3f};
    driver.press(Screen(from));
    driver.step();
    driver.move(Screen(from) + Vec2{12, 0});  // past the drag threshold: the drag begins here
    driver.step();
    // The same 12 pixels are added again, so the finger travels exactly (1.0, 0.3) after the drag
    // begins and the sticker should end at `to`. That is 1.04 units, which asks for 10.4 and just
    // reaches the cap.
    driver.move(Screen(from + Vec2{1.0f, 0.3f}) + Vec2{12, 0});  // the rest of the way in one frame
    driver.step();
    driver.step();
    EXPECT_TRUE(item->bMove);
    EXPECT_TRUE(item->rigdbody->isDynamic());
    EXPECT_FALSE(item->collider->isTrigger);
    float speed = item->rigdbody->velocity().length();
    EXPECT_NEAR(speed, 10, 1e-3) << "capped";
    driver.runFor(0.05);
    float gone = (Pos(sticker) - from).length();
    EXPECT_LT(gone, 10 * 0.1f) << "no faster than the cap";
    EXPECT_GT(gone, 0.1f);
    // Below the cap the gap shrinks by a factor of about e every 0.1 s, so 0.6 s leaves well under
    // the 0.02 allowed.
    driver.runFor(0.6);
    EXPECT_NEAR(Pos(sticker).x, to.x, 0.02);
    EXPECT_NEAR(Pos(sticker).y, to.y, 0.02);
    Vec2 frame = Pos(find("Canvas/DecorationTransform"));
    EXPECT_NEAR(frame.x, Pos(sticker).x, 1e-3);
    EXPECT_NEAR(frame.y, Pos(sticker).y, 1e-3);
    driver.release(Screen(from + Vec2{1.0f, 0.3f}) + Vec2{12, 0});
    driver.step();
    EXPECT_FALSE(item->bMove);
    EXPECT_TRUE(item->rigdbody->isKinematic());
    EXPECT_TRUE(item->collider->isTrigger);
    Vec2 rest = Pos(sticker);
    driver.runFor(0.5);
    EXPECT_NEAR((Pos(sticker) - rest).length(), 0, 1e-4) << "at rest it stays put";
}

TEST_F(StickerDrag, TheCupsSolidEdgesKeepADraggedStickerOnTheCup) {
    Vec2 cup = Pos(find("Canvas/Cup"));
    float unit = CupUnit();
    float halfWidth = 190.0f * unit;  // the cup's top half-width
    // The sticker is not put back between rounds: each drag starts where the last one left it. The
    // targets lie far off the cup, to the right, left, bottom and top.
    for (Vec2 far : {Vec2{4, 0}, Vec2{-4, 0}, Vec2{0, -5}, Vec2{0, 5}}) {
        driver.drag(Screen(Pos(sticker)), Screen(cup + far), 1.0);
        driver.runFor(0.2);
        Vec2 p = Pos(sticker) - cup;
        EXPECT_LT(std::fabs(p.x), halfWidth) << far.x << ", " << far.y;
        EXPECT_LT(p.y, 268.0f * unit);
        EXPECT_GT(p.y, -276.0f * unit);
        EXPECT_NEAR(sticker->transform().localRotation(), 0, 1e-3) << "bumps do not turn it";
    }
}

TEST_F(StickerDrag, StickersStayPutWhileThePaletteIsOpenAndMoveAgainAfterIt) {
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonPaint"));
    driver.runFor(0.6);
    Vec2 at = Pos(sticker);
    driver.drag(Screen(at), Screen(at + Vec2{0.5f, 0.3f}), 0.3);
    driver.runFor(0.3);
    EXPECT_NEAR((Pos(sticker) - at).length(), 0, 1e-4);
    ASSERT_TRUE(driver.tap(
        "Canvas/PopUps/PopUpFingerPainting/AnimationHolder/Body/ContentHolder/ButtonAcceptPainting"));
    driver.runFor(0.5);
    TapWorld(at);
    driver.runFor(0.3);
    driver.drag(Screen(at), Screen(at + Vec2{0.5f, 0.3f}), 0.3);
    driver.runFor(0.5);
    EXPECT_GT((Pos(sticker) - at).length(), 0.3f);
}

TEST_F(StickerDrag, AfterNextNoTouchSelectsOrMovesASticker) {
    GameObject* other = AddSticker(1);
    Vec2 c = Pos(find("Canvas/Cup"));
    other->transform().setPosition({c.x + 0.5f, c.y - 0.8f, 0});
    driver.step();
    TapWorld(Pos(sticker));  // the first one is selected again
    driver.runFor(0.4);
    ASSERT_EQ(tool->ActiveDecoration, sticker);
    scene->ButtonNextClicked();
    EXPECT_FALSE(tool->bMoveDecoratins);
    // With the blocker out of the way, only the cleared bMoveDecoratins is left to hold the
    // stickers still.
    find("Canvas/BlockAll")->getComponent<CanvasGroup>()->blocksRaycasts =
        false;  // the touch itself gets through
    Vec2 at = Pos(other);
    driver.drag(Screen(at), Screen(at + Vec2{0.4f, 0.4f}), 0.3);
    driver.step();
    EXPECT_EQ(tool->ActiveDecoration, sticker);
    EXPECT_NEAR((Pos(other) - at).length(), 0, 1e-4);
}

}  // namespace fv
