/*
 * Plays the "MixSlush" scene the way a finger would and checks it against the clock, the physics
 * and the sounds. The first fixture starts the scene with a fixed choice of fruit and mould. Its
 * tests drag a dish to the jar, let it dock, tip and go home, and then do the same with the other
 * dish, which stays locked until the first is done. The second fixture empties both dishes during
 * its setup and then turns the blender handle, where mixing time builds up until the scene hears
 * "MixingOver". The fixtures keep raw pointers into the running scene, so after a relaunch or
 * reload a test must fetch them again before it uses them.
 */
#include "TestGame.h"
#include "autoplay/pages/MixSlushPage.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "scenes/preparation/BlenderHandle.h"
#include "scenes/preparation/DishScript.h"
#include "scenes/preparation/MixSlushScene.h"
#include "shell/LevelTransition.h"
#include "shell/Tutorial.h"
#include "state/GameData.h"

namespace fv {

// Counts the reports a scene controller hears, beside the real one.
class MixReports : public Component {
public:
    // Counts calls rather than noting one, so that a second report after the finish would show up
    // as 2.
    int mixingOver = 0;
    void MixingOver() { ++mixingOver; }
    static void Describe(ComponentInfo<MixReports>& info) {
        // Binds the method to the message name, so a "MixingOver" sent to the camera is counted
        // here while the scene controller handles it too.
        info.handler("MixingOver", &MixReports::MixingOver);
    }
};

// Holds the scene controller and both dishes for one visit. Enter() fills these pointers, and a
// test that relaunches has to call Enter() or look them up itself.
class MixSlush : public TestGame {
protected:
    void SetUp() override {
        // The base setup has to come first, because Enter() already drives the game.
        TestGame::SetUp();
        Enter();
    }
    // Enters the scene with strawberries and star-shaped ice, in a freshly started game.
    void Enter() {
        // The two choices count differently: flavour 1 shows fruitsSprites[0], while mould 1 shows
        // iceSprites[1]. All of them are set before StartAt so that the scene finds them when it
        // starts.
        GameData::selectedFlavor = 1;
        GameData::selectedMold = 1;
        GameData::selectedFlavorColor = {1, 0.3f, 0.5f, 1};
        StartAt("MixSlush");
        scene = World::get().mainCamera()->getComponent<MixSlushScene>();
        // A fatal assertion leaves only this function. During SetUp googletest then skips the test
        // body, but when a test calls Enter() itself the test carries on after it.
        ASSERT_NE(scene, nullptr);
        fruit = MixSlushPage::FruitDish();
        ice = MixSlushPage::IceDish();
        // Runs past the first 0.3 s of the scene, after which the pieces are switched off and
        // carried with their dish.
        driver.runFor(0.5);
    }
    Vec2 screen(Vec3 w) const { return Driver::screenOfWorld(w); }
    Vec3 pos(const Component* c) const { return c->transform().position(); }
    // Presses on the dish and drags the finger to `to` over `frames` frames.
    Vec3 DragTo(DishScript* dish, Vec3 to, int frames, bool release = true) {
        // The finger presses on the dish's own position. The value returned at the end is where
        // the finger is, not the dish, which lags behind and may still be catching up. With
        // release set to false the finger stays down, and the caller must lift it at that point.
        Vec3 from = pos(dish);
        driver.press(screen(from));
        driver.step();
        Vec3 p = from;
        for (int i = 1; i <= frames; ++i) {
            // Even steps along a straight line: with 40 frames, frame 10 is a quarter of the way
            // and frame 40 lands exactly on `to`. With 0 frames the finger never moves and `from`
            // is returned.
            p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            driver.move(screen(p));
            driver.step();
        }
        if (release) {
            driver.release(screen(p));
            driver.step();
        }
        return p;
    }
    // Carries the dish over the jar until it docks, then lets go.
    void Dock(DishScript* dish) {
        // The finger is kept down here because the dish trails behind it and is usually not close
        // enough yet when the last of the 40 moves is made.
        Vec3 p = DragTo(dish, dish->SnapPosition->transform().position(), 40, false);
        // Docking while carried is tested only when the pointer moves, so a still finger would
        // wait forever. The finger therefore trembles between its place and 0.01 to the left of
        // it, for at most 60 frames, while the dish catches up.
        for (int i = 0; i < 60 && !dish->bIskoriscen; ++i) {
            p.x += i % 2 ? 0.01f : -0.01f;
            driver.move(screen(p));
            driver.step();
        }
        driver.release(screen(p));
        driver.step();
        // Checked after the release, since letting go over the mouth of the jar also docks the
        // dish. The fatal assertion is why this helper returns void.
        ASSERT_TRUE(dish->bIskoriscen);
    }
    // Asks the scene, not the dish: bIskoriscen is already set when the dish docks, whereas the
    // scene's flag follows only after the glide of 0.5 s, 4 s of tipping and 1 s of return. That
    // makes about 5.5 s, well within the 8 s the tests allow.
    bool used(DishScript* d) const { return d->bFruit ? scene->bFruitDishUsed : scene->bIceDishUsed; }
    void HintAndBlender(bool fruitFirst);
    // The order matters: the second dish cannot be picked up until the first has emptied and gone
    // home, so each is waited for before the next step. The handle is enabled 3 s after the second
    // report, hence the limit of 5 s.
    void EmptyBoth() {
        Dock(fruit);
        ASSERT_TRUE(driver.runUntil([&] { return used(fruit); }, 8));
        Dock(ice);
        ASSERT_TRUE(driver.runUntil([&] { return used(ice); }, 8));
        ASSERT_TRUE(driver.runUntil([&] { return scene->blenderHandle->enabled(); }, 5));
    }
    static Rigidbody2D* body(Collider2D* c) { return c->gameObject().getComponent<Rigidbody2D>(); }
    // The parent that fallen pieces are moved to. Both dishes feed the same one, so it ends up
    // holding fruit and ice together. It is read through `fruit`, which must belong to the current
    // scene.
    GameObject* content() const { return fruit->BlenderParent; }
    MixSlushScene* scene = nullptr;
    DishScript *fruit = nullptr, *ice = nullptr;
};

TEST_F(MixSlush, PiecesShowTheChosenFruitAndMouldAndFallBackToTheFirst) {
    auto sprite = [](Collider2D* c) { return c->gameObject().getComponent<Image>()->sprite; };
    EXPECT_EQ(sprite(fruit->collidersDishContent[0]), fruit->fruitsSprites[0]);
    EXPECT_EQ(sprite(ice->collidersDishContent[0]), ice->iceSprites[1]);
    // Neither value has a picture, one being below the range and the other beyond it, and both
    // must end at index 0. The scene is started again to read them, so the dishes are looked up
    // afresh instead of through the fixture's pointers.
    GameData::selectedFlavor = -1;
    GameData::selectedMold = 99;
    StartAt("MixSlush");
    auto* f = MixSlushPage::FruitDish();
    auto* i = MixSlushPage::IceDish();
    EXPECT_EQ(sprite(f->collidersDishContent[3]), f->fruitsSprites[0]);
    EXPECT_EQ(sprite(i->collidersDishContent[3]), i->iceSprites[0]);
}

TEST_F(MixSlush, PhysicsOfThePiecesOverTime) {
    // 0.3 s after the start: everything off and carried with the dish.
    EXPECT_FALSE(fruit->colliderDish->enabled());
    for (Collider2D* c : fruit->collidersDishContent) {
        EXPECT_FALSE(c->enabled());
        EXPECT_TRUE(body(c)->isKinematic());
    }
    Dock(fruit);
    ASSERT_TRUE(driver.runUntil([&] { return fruit->animDish->currentState() == "DishFruit"; }, 2));
    // The clock starts when the dish begins to tip, not when it docks; the glide of half a second
    // lies between the two.
    double docked = Time::time();
    EXPECT_TRUE(fruit->colliderDish->enabled());
    for (Collider2D* c : fruit->collidersDishContent) {
        EXPECT_TRUE(c->enabled());
        EXPECT_TRUE(body(c)->isDynamic());
    }
    ASSERT_TRUE(driver.runUntil([&] { return fruit->bMovingBack; }, 5));
    EXPECT_NEAR(Time::time() - docked, 4.0, 0.02);
    driver.runUntil([&] { return used(fruit); }, 3);
    EXPECT_NEAR(Time::time() - docked, 5.0, 0.04) << "frozen 1 s after the return began";
    // Frozen is not the same as switched off: the pieces keep their colliders but are kinematic
    // with no speed left, while the dish's own collider is off again.
    EXPECT_FALSE(fruit->colliderDish->enabled());
    for (Collider2D* c : fruit->collidersDishContent) {
        EXPECT_TRUE(c->enabled());
        EXPECT_TRUE(body(c)->isKinematic());
        EXPECT_EQ(body(c)->velocity(), (Vec2{0, 0}));
    }
    Dock(ice);
    ASSERT_TRUE(driver.runUntil([&] { return scene->blenderHandle->enabled(); }, 10));
    driver.step();
    // An empty jar would pass the loop below without testing anything, so the count is checked
    // first. By now the arrival of the blender has set the frozen pieces free again.
    ASSERT_GT(content()->childCount(), 8);
    for (auto& piece : content()->children()) EXPECT_TRUE(piece->getComponent<Rigidbody2D>()->isDynamic());
}

TEST_F(MixSlush, DocksOnTheFirstDragMovementWithinOneAndGlidesInHalfASecond) {
    Vec3 snap = fruit->SnapPosition->transform().position();
    // Measures from the dish's TestPoint, not its centre, and leaves depth out, as only the
    // distance on the screen plane counts for docking.
    auto gap = [&] { return (fruit->TestPoint->transform().position().xy() - snap.xy()).length(); };
    // The finger stops 1.6 to the right of the docking point, outside the radius of 1.0, so the
    // creep that follows crosses the limit slowly.
    Vec3 p = DragTo(fruit, snap + Vec3{1.6f, 0, 0}, 30, false);
    driver.runFor(1.0);  // the dish catches up; a still finger never docks
    EXPECT_FALSE(fruit->bIskoriscen);
    // Creep towards the jar; the test on each movement reads the dish where it stands.
    float before = gap();
    // Moves 0.03 a frame from 1.6 to the right of the jar to 1 beyond it, about 87 frames. The
    // second condition ends the loop if the dish never docks.
    while (!fruit->bIskoriscen && p.x > snap.x - 1) {
        // Taken before the move, because the dish trails the finger and the docking test sees it
        // where the previous frame left it. After the step the dish may already be gliding, and
        // the gap would no longer be the one that was tested.
        before = gap();
        p.x -= 0.03f;
        driver.move(screen(p));
        driver.step();
        if (!fruit->bIskoriscen) {
            EXPECT_GE(before, 1.0f - 1e-4) << "within 1.0 and not docked";
        }
    }
    ASSERT_TRUE(fruit->bIskoriscen) << "docks without lifting the finger";
    EXPECT_LT(before, 1.0f);
    EXPECT_TRUE(DishScript::bAnimationActive);
    // Counted in physics steps rather than seconds because the glide advances with them: 0.5 s at
    // 0.02 s a step is 25.
    int64_t steps = Time::fixedStepCount();
    ASSERT_TRUE(driver.runUntil([&] { return Distance(pos(fruit), snap) < 1e-4; }, 2));
    EXPECT_NEAR(static_cast<double>(Time::fixedStepCount() - steps), 25, 1) << "0.5 s of physics steps";
    driver.release(screen(p));
    driver.step();
    ASSERT_TRUE(driver.runUntil([&] { return fruit->animDish->isInState("DishFruit"); }, 1));
    EXPECT_EQ(audio().countPlays("InsertFruit"), 1);
}

TEST_F(MixSlush, ADishLetGoOverTheJarsMouthTipsAndOneLetGoElsewhereGoesHome) {
    // Drop points in UI units (140 to a world unit, the jar's rim at y = 115);
    // the first is where a child's fruit dish was seen to glide home.
    struct Case {
        bool fruitDish;
        Vec2 at;
        bool tips;
    };
    const Case cases[] = {
        {true, {-22, 87}, true},     // just below the rim, over the mouth
        {true, {-40, 54}, true},     // the bowl down in the mouth, where a child let go in a window
        {true, {0, 200}, true},      // right above the middle of the mouth
        {true, {110, 320}, true},    // high over the far side of the mouth
        {false, {22, 87}, true},     // the ice dish, mirrored
        {false, {-115, 150}, true},  // the ice dish over the near side of the mouth
        {true, {0, -120}, false},    // in front of the jar, below its mouth
        {true, {-300, 0}, false},    // beside the jar
        {false, {250, -40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.fruitDish ? "fruit" : "ice") << " dish at " << c.at.x << ", " << c.at.y);
        // Each case needs its own game: a dish that has tipped can't be used again.
        Relaunch();
        Enter();
        // Chosen only after Enter(), which replaces both pointers.
        DishScript* dish = c.fruitDish ? fruit : ice;
        Vec3 start = dish->StartPosition;
        // Turns UI units into world units: {-22, 87} becomes about (-0.16, 0.62), just under the
        // rim at 115 / 140 = 0.82. The depth stays that of the dish.
        Vec3 to{c.at.x / 140.0f, c.at.y / 140.0f, start.z};
        Vec3 p = DragTo(dish, to, 40, false);
        // With no pointer movement there is no docking test, so the dish can hang over the mouth
        // without docking. What follows is then due to the release alone.
        driver.runFor(0.6);  // the dish catches up with the still finger
        ASSERT_FALSE(dish->bIskoriscen) << "not docked while carried";
        ASSERT_NEAR(Distance(dish->TestPoint->transform().position(), to), 0, 0.15) << "carried there";
        driver.release(screen(p));
        driver.step();
        EXPECT_EQ(dish->bIskoriscen, c.tips);
        if (c.tips) {
            Vec3 snap = dish->SnapPosition->transform().position();
            EXPECT_TRUE(driver.runUntil([&] { return Distance(pos(dish), snap) < 1e-4; }, 0.7))
                << "it goes to its tipping place";
            EXPECT_TRUE(driver.runUntil(
                [&] { return dish->animDish->isInState(c.fruitDish ? "DishFruit" : "DishIce"); }, 0.2));
            EXPECT_TRUE(driver.runUntil([&] { return used(dish); }, 7)) << "and empties into the jar";
        } else {
            // Both conditions are needed, since bMovingBack is also false for a dish that never
            // set off. The position is compared exactly because the return finishes on
            // StartPosition itself.
            EXPECT_TRUE(driver.runUntil([&] { return !dish->bMovingBack && pos(dish) == start; }, 1.5));
        }
    }
}

TEST_F(MixSlush, DishIsNeverLiftedAboveTwoPointFour) {
    // Over to the middle first, then straight up between the two docking
    // points, so the dish never comes near enough to dock.
    Vec3 p = DragTo(fruit, Vec3{0.1f, -2.0f, 0}, 20, false);
    // Raises the finger by 0.22 a frame from -2.0 to 4.6, far above the 2.4 at which the dish has
    // to stop.
    for (int i = 1; i <= 30; ++i) {
        p.y = -2.0f + 6.6f * static_cast<float>(i) / 30;
        driver.move(screen(p));
        driver.step();
    }
    ASSERT_FALSE(fruit->bIskoriscen);
    float highest = 0;
    // The small swings keep drag movements coming, so the limit is tested on moves as well as on
    // the dish catching up.
    for (int i = 0; i < 90; ++i) {
        p.x += i % 2 ? 0.02f : -0.02f;
        driver.move(screen(p));
        driver.step();
        highest = std::max(highest, pos(fruit).y);
    }
    EXPECT_LE(highest, 2.4f + 1e-4);
    // Shows that the dish really reached its ceiling; without this a dish that hardly rose would
    // pass too.
    EXPECT_GT(highest, 2.3f);
    // diffPos is the offset between dish and finger from the moment of the grab, so the dish
    // should stand at the finger's x plus that offset.
    EXPECT_NEAR(pos(fruit).x, p.x + (fruit->diffPos.x), 0.1) << "still follows sideways";
    driver.release(screen(p));
    driver.step();
}

TEST_F(MixSlush, DropAwayReturnsToItsPlaceAndParentAgainAndAgain) {
    Vec3 start = fruit->StartPosition;
    GameObject* parent = fruit->DishStartParent;
    // The second round shows that an abandoned drag leaves nothing behind that would spoil the
    // next one.
    for (int round = 0; round < 2; ++round) {
        DragTo(fruit, start + Vec3{0.8f, 1.5f, 0}, 20);
        // One frame after the release the dish is still under the holder for the active item; it
        // gets its old parent back only when it is home.
        EXPECT_EQ(fruit->gameObject().parent(), fruit->ActiveItemHolder);
        ASSERT_TRUE(driver.runUntil([&] { return !fruit->bMovingBack; }, 2));
        EXPECT_EQ(pos(fruit), start);
        EXPECT_EQ(fruit->gameObject().parent(), parent);
        EXPECT_FALSE(fruit->bIskoriscen);
        driver.runFor(0.2);
        EXPECT_NEAR(fruit->Shadow->color.a, 1, 1e-4) << "the shadow is back";
    }
}

TEST_F(MixSlush, TheShadowComesBackOverTheLastFifthOfTheWayHome) {
    Vec3 start = fruit->StartPosition;
    Vec3 from = DragTo(fruit, start + Vec3{0.8f, 1.5f, 0}, 20, false);
    driver.runFor(0.5);  // the dish catches up with the still finger
    // Replaces the finger's position with that of the dish, because the progress below is measured
    // from where the return really starts.
    from = pos(fruit);
    ASSERT_NEAR(fruit->Shadow->color.a, 0, 1e-4) << "hidden while carried";
    driver.release(screen(from));
    float way = Distance(from, start);
    bool between = false;
    // The release is handled only in the first step, so bMovingBack may still be false before it;
    // without the i == 0 case the loop might never run.
    for (int i = 0; i < 60 && (i == 0 || fruit->bMovingBack); ++i) {
        driver.step();
        // The share of the way covered, from 0 at the drop to 1 at home. At 0.9 the shade should
        // be (0.9 - 0.8) x 5 = 0.5.
        float p = Distance(from, pos(fruit)) / way;
        float a = fruit->Shadow->color.a;
        // The shade follows the return one physics step behind: (p - 0.8) x 5
        // for the progress p of that step.
        EXPECT_LE(a, std::max(0.0f, (p - 0.8f) * 5) + 0.02f) << "at " << p << " of the way";
        // The lower bound allows for two physics steps of delay. The return lasts 1 s, so 0.04 s
        // is also 0.04 of the way: at 0.9 the shade may be as low as 0.3 - 0.02 = 0.28.
        EXPECT_GE(a, std::max(0.0f, (p - 0.8f - 2 * Time::fixedDeltaTime()) * 5) - 0.02f) << "at " << p;
        // A shadow that jumped from 0 to 1 would never be seen between these values.
        if (a > 0.2f && a < 0.8f) between = true;
    }
    EXPECT_FALSE(fruit->bMovingBack);
    EXPECT_TRUE(between) << "it fades in, it does not pop";
    EXPECT_NEAR(fruit->Shadow->color.a, 1, 1e-4);
}

TEST_F(MixSlush, APieceGoesToTheBlenderOnceItIsBelowHalfAUnit) {
    Dock(fruit);
    ASSERT_TRUE(driver.runUntil([&] { return fruit->bTestChangeParent; }, 1)) << "the dish tips";
    // Two pieces held still just above and just below the line while the dish tips.
    Collider2D* above = fruit->collidersDishContent[0];
    Collider2D* below = fruit->collidersDishContent[1];
    for (auto [c, y] : {std::pair{above, 0.52f}, std::pair{below, 0.48f}}) {
        ASSERT_EQ(c->gameObject().parent(), &fruit->gameObject());
        // Taken out of the simulation, the piece does not fall, so neither gravity nor a bump from
        // another piece carries it over the line at 0.5.
        body(c)->setSimulated(false);
        c->transform().setPosition({0.1f, y, 0});
    }
    ASSERT_TRUE(driver.runUntil([&] { return used(fruit); }, 8));
    EXPECT_EQ(above->gameObject().parent(), &fruit->gameObject()) << "0.52 stays with the dish";
    EXPECT_EQ(below->gameObject().parent(), content()) << "0.48 goes to the blender";
}

TEST_F(MixSlush, ADishCaughtOnItsWayBackStaysInTheHand) {
    Vec3 start = fruit->StartPosition;
    DragTo(fruit, start + Vec3{0.9f, 2.0f, 0}, 20);
    driver.step(5);
    ASSERT_TRUE(fruit->bMovingBack) << "still on its way back";
    Vec3 caught = pos(fruit);
    // The later check demands more than 0.4 from home, so the catch has to happen clearly farther
    // out than that.
    ASSERT_GT(Distance(caught, start), 0.5f);
    // Taken again half way home and carried off the other way for a second:
    // the old return must not snap it back to its place under the finger.
    driver.press(screen(caught));
    driver.step();
    Vec3 p = caught;
    // The smallest distance over all frames is kept, since a jump home might last a single frame
    // and be gone by the end.
    float nearestStart = Distance(caught, start);
    // 60 frames are 1 s, as long as a whole return, so the old one would have had time to finish.
    // By the end the finger is 0.3 to the right of the catch and 0.6 above it.
    for (int i = 1; i <= 60; ++i) {
        p = caught + Vec3{0.005f, 0.01f, 0} * static_cast<float>(i);
        driver.move(screen(p));
        driver.step();
        nearestStart = std::min(nearestStart, Distance(pos(fruit), start));
    }
    EXPECT_TRUE(fruit->bDrag);
    EXPECT_GT(nearestStart, 0.4f) << "the dish jumped back to its place while held";
    EXPECT_EQ(fruit->gameObject().parent(), fruit->ActiveItemHolder) << "still drawn above the rest";
    driver.release(screen(p));
    driver.step();
    ASSERT_TRUE(driver.runUntil([&] { return !fruit->bMovingBack; }, 2));
    EXPECT_EQ(pos(fruit), start);
    EXPECT_EQ(fruit->gameObject().parent(), fruit->DishStartParent);
}

TEST_F(MixSlush, FocusRegainedDuringADragSendsTheDishHome) {
    DragTo(fruit, pos(fruit) + Vec3{0.5f, 1.2f, 0}, 20, false);
    driver.focus(false);
    driver.step();
    driver.focus(true);
    driver.step();
    EXPECT_FALSE(fruit->bDrag);
    ASSERT_TRUE(driver.runUntil([&] { return !fruit->bMovingBack; }, 2));
    EXPECT_EQ(pos(fruit), fruit->StartPosition);
    // The finger has been down all along, although regaining focus ended the drag; it is lifted so
    // that the pointer does not stay pressed.
    driver.release(Driver::screenOfWorld(pos(fruit)));
    driver.step();
}

TEST_F(MixSlush, OtherDishIsLockedWhileOneDocksTipsAndReturnsAndAUsedDishForever) {
    Dock(fruit);
    Vec3 iceStart = pos(ice);
    // Tries a full drag on the ice dish and expects no effect at all. The position must match
    // exactly, so even a slight shift that was undone too late would fail. `when` names the stage
    // in the failure message.
    auto tryIce = [&](const char* when) {
        DragTo(ice, iceStart + Vec3{0, 1.0f, 0}, 10, false);
        EXPECT_FALSE(ice->bDrag) << when;
        driver.release(screen(iceStart + Vec3{0, 1.0f, 0}));
        driver.step();
        EXPECT_EQ(pos(ice), iceStart) << when;
    };
    tryIce("docking");
    ASSERT_TRUE(driver.runUntil([&] { return fruit->animDish->isInState("DishFruit"); }, 1));
    // Lands well inside the 4 s of tipping.
    driver.runFor(1.5);
    tryIce("tipping");
    ASSERT_TRUE(driver.runUntil([&] { return fruit->bMovingBack; }, 4));
    // Three frames into a return that takes 1 s, so the fruit dish is still on its way during the
    // try.
    driver.step(3);
    tryIce("returning");
    ASSERT_TRUE(driver.runUntil([&] { return !DishScript::bAnimationActive; }, 3));
    EXPECT_EQ(pos(fruit), fruit->StartPosition);
    // The ice dish moves again; the used fruit dish never does.
    DragTo(ice, iceStart + Vec3{0, 1.0f, 0}, 10, false);
    EXPECT_TRUE(ice->bDrag);
    driver.release(screen(iceStart + Vec3{0, 1.0f, 0}));
    driver.runFor(1.0);
    Vec3 fruitStart = pos(fruit);
    DragTo(fruit, fruitStart + Vec3{0, 1.5f, 0}, 20);
    EXPECT_EQ(pos(fruit), fruitStart);
}

TEST_F(MixSlush, FallenPiecesGoToTheBlenderAndAStuckOneGoesBackAndIsNeverMixed) {
    Collider2D* stuck = fruit->collidersDishContent.back();
    Dock(fruit);
    driver.step();
    body(stuck)->setSimulated(false);  // caught on the rim: it never leaves the dish
    ASSERT_TRUE(driver.runUntil([&] { return used(fruit); }, 8));
    EXPECT_EQ(stuck->gameObject().parent(), &fruit->gameObject());
    // Counted by parent, because a piece belongs to the jar once it has been moved under the
    // blender. The one held back must be the only one missing.
    int fell = 0;
    for (Collider2D* c : fruit->collidersDishContent)
        if (c->gameObject().parent() == content()) {
            ++fell;
            EXPECT_LT(c->transform().position().y, 0.5f);
        }
    EXPECT_EQ(fell, static_cast<int>(fruit->collidersDishContent.size()) - 1);
    Dock(ice);
    ASSERT_TRUE(driver.runUntil([&] { return scene->blenderHandle->enabled(); }, 10));
    // Sets the mixing time so far on that a single call finishes the mix, without turning the
    // handle. Finishing hides the pieces under the blender's parent; the stuck piece is still
    // under its dish and stays visible.
    scene->blenderHandle->mixingTime = 11;
    scene->blenderHandle->MixingSlush();
    EXPECT_TRUE(stuck->gameObject().activeSelf()) << "it was never in the jar";
    for (auto& piece : content()->children()) EXPECT_FALSE(piece->activeSelf());
}

TEST_F(MixSlush, EveryPieceTippedInLandsInTheGlassAndStaysThere) {
    // The glass narrows from 106 UI units either side of the middle at its top
    // (y 105) to 94 at its bottom (y -185); 1 world unit is 140 UI units.
    auto halfWidth = [](float y) {
        // 290 is the height of the glass, 105 + 185. At y = 0, t is 185 / 290 = 0.64 and the half
        // width is (94 + 7.7) / 140 = 0.73. The clamp keeps the top width for anything above the
        // rim.
        float t = std::clamp((y * 140 + 185) / 290, 0.0f, 1.0f);
        return (94 + 12 * t) / 140;
    };
    // Both orders are played because the second load drops onto the first, which is frozen by
    // then.
    for (bool fruitFirst : {true, false}) {
        SCOPED_TRACE(fruitFirst ? "fruit first" : "ice first");
        if (!fruitFirst) {
            Relaunch();
            Enter();
        }
        DishScript* first = fruitFirst ? fruit : ice;
        DishScript* second = fruitFirst ? ice : fruit;
        Dock(first);
        ASSERT_TRUE(driver.runUntil([&] { return used(first); }, 8));
        Dock(second);
        ASSERT_TRUE(driver.runUntil([&] { return scene->blenderHandle->enabled(); }, 10));
        driver.runFor(3);  // the pile settles, free again
        EXPECT_EQ(content()->childCount(), 16) << "every piece went into the jar";
        for (auto& piece : content()->children()) {
            Vec3 p = piece->transform().position();
            EXPECT_GT(p.y * 140, -190) << piece->path() << " is not in the jar";
            // Allows 20 UI units, 0.14 world units, from a piece's centre to its edge. At y = 0
            // the centre may therefore be at most about 0.59 from the middle, including the slack
            // of 0.01.
            EXPECT_LE(std::fabs(p.x) + 20.0f / 140, halfWidth(p.y) + 0.01f) << piece->path() << " pokes out";
        }
    }
}

TEST_F(MixSlush, PiecesFallIntoTheJarAfterAWeightlessScene) {
    // The cup decoration scene turns gravity off for its stickers; the mix
    // scene sets its own, so the pieces still fall out of the dish.
    Physics2D::setGravity({0, 0});
    // Loads the scene directly in the running game, so it starts with the zero gravity set just
    // above. Only `scene` and `fruit` are fetched again, as nothing else is used afterwards.
    World::get().loadSceneNow("MixSlush");
    driver.step();
    scene = World::get().mainCamera()->getComponent<MixSlushScene>();
    fruit = MixSlushPage::FruitDish();
    driver.runFor(0.5);
    EXPECT_LT(Physics2D::gravity().y, -9);
    Dock(fruit);
    ASSERT_TRUE(driver.runUntil([&] { return used(fruit); }, 8));
    EXPECT_EQ(content()->childCount(), static_cast<int>(fruit->collidersDishContent.size()));
}

// Shared by the two tests below, one for each order. It follows the hint after the first dish and
// then the arrival of the blender, timed from the second dish's report.
void MixSlush::HintAndBlender(bool fruitFirst) {
    DishScript* first = fruitFirst ? fruit : ice;
    DishScript* second = fruitFirst ? ice : fruit;
    Dock(first);
    ASSERT_TRUE(driver.runUntil([&] { return used(first); }, 8));
    EXPECT_EQ(Tutorial::Instance->phase, fruitFirst ? 0 : 1) << "the hint shows the other dish";
    // The blender base shows 1 s after both dishes are done, so 3 s without it prove that one dish
    // is not enough.
    driver.runFor(3.0);
    EXPECT_FALSE(scene->animBlender->isInState("ShowBlenderBase"));
    Dock(second);
    ASSERT_TRUE(driver.runUntil([&] { return used(second); }, 8));
    double reported = Time::time();
    ASSERT_TRUE(driver.runUntil([&] { return scene->animBlender->isInState("ShowBlenderBase"); }, 2));
    EXPECT_NEAR(Time::time() - reported, 1.0, 0.02);
    ASSERT_TRUE(driver.runUntil([&] { return scene->blenderHandle->enabled(); }, 3));
    // Measured from the same report as the base: the base at 1 s, the handle usable at 3 s.
    EXPECT_NEAR(Time::time() - reported, 3.0, 0.02);
    EXPECT_TRUE(scene->animTutorialRotate->isInState("ShowCircle"));
}

TEST_F(MixSlush, FruitFirstHintsTheIceDishAndTheBlenderComesAfterBoth) {
    HintAndBlender(true);
}

TEST_F(MixSlush, IceFirstHintsTheFruitDishAndTheBlenderComesAfterBoth) {
    HintAndBlender(false);
}

TEST_F(MixSlush, DishReportsOtherThanZeroAndOneSetNothing) {
    scene->DishUsed(5);
    scene->DishUsed(-1);
    EXPECT_FALSE(scene->bFruitDishUsed);
    EXPECT_FALSE(scene->bIceDishUsed);
    // The same dish reported twice must not count as both. The 4 s that follow outlast the 3 s
    // after which the handle would be enabled.
    scene->DishUsed(0);
    scene->DishUsed(0);
    driver.runFor(4);
    EXPECT_FALSE(scene->blenderHandle->enabled());
}

// --- the handle

class Blender : public MixSlush {
protected:
    void SetUp() override {
        MixSlush::SetUp();
        // The name has to be registered before addComponentByName can find it. The counter goes on
        // the camera, where the scene controller also sits.
        RegisterForTests<MixReports>("MixReports");
        reports = static_cast<MixReports*>(World::get().mainCamera()->addComponentByName("MixReports"));
        EmptyBoth();
        handle = scene->blenderHandle;
        // The handle turns about its own position, so this stays valid as the centre of the
        // finger's circle while it moves.
        pivot = pos(handle);
        driver.runFor(0.5);
    }
    // A point 0.65 from the pivot, with 0 degrees straight below and 90 to the right, the same
    // convention as PointerAngle. at(90) is the pivot plus (0.65, 0).
    Vec3 at(float degrees) const {
        float a = degrees * 3.14159265f / 180.0f;
        return pivot + Vec3{0.65f * std::sin(a), -0.65f * std::cos(a), 0};
    }
    // Presses at `from` degrees and turns by `step` degrees per frame.
    float Turn(float from, float step, int frames, bool release = true) {
        driver.press(screen(at(from)));
        driver.step();
        float a = from + 12;  // far enough to begin the drag
        driver.move(screen(at(a)));
        driver.step();
        // Starts at 1 because the move that begins the drag is the first turning frame. Turn(0, 6,
        // 60) thus ends at 12 + 59 x 6 = 366 degrees and mixes for 60 frames, or 1 s. The last
        // angle is returned so that the caller can go on from there.
        for (int i = 1; i < frames; ++i) {
            a += step;
            driver.move(screen(at(a)));
            driver.step();
        }
        if (release) {
            driver.release(screen(at(a)));
            driver.step();
        }
        return a;
    }
    // The sound is on when it has been started more often than stopped.
    bool humming() { return audio().countPlays("Blender") > audio().countStops("Blender"); }
    MixReports* reports = nullptr;
    BlenderHandle* handle = nullptr;
    Vec3 pivot;
};

TEST_F(Blender, FollowsTheFingerWithTheGrabOffsetAndMixesOnlyWhileItMoves) {
    float rot0 = handle->transform().rotation();
    // With one frame only the opening move is made, so the finger is at 40 + 12 = 52 degrees. That
    // is the 52 in the next check: the offset is fixed when the drag begins, not at the press.
    float a = Turn(40, 4, 1, false);  // grabbed 40 degrees off the arm
    EXPECT_NEAR(handle->diffAngle, rot0 - 52, 0.5f) << "no jump when grabbed off the arm";
    EXPECT_NEAR(handle->transform().rotation(), rot0, 0.5f);
    for (int i = 0; i < 10; ++i) {
        a += 5;
        driver.move(screen(at(a)));
        driver.step();
    }
    // The expected angle takes the same way through screen coordinates as the real pointer, so
    // rounding there affects both sides alike.
    EXPECT_NEAR(handle->transform().rotation(),
                BlenderHandle::PointerAngle(EventSystem::screenToWorld(screen(at(a))).xy(), pivot.xy()) +
                    handle->diffAngle,
                0.01f);
    EXPECT_TRUE(humming());
    float mixed = handle->mixingTime;
    driver.runFor(1.0);  // finger held still on the handle
    EXPECT_NEAR(handle->mixingTime, mixed + 0.1f, 1e-4)
        << "the turn ends a tenth of a second after the last move";
    mixed = handle->mixingTime;
    EXPECT_FALSE(humming()) << "silent while still";
    a += 5;
    driver.move(screen(at(a)));
    driver.step();
    // A single move after a rest adds just the frame it falls in, not the time spent resting.
    EXPECT_NEAR(handle->mixingTime, mixed + 1.0f / 60.0f, 1e-5);
    EXPECT_TRUE(humming());
    driver.release(screen(at(a)));
    driver.step();
    EXPECT_FALSE(humming());
}

TEST_F(Blender, TheMixTakesTheSameTimeWhateverTheRateOfMovesAndFrames) {
    // The same steady turn (360 degrees a second), reported by devices that
    // send 25 or 60 moves a second, on a 60 or 30 frames a second screen.
    struct Case {
        double frameTime;
        int movesPerSecond;
    };
    bool first = true;
    for (Case c : {Case{1.0 / 60, 60}, Case{1.0 / 60, 25}, Case{1.0 / 30, 25}}) {
        SCOPED_TRACE(testing::Message() << c.movesPerSecond << " moves a second, frames of " << c.frameTime);
        if (!first) {
            // The dishes are emptied at the usual frame time; only the turning is measured at the
            // rate of the case.
            driver.setFrameTime(1.0 / 60);
            Relaunch();
            Enter();
            // The relaunch took the old counter with the old camera, so a new one is added. Its
            // type is still registered from SetUp.
            reports = static_cast<MixReports*>(World::get().mainCamera()->addComponentByName("MixReports"));
            EmptyBoth();
            handle = scene->blenderHandle;
            driver.runFor(0.5);
        }
        first = false;
        driver.setFrameTime(c.frameTime);
        driver.press(screen(at(0)));
        driver.step();
        float a = 12;
        driver.move(screen(at(a)));
        driver.step();
        double began = now(), nextMove = began + 1.0 / c.movesPerSecond;
        while (reports->mixingOver == 0 && now() - began < 40) {
            // The tiny tolerance keeps a move in its frame when the added-up times differ in the
            // last digits.
            if (now() >= nextMove - 1e-9) {
                // 25 moves a second turn 14.4 degrees each, 60 turn 6. At 25 they are 0.04 s
                // apart, inside the 0.1 s for which a move counts, so the turning never lapses
                // between them.
                a += 360.0f / static_cast<float>(c.movesPerSecond);
                driver.move(screen(at(a)));
                // Advances from the planned time, not from now, so that rounding to whole frames
                // does not slow the average rate.
                nextMove += 1.0 / c.movesPerSecond;
            }
            driver.step();
        }
        EXPECT_EQ(reports->mixingOver, 1);
        EXPECT_NEAR(now() - began, handle->requiredMixingTime, 0.15) << "seconds of turning to mix";
        driver.release(screen(at(a)));
        driver.step();
    }
    driver.setFrameTime(1.0 / 60);
}

TEST_F(Blender, AMoveCountsTheFramesUpToATenthOfASecondAfterIt) {
    float a = Turn(0, 6, 30, false);
    float mixed = handle->mixingTime;
    double moved = now();
    driver.step(3);
    EXPECT_NEAR(handle->mixingTime, mixed + 3.0f / 60, 1e-4) << "the frames after a move turn";
    EXPECT_TRUE(humming()) << "and hum";
    driver.runUntil([&] { return now() - moved > 0.1 + 1e-6; }, 1);
    EXPECT_NEAR(handle->mixingTime, mixed + 0.1f, 1e-4) << "up to 0.1 s after the last move";
    mixed = handle->mixingTime;
    driver.runFor(0.5);
    EXPECT_EQ(handle->mixingTime, mixed) << "a still handle does not mix";
    EXPECT_FALSE(humming());
    driver.release(screen(at(a)));
    driver.step();
}

TEST_F(Blender, BackAndForthMixesAsFastAsOneWayAndTheSlushRisesInItsColour) {
    float a = Turn(0, 6, 60, false);
    float oneWay = handle->mixingTime;
    EXPECT_TRUE(scene->animTutorialRotate->isInState("Hidden")) << "the turning hint steps aside";
    for (int i = 0; i < 60; ++i) {
        // Ten frames back, then ten forward, three times over, so the finger ends at the angle
        // where it started. Had the turns been summed with their sign, the mix would have gained
        // nothing.
        a += (i / 10) % 2 ? 6.0f : -6.0f;
        driver.move(screen(at(a)));
        driver.step();
    }
    EXPECT_NEAR(handle->mixingTime, 2 * oneWay, 1e-4);
    EXPECT_NEAR(oneWay, 1.0f, 1e-4);
    Image* slush = scene->imgSlush;
    float f = handle->mixingTime / handle->requiredMixingTime;
    EXPECT_NEAR(slush->transform().sizeDelta().y, f * handle->slushRect.y, 1e-3);
    // The slush starts half transparent and is opaque when done: a fifth of the way gives 0.6.
    EXPECT_NEAR(slush->color.a, 0.5f + 0.5f * f, 1e-4);
    EXPECT_EQ(slush->color.r, GameData::selectedFlavorColor.r);
    EXPECT_EQ(slush->color.b, GameData::selectedFlavorColor.b);
    driver.release(screen(at(a)));
    driver.step();
}

TEST_F(Blender, FirstKickAfterHalfASecondOfTurningThenEveryHalfSecond) {
    // 29 frames are 0.48 s, one frame short of the first kick.
    float a = Turn(0, 6, 29, false);
    EXPECT_EQ(handle->addForceTime, 0.5f) << "no kick before 0.5 s of turning";
    for (float due : {1.0f, 1.5f, 2.0f}) {
        // addForceTime holds the mixing time at which the next kick is due. Once the mix passes
        // 0.5 it moves to 1.0, so each value is reached half a second before it is due. The small
        // margin absorbs the rounding of summed frame times.
        while (handle->mixingTime <= due - 0.5f + 1e-6f) {
            a += 6;
            driver.move(screen(at(a)));
            driver.step();
        }
        EXPECT_EQ(handle->addForceTime, due);
    }
    driver.runFor(1.0);
    EXPECT_EQ(handle->addForceTime, 2.0f) << "no kicks while the finger rests";
    driver.release(screen(at(a)));
    driver.step();
}

TEST_F(Blender, AKickPushesAtMostThreeBottomPiecesUpOverOnePhysicsStep) {
    // Three pieces alone at the bottom, the rest put aside, and no gravity, so
    // the only push is the kick: three forces of 300 over one step of 0.02 s.
    std::vector<Rigidbody2D*> bodies;
    int n = 0;
    for (auto& p : content()->children()) {
        auto rb = p->getComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
        if (n < 3) {
            p->transform().setPosition({-0.35f + 0.35f * static_cast<float>(n), -1.0f, 0});
            bodies.push_back(rb);
        } else {
            p->transform().setPosition({0, 0.4f, 0});
            // Inactive pieces cannot be hit or bump into the three that are measured.
            p->setActive(false);
        }
        ++n;
    }
    driver.step();
    handle->AddForce();
    driver.step();
    float push = 0;
    for (auto rb : bodies) push += rb->velocity().y;
    // 3 x 300 x 0.02 = 18, the speed that these forces give to bodies of mass 1. The sum is
    // compared because it does not depend on which of the three take the pushes.
    EXPECT_NEAR(push, 3 * 300 * Time::fixedDeltaTime(), 0.05f);
    // A jar with nothing at the bottom: the tries run out and nothing moves.
    for (auto rb : bodies) {
        // At 0.4 the pieces are too high to count as lying at the bottom, so the kick finds none
        // to push.
        rb->gameObject().transform().setPosition({0, 0.4f, 0});
        rb->setVelocity({0, 0});
    }
    driver.step();
    handle->AddForce();
    driver.step();
    for (auto rb : bodies) EXPECT_NEAR(rb->velocity().y, 0, 1e-4);
}

TEST_F(Blender, ExactlyOneMixingOverThenItRestsAndTheSceneRefillsTheFlavour) {
    // 700 frames are about 11.7 s of turning, enough to finish the mix with frames to spare. Those
    // extra moves must not bring a second report.
    float a = Turn(0, 6, 700);
    EXPECT_EQ(reports->mixingOver, 1);
    EXPECT_FALSE(handle->enabled());
    for (auto& p : content()->children()) EXPECT_FALSE(p->activeSelf());
    EXPECT_TRUE(GameData::bFillFlavor);
    float rot = handle->transform().rotation(), mixed = handle->mixingTime;
    Turn(a, 6, 60);
    EXPECT_EQ(handle->transform().rotation(), rot) << "after the finish the handle does nothing";
    EXPECT_EQ(handle->mixingTime, mixed);
    EXPECT_EQ(reports->mixingOver, 1);
    ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 4));
    EXPECT_TRUE(WaitForScene("SelectFlavor"));
}

