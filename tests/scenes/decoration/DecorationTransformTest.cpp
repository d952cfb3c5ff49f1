/*
 * Checks the frame that selects, moves, turns and sizes stickers on the cup. A touch on a sticker
 * makes it the tool's ActiveDecoration and fades the frame in; a touch on empty space fades the
 * frame out but keeps that sticker. The handle's distance from the centre gives the side and its
 * direction the turn, and the sticker follows with a margin of 20. Handle and cross act only when
 * the frame is fully in, so the waits between steps are chosen around the fades: a quarter of a
 * second in, a third out.
 */
#include <cmath>

#include "CupDecorationFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/UI.h"
#include "shell/MenuManager.h"

namespace fv {

namespace {
constexpr float kUi = 1.0f / 140.0f;  // world units per UI unit
}

class SelectionFrame : public CupDecoration {
protected:
    float alpha() const { return tool->group->alpha; }
    bool interactable() const { return tool->group->interactable; }
    Vec2 frameSize() const { return tool->BoxImage->transform().sizeDelta(); }
    float frameRotation() const { return tool->BoxImage->transform().localRotation(); }
    // A point on the cup, in UI units of the cup's layout from its centre.
    Vec2 OnCup(float x, float y) const {
        // Gives a world point, as PlaceAt and TapWorld expect, and not a screen point.
        Vec2 c = Pos(find("Canvas/Cup"));
        return {c.x + x * CupUnit(), c.y + y * CupUnit()};
    }
    // World units per UI unit of the frame's layout.
    float FrameUnit() const { return tool->transform().localScale().x * kUi; }
    // Moves the sticker alone and keeps its z, which tells a selected sticker from a resting one.
    // The frame stays behind until the sticker is tapped, so tests that need the frame there tap
    // it next.
    void PlaceAt(GameObject* sticker, Vec2 world) {
        sticker->transform().setPosition({world.x, world.y, sticker->transform().position().z});
        driver.step();
    }
    // The handle drag as the event system delivers it, for a finger at world point p.
    void DragHandleTo(Vec2 p) {
        // Calls the handler directly, without a press or a frame in between, so the result can be
        // read at once and depends only on the point given.
        PointerEvent e;
        e.position = Screen(p);
        e.movedThisFrame = true;
        tool->ButtonScale_PointerDrag(&e);
    }
};

TEST_F(SelectionFrame, TheFactorComesFromTheLayoutOfFrameAndHandle) {
    // 220 wide, handle on the corner 110 UI units right of the centre.
    EXPECT_NEAR(tool->WorldToCanvasPercent, 220 * 0.5f * 1.41f / (110 * FrameUnit()), 1e-2);
    EXPECT_EQ(tool->transform().localScale().x, find("Canvas/Cup")->transform().localScale().x)
        << "frame and stickers share one scale, so the frame's sizes are the stickers' own";
    EXPECT_TRUE(tool->bMoveDecoratins);
    EXPECT_EQ(tool->startSizeDelta, (Vec2{220, 220}));
}

TEST_F(SelectionFrame, ATouchOnEmptySpaceHidesTheFrameButKeepsTheStickerForALaterTouch) {
    GameObject* a = AddSticker(0);
    ASSERT_NE(a, nullptr);
    PlaceAt(a, OnCup(0, 150));
    TapWorld(Pos(a));
    driver.runFor(0.4);
    // Changes the frame but not the sticker. If the later touch treated the sticker as newly
    // selected, it would overwrite both values with the sticker's own size plus margin and its own
    // turn.
    tool->BoxImage->transform().setSizeDelta({260, 240});
    tool->BoxImage->transform().setLocalRotation(30);
    TapWorld(OnCup(0, -200));  // bare cup
    // Longer than the third of a second the fade-out takes, so alpha has reached exactly 0.
    driver.runFor(0.5);
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(tool->ActiveDecoration, a);
    TapWorld(Pos(a));
    driver.runFor(0.4);
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(frameSize(), (Vec2{260, 240})) << "the frame keeps its size and turn";
    EXPECT_EQ(frameRotation(), 30);
}

TEST_F(SelectionFrame, ATouchWhileAPopUpIsOpenOnlyHidesTheFrame) {
    GameObject* a = AddSticker(1);
    driver.tap("Canvas/BottomBar/ButtonPattern");
    driver.runFor(0.6);
    TapWorld(Pos(a));
    driver.runFor(0.5);
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(tool->ActiveDecoration, a);
}

TEST_F(SelectionFrame, ATouchNearTheFramesButtonsKeepsTheSelectionAndTheStickerStill) {
    GameObject* a = AddSticker(2);
    PlaceAt(a, OnCup(-40, 60));
    TapWorld(Pos(a));
    driver.runFor(0.4);
    Vec2 before = Pos(a);
    // Inside the sticker, off the handle's picture, within reach of its touch circle.
    Vec2 handle = Pos(find("Canvas/DecorationTransform/BoxImage/ButtonScale"));
    // About 49 UI units from the handle's centre. The raycast below proves that the sticker gets
    // the press, so only the tool's own distance check can keep it from being dragged.
    Vec2 from = handle + Vec2{-45, 20} * FrameUnit();
    ASSERT_EQ(EventSystem::get().raycast(Screen(from)), a) << "the press lands on the sticker";
    driver.drag(Screen(from), Screen(from + Vec2{-0.6f, 0.4f}), 0.4);
    driver.runFor(0.3);
    EXPECT_TRUE(tool->bDecorationTransformButtonDown);
    EXPECT_EQ(tool->ActiveDecoration, a);
    EXPECT_NEAR(Pos(a).x, before.x, 1e-4);
    EXPECT_NEAR(Pos(a).y, before.y, 1e-4);
}

// The frame's buttons keep the selection only while they can be seen: once the
// check has faded the frame out, a sticker lying under its handle is selected.
TEST_F(SelectionFrame, AFadedOutFrameDoesNotSwallowTheTouchOnAStickerUnderIt) {
    GameObject* under = AddSticker(0);
    GameObject* selected = AddSticker(1);
    // Moved and tapped first, because the handle's position is only useful once the frame has
    // followed the sticker there.
    PlaceAt(selected, OnCup(-40, 120));
    TapWorld(Pos(selected));
    driver.runFor(0.4);
    Vec2 handle = Pos(find("Canvas/DecorationTransform/BoxImage/ButtonScale"));
    PlaceAt(under, handle);
    ASSERT_TRUE(driver.tap("Canvas/DecorationTransform/BoxImage/ButtonCheck"));
    // The fade-out must be over before the tap; while the frame can still be seen, its handle
    // would claim the touch.
    driver.runFor(0.5);
    ASSERT_EQ(alpha(), 0);
    TapWorld(handle);
    driver.runFor(0.3);
    EXPECT_FALSE(tool->bDecorationTransformButtonDown);
    EXPECT_EQ(tool->ActiveDecoration, under);
    EXPECT_EQ(alpha(), 1);
}

TEST_F(SelectionFrame, OverlappingStickersTheSelectedOneStaysOtherwiseTheFirstMadeWins) {
    GameObject* first = AddSticker(3);
    GameObject* second = AddSticker(4);
    Vec2 spot = OnCup(0, 80);
    PlaceAt(first, spot);
    PlaceAt(second, spot + Vec2{0.2f, 0});
    ASSERT_EQ(tool->ActiveDecoration, second);
    TapWorld(spot + Vec2{0.2f, 0.3f});  // only the second one here
    driver.runFor(0.3);
    // Halfway between the two centres, so both stickers lie under the finger and the selected one
    // must win over the one made first.
    TapWorld(spot + Vec2{0.1f, 0});
    driver.runFor(0.3);
    EXPECT_EQ(tool->ActiveDecoration, second);

    // Selecting a third sticker far below leaves both overlapping ones unselected, so the same
    // touch as before now has to pick between them by order alone.
    GameObject* third = AddSticker(5);
    PlaceAt(third, OnCup(0, -180));
    ASSERT_EQ(tool->ActiveDecoration, third);
    TapWorld(Pos(third));  // the frame follows it there
    driver.runFor(0.3);
    TapWorld(spot + Vec2{0.1f, 0});
    driver.runFor(0.3);
    EXPECT_EQ(tool->ActiveDecoration, first) << "first in the physics query's order";
    EXPECT_EQ(first->transform().position().z, -1);
    EXPECT_EQ(first->siblingIndex(), holder->childCount() - 1) << "drawn over the others";
    EXPECT_EQ(first->getComponent<Decoration>()->decorationTransform, tool);
}

TEST_F(SelectionFrame, ANewlySelectedStickerGetsItsOwnSizePlusTheMarginAndTheOldOneGoesBack) {
    GameObject* a = AddSticker(6);
    PlaceAt(a, OnCup(-60, 150));
    // The margin of 20 is added to each side separately: 200 by 150 gives a frame of 220 by 170,
    // not a square one.
    a->transform().setSizeDelta({200, 150});
    a->transform().setLocalRotation(20);
    GameObject* b = AddSticker(7);
    PlaceAt(b, OnCup(60, -150));
    TapWorld(Pos(b));
    driver.runFor(0.3);
    TapWorld(Pos(a));
    driver.runFor(0.3);
    EXPECT_EQ(tool->ActiveDecoration, a);
    EXPECT_EQ(frameSize(), (Vec2{220, 170}));
    EXPECT_EQ(frameRotation(), 20);
    // A selected sticker stands at z -1. On losing the selection it returns to 0 and lets go of
    // the tool.
    EXPECT_EQ(b->transform().position().z, 0);
    EXPECT_EQ(b->getComponent<Decoration>()->decorationTransform, nullptr);
    // This is the world rotation, so the cross has to turn back by the frame's 20 degrees to read
    // 0.
    EXPECT_NEAR(tool->ButtonDelete->transform().rotation(), 0, 1e-4) << "the cross stays upright";
}

TEST_F(SelectionFrame, TheHandleTurnsAndSizesTheStickerWithinTheFramesLimits) {
    GameObject* a = AddSticker(8);
    Vec2 c = Pos(find("Canvas/DecorationTransform"));
    // Turns a world distance from the centre into a frame side. With u world units per UI unit,
    // the handle of a 220 frame is 110 × 1.414 × u away and k is 1.41 / u, which gives about 219,
    // nearly the frame's own side.
    float k = tool->WorldToCanvasPercent;
    // A finger in a direction from the tool's centre, at the distance that asks for a side
    // (before the 180..300 limits).
    struct {
        // The expected turn is the angle of the opposite direction less 135 degrees. For (1, -1)
        // that is 135 - 135 = 0, for (0, 1) it is -90 - 135 = -225. Angles are compared without
        // wrapping, so 135 would not pass for -225.
        Vec2 direction;
        float asked, rotation, side;
    } cases[] = {
        {{1, -1}, 230, 0, 230},          // lower-right diagonal: unturned
        {{1, -1}, 420, 0, 300},          // far out: the largest frame
        {{-1, -1}, 240, -90, 240},       // lower left: a quarter turn
        {{0, 1}, 200, -90 - 135, 200},   // straight up
        {{1, -1}, 100, 0, 180},          // close in: the smallest frame
        {{1, -1}, 175, 0, 180},          // just under the smallest
        {{1, -1}, 305, 0, 300},          // just over the largest
        {{1, 1}, 250, -135 - 135, 250},  // upper right
        {{-2.5f, 1.5f}, 500, std::atan2(-1.5f, 2.5f) * 57.29578f - 135, 300},
    };
    // Each case starts from the frame the one before left behind, so the results also show that
    // earlier drags do not add up.
    for (auto& t : cases) {
        // Dividing by the direction's length makes the offset exactly asked / k long, whatever the
        // length of the direction in the table.
        Vec2 offset = t.direction * (t.asked / k / t.direction.length());
        DragHandleTo(c + offset);
        EXPECT_NEAR(frameRotation(), t.rotation, 1e-3) << offset.x << ", " << offset.y;
        EXPECT_NEAR(frameSize().x, t.side, 1e-2) << offset.x << ", " << offset.y;
        EXPECT_EQ(frameSize().x, frameSize().y) << "square after a drag";
        // The limits hold for the frame, so the sticker itself runs from 160 to 280.
        EXPECT_NEAR(a->transform().sizeDelta().x, frameSize().x - 20, 1e-3);
        EXPECT_NEAR(a->transform().localRotation(), frameRotation(), 1e-4);
        EXPECT_NEAR(tool->ButtonDelete->transform().rotation(), 0, 1e-3);
    }
}

TEST_F(SelectionFrame, TheHandleAndTheCrossActOnlyOnceTheFrameIsFullyIn) {
    GameObject* a = AddSticker(9);
    tool->HideDecorationTransformTool();
    driver.runFor(0.4);
    tool->ShowDecorationTransformTool();
    // Well inside the quarter-second fade-in, so the frame can be seen but must not react yet.
    driver.runFor(0.1);
    Vec2 c = Pos(find("Canvas/DecorationTransform"));
    DragHandleTo(c + Vec2{1.5f, -1.5f});
    EXPECT_EQ(a->transform().sizeDelta(), (Vec2{200, 200})) << "still fading in";
    ASSERT_TRUE(driver.tap("Canvas/DecorationTransform/BoxImage/ButtonDelete"));
    EXPECT_EQ(tool->ActiveDecoration, a) << "nor does the cross";
    driver.runFor(0.3);
    DragHandleTo(c + Vec2{1.5f, -1.5f});
    // The same drag now counts. It asks for more than the largest frame, so the side stops at 300
    // and the sticker gets 300 - 20.
    EXPECT_EQ(a->transform().sizeDelta(), (Vec2{280, 280}));
}

TEST_F(SelectionFrame, TheCrossRemovesTheStickerForGoodAndFadesTheFrameOut) {
    AddSticker(10);
    GameObject* b = AddSticker(11);
    ASSERT_EQ(holder->childCount(), 2);
    driver.runFor(0.3);
    int clicks = audio().countPlays("ButtonClick");
    ASSERT_TRUE(driver.tap("Canvas/DecorationTransform/BoxImage/ButtonDelete"));
    EXPECT_EQ(audio().countPlays("ButtonClick"), clicks + 1);
    EXPECT_TRUE(Log::Contains("X"));
    EXPECT_EQ(tool->ActiveDecoration, nullptr);
    EXPECT_EQ(holder->childCount(), 1);
    EXPECT_NE(holder->child(0), b);
    // The frame stops taking input at once, although it needs another third of a second to
    // disappear.
    EXPECT_FALSE(interactable());
    driver.runFor(0.4);
    EXPECT_EQ(alpha(), 0);
}

TEST_F(SelectionFrame, FadesTakeAQuarterAndAThirdOfASecondAndTheLatestWins) {
    // With no sticker selected, the fades are tested on their own.
    tool->ActiveDecoration = nullptr;
    tool->ShowDecorationTransformTool();
    driver.runFor(0.2);
    // After 0.2 of 0.25 s an even fade stands near 0.8, which the two bounds enclose.
    EXPECT_GT(alpha(), 0.7f);
    EXPECT_LT(alpha(), 0.9f);
    EXPECT_FALSE(interactable());
    driver.runFor(0.1);
    EXPECT_EQ(alpha(), 1);
    EXPECT_TRUE(interactable());

    tool->HideDecorationTransformTool();
    EXPECT_FALSE(interactable()) << "at once";
    driver.runFor(0.3);
    // At 0.3 s a fade of a third of a second is not quite over; the next 0.1 s ends it.
    EXPECT_GT(alpha(), 0);
    driver.runFor(0.1);
    EXPECT_EQ(alpha(), 0);

    // Starts a hide while the show is still running. A show left to run on would bring alpha back
    // up, so the later call has to replace it. The second pair below tests the opposite order.
    tool->ShowDecorationTransformTool();
    driver.runFor(0.1);
    tool->HideDecorationTransformTool();
    driver.runFor(0.5);
    EXPECT_EQ(alpha(), 0) << "the hide came last";
    tool->HideDecorationTransformTool();
    driver.step();
    tool->ShowDecorationTransformTool();
    driver.runFor(0.4);
    EXPECT_EQ(alpha(), 1) << "the show came last";
    EXPECT_TRUE(interactable());
}

}  // namespace fv