TEST_F(Blender, FocusRegainedMidTurnEndsThatDragAndANewOneGoesOn) {
    float a = Turn(0, 6, 20, false);
    float mixed = handle->mixingTime;
    driver.focus(false);
    driver.step();
    driver.focus(true);
    driver.step();
    // The finger is still down and moving, but the drag it belonged to ended when focus came back.
    // Only a new press mixes again.
    for (int i = 0; i < 10; ++i) {
        a += 6;
        driver.move(screen(at(a)));
        driver.step();
    }
    EXPECT_EQ(handle->mixingTime, mixed) << "the old drag is ignored";
    driver.release(screen(at(a)));
    driver.step();
    Turn(a, 6, 10);
    EXPECT_GT(handle->mixingTime, mixed) << "mixing carries over into the new drag";
}

TEST_F(MixSlush, TheSameSeedGivesTheSamePile) {
    // The whole visit twice, each in a freshly started game with the same seed.
    auto visit = [&] {
        Relaunch();
        // Seeded before the scene starts, so that everything it draws at random comes from the
        // same sequence on both visits.
        Random::seed(42);
        GameData::selectedFlavor = 1;
        StartAt("MixSlush");
        scene = World::get().mainCamera()->getComponent<MixSlushScene>();
        fruit = MixSlushPage::FruitDish();
        ice = MixSlushPage::IceDish();
        driver.runFor(0.5);
        EmptyBoth();
        BlenderHandle* handle = scene->blenderHandle;
        Vec3 pivot = pos(handle);
        for (int i = 0; i < 120; ++i) {
            // 0.1 radians a frame for 120 frames is about 2 s of turning, long enough for several
            // kicks to stir the pile.
            float a = 0.1f * static_cast<float>(i);
            Vec2 p = screen(pivot + Vec3{0.65f * std::sin(a), -0.65f * std::cos(a), 0});
            if (i == 0)
                driver.press(p);
            else
                driver.move(p);
            driver.step();
        }
        driver.runFor(1.0);
        std::vector<Vec3> out;
        for (auto& p : content()->children()) out.push_back(p->transform().position());
        return out;
    };
    std::vector<Vec3> first = visit();
    ASSERT_FALSE(first.empty());
    // Compared without any tolerance and in child order, so the smallest difference between the
    // two runs fails.
    EXPECT_EQ(visit(), first);
}

TEST_F(Blender, PointerAngleIsZeroBelowNinetyRightAndMinusNinetyLeft) {
    Vec2 o{1, 1};
    EXPECT_NEAR(BlenderHandle::PointerAngle({1, 0}, o), 0, 1e-4);
    EXPECT_NEAR(BlenderHandle::PointerAngle({2, 1}, o), 90, 1e-4);
    EXPECT_NEAR(BlenderHandle::PointerAngle({0, 1}, o), -90, 1e-4);
    // Straight up is where the angle wraps round, so 180 and -180 are both accepted.
    EXPECT_NEAR(std::fabs(BlenderHandle::PointerAngle({1, 2}, o)), 180, 1e-4);
}

}  // namespace fv

namespace fv {

// The celebration after the mix: 3 s of confetti, then the refill scene.
TEST_F(MixSlush, TheCelebrationLastsThreeSecondsBeforeTheCurtainCloses) {
    const double mixed = Time::time();
    // Sends the report directly, which starts the celebration without emptying the dishes or
    // turning the handle.
    World::get().mainCamera()->sendMessage("MixingOver");
    EXPECT_TRUE(GameData::bFillFlavor);
    ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 5));
    EXPECT_NEAR(Time::time() - mixed, 3.0, 0.02);
    EXPECT_EQ(LevelTransition::nextLevelName, "SelectFlavor");
}

}  // namespace fv
