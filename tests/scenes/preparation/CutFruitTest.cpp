/*
 * Plays the cut-fruit scene with simulated presses, moves and releases and checks the knife's
 * stroke, the cuts, the way from one fruit to the next and the pause behind the home pop-up. Most
 * tests call Enter, which returns once the first stroke is open, then Grab and MoveTo or a whole
 * CutStroke, and wait for the knife to be ready before the next stroke. The tests of the fruit's
 * flight start the scene themselves, because Enter returns only after the flight. The last test
 * feeds a faulty scene text straight to the loader.
 */
#include <array>

#include "TestGame.h"
#include "autoplay/pages/AreYouSure.h"
#include "autoplay/pages/CutFruitPage.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/EventSystem.h"
#include "scenes/preparation/CutFruitScene.h"
#include "scenes/preparation/Knife.h"
#include "shell/LevelTransition.h"
#include "shell/Tutorial.h"
#include "state/GameData.h"

namespace fv {

// The cut-fruit scene on its real data, driven through the pointer.
class CutFruit : public TestGame {
protected:
    void Enter(int flavour) {
        // Set before the scene starts, since the scene picks its fruit by this number. A failed
        // ASSERT below leaves only Enter, so the calling test would run on.
        GameData::selectedFlavor = flavour;
        StartAt("CutFruit");
        scene = World::get().mainCamera()->getComponent<CutFruitScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(WaitForStroke());
    }
    bool WaitForStroke(double max = 10) { return driver.runUntil(CutFruitPage::KnifeReady, max); }
    Vec3 knife() const { return scene->knife->transform().position(); }
    Vec2 screen(Vec3 w) const { return Driver::screenOfWorld(w); }
    // Takes the knife by its handle; the drag begins with the first movement.
    Vec3 Grab() {
        Vec3 p = knife() + Vec3{0.3f, 1.2f, 0};
        driver.press(screen(p));
        driver.step();
        p.y -= 0.15f;
        driver.move(screen(p));
        driver.step();
        // This is the finger's point, not the knife's. Callers go on from it, so their next move
        // is measured from where the finger really is.
        return p;
    }
    void MoveTo(Vec3 p, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The sideways wobble of 0.01 makes every frame a real movement even when p stays the
            // same; a resting finger would not drag.
            driver.move(screen(p + Vec3{i % 2 ? 0.01f : -0.01f, 0, 0}));
            driver.step();
        }
    }
    void release(Vec3 p) {
        driver.release(screen(p));
        driver.step();
    }
    // One whole stroke through the pointer: down past the bottom until it cuts.
    void CutStroke() {
        // cutNo is the number of the stroke to come, starting at 1. Right after a fruit's last cut
        // it stands one past maxCuts, 3 for a fruit of two cuts, and it is back at 1 when the next
        // fruit is ready.
        int cut = scene->cutNo;
        Vec3 p = Grab();
        // At most 200 x 0.05 = 10 units down. The loop ends with the cut, so the finger does not
        // wander on into the next stroke.
        for (int i = 0; i < 200 && scene->cutNo == cut; ++i) {
            p.y -= 0.05f;
            MoveTo(p);
        }
        release(p);
        ASSERT_EQ(scene->cutNo, cut + 1) << "the stroke did not cut";
    }
    // Belongs to the running scene's camera, so it must be fetched again after every start of the
    // scene.
    CutFruitScene* scene = nullptr;
};

TEST_F(CutFruit, KnifeStaysOnItsStrokeWhateverTheFingerDoes) {
    Enter(1);
    Vec3 top = scene->startPos, bottom = scene->endPos;
    Vec3 p = Grab();
    // Up and right, left, then right and a little down: the last one lowers the knife but stops
    // short of a cut.
    for (Vec3 to : {p + Vec3{2.0f, 3.0f, 0}, p + Vec3{-2.0f, 0.3f, 0}, p + Vec3{1.5f, -0.6f, 0}}) {
        MoveTo(to, 40);
        EXPECT_NEAR(knife().x, top.x, 1e-3) << "sideways finger, knife on its line";
        EXPECT_LE(knife().y, top.y + 1e-3);
        EXPECT_GE(knife().y, bottom.y - 1e-3);
    }
    // The knife closes 8/60 of its gap each frame, so after 60 frames about 0.0002 of the gap is
    // left, enough to pass the tolerance below.
    MoveTo(p + Vec3{0, 5.0f, 0}, 60);
    EXPECT_NEAR(knife().y, top.y, 1e-3) << "pulled up past the top, held at the top";
    EXPECT_EQ(scene->cutNo, 1);
}

TEST_F(CutFruit, FingerHeightCountsOnePointFourTimesFromTheGrabOffset) {
    Enter(1);
    Vec3 p = Grab();
    Knife* k = scene->knife->getComponent<Knife>();
    float diff = k->diffPos.y;
    p.y -= 0.3f;
    MoveTo(p);
    float pointerY = EventSystem::screenToWorld(screen(p)).y;
    // t is 0 at the top of the stroke and 1 at the bottom. The offset taken at the grab stays
    // fixed, so a finger 0.3 lower puts the knife's goal 0.42 lower.
    float t = 1 - (diff + 1.4f * pointerY - scene->endPos.y) / scene->deltaPosY;
    t = std::clamp(t, 0.0f, 1.0f);
    EXPECT_NEAR(scene->knifeCurrentPos.y, Lerp(scene->startPos, scene->endPos, t).y, 1e-4);
    // The knife trails: one frame moves it 8 x dt of the way.
    Vec3 before = knife();
    driver.step();
    // At 60 frames a second this is about 0.133: a gap of 0.3 shrinks by 0.04 in one frame.
    float k8 = 8.0f / 60.0f;
    EXPECT_NEAR(knife().y, before.y + (scene->knifeCurrentPos.y - before.y) * k8, 1e-4);
}

TEST_F(CutFruit, CutHappensOnTheFirstMovementThatBringsTheFingerWithinThresholdOfTheBottom) {
    Enter(1);
    float limit = scene->endPos.y + 0.1505f;
    Vec3 p = Grab();
    // Walk the finger down slowly; each movement sets where the knife heads.
    float target = scene->knifeCurrentPos.y;
    // The floor of -8 ends the walk if no cut ever comes; the ASSERT after the loop then fails.
    while (scene->cutNo == 1 && p.y > -8) {
        p.y -= 0.02f;
        MoveTo(p);
        // The cut is judged by where the knife heads, not by the knife itself, which trails
        // behind. A finger step of 0.02 moves this goal by 0.028.
        target = scene->knifeCurrentPos.y;
        if (scene->cutNo == 1) {
            EXPECT_GT(target, limit - 1e-4) << "no cut although the finger is within the threshold";
        }
    }
    ASSERT_EQ(scene->cutNo, 2);
    EXPECT_LE(target, limit + 1e-4) << "cut while the finger was still above the threshold";
    release(p);
}

TEST_F(CutFruit, AFastSwipeCutsWhateverTheNumberOfSamplesAndTheRelease) {
    // From the grab to far below the fruit in a few moves; in the last case
    // only the lift-off lies below, the moves before it stop above the bottom.
    struct Case {
        int moves;
        bool lastBelow;
    };
    for (Case c : {Case{4, true}, Case{2, true}, Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(testing::Message() << c.moves << " moves, last below " << c.lastBelow);
        Enter(1);
        size_t cuts = audio().countPlays("KnifeCutSound");
        Vec3 p = Grab();
        Vec3 from = p;
        float span = 6;  // world units: well past the bottom of the stroke
        for (int i = 1; i <= c.moves; ++i) {
            float share = static_cast<float>(i) / static_cast<float>(c.moves);
            // Four moves reach 1.5, 3, 4.5 and 6 units down. The three moves of the last case
            // reach only 0.2, 0.4 and 0.6.
            p = from - Vec3{0, span * share * (c.lastBelow ? 1.0f : 0.1f), 0};
            MoveTo(p);
        }
        if (!c.lastBelow) {
            EXPECT_EQ(scene->cutNo, 1) << "the moves alone stop above the bottom";
            // No move is sent for this point, so the release alone has to carry the finger across
            // the bottom.
            p = from - Vec3{0, span, 0};
        }
        release(p);
        // Exactly 2, although in the first case several moves may lie below the bottom: one swipe
        // is worth one cut.
        EXPECT_EQ(scene->cutNo, 2) << "the swipe crossed the bottom of the stroke";
        EXPECT_EQ(scene->animFruit->currentState(), "cut1");
        EXPECT_EQ(audio().countPlays("KnifeCutSound"), cuts + 1) << "one cut, one cue";
        EXPECT_FALSE(Tutorial::Instance->bActive) << "the hand stays away while the knife returns";
        ASSERT_TRUE(WaitForStroke(3)) << "the knife goes on to the next stroke, not left in the fruit";
        EXPECT_EQ(scene->knife->parent(), scene->KnifeStartPosition[1]);
        EXPECT_EQ(scene->cutNo, 2) << "no second cut from the same swipe";
    }
}

TEST_F(CutFruit, AStillFingerAfterTheCutDoesNotCutAgainAndHalfAStrokeBringsTheHandBack) {
    Enter(1);
    Vec3 p = Grab();
    p.y -= 1.0f;  // half-way down the first stroke
    MoveTo(p, 5);
    EXPECT_EQ(scene->cutNo, 1);
    driver.runFor(1.0);
    EXPECT_FALSE(Tutorial::Instance->bActive) << "the finger on the knife keeps the hand away";
    release(p);
    EXPECT_EQ(scene->cutNo, 1) << "lifted above the bottom: no cut";
    EXPECT_TRUE(driver.runUntil([] { return Tutorial::Instance->bActive; }, 2))
        << "let go half-way, the hand shows the stroke again";
    p = Grab();
    // A single move of 6 units, far past the bottom, with the finger then left down.
    p.y -= 6;
    MoveTo(p);
    EXPECT_EQ(scene->cutNo, 2);
    size_t cuts = audio().countPlays("KnifeCutSound");
    driver.runFor(1.5);  // held still below the fruit through the return
    EXPECT_EQ(scene->cutNo, 2);
    EXPECT_EQ(audio().countPlays("KnifeCutSound"), cuts);
    release(p);
}

TEST_F(CutFruit, DragBegunWhileTheKnifeRestsStaysDead) {
    Enter(1);
    CutStroke();
    // The knife now lifts and slides to stroke 2; a drag begun now stays dead.
    EXPECT_FALSE(Knife::bEnableDrag);
    // Taken from the knife's place at this moment, while it is already on its way to the next
    // stroke.
    Vec3 p = knife() + Vec3{0.3f, 1.0f, 0};
    driver.press(screen(p));
    driver.step();
    MoveTo(p + Vec3{0, -0.2f, 0});
    ASSERT_TRUE(WaitForStroke(3));
    Vec3 target = scene->knifeCurrentPos;
    // The finger ends 5.9 units further down, which would cut if this drag were alive.
    for (int i = 0; i < 60; ++i) MoveTo(p + Vec3{0, -0.1f * static_cast<float>(i), 0});
    EXPECT_EQ(scene->knifeCurrentPos, target) << "the dead drag moved the knife";
    EXPECT_EQ(scene->cutNo, 2);
    release(p);
    CutStroke();  // a fresh drag works
}

TEST_F(CutFruit, AStillFingerKeepsItsDragThroughTheReturnAndAMovingOneLosesIt) {
    for (bool still : {true, false}) {
        SCOPED_TRACE(still);
        Enter(2);
        Vec3 p = Grab();
        while (scene->cutNo == 1 && p.y > -8) {
            p.y -= 0.05f;
            MoveTo(p);
        }
        ASSERT_EQ(scene->cutNo, 2);
        if (still) {
            // No move is sent while waiting, so the drag begun before the cut is still good for
            // the next stroke.
            ASSERT_TRUE(WaitForStroke(3));  // the finger never moved during the return
        } else {
            // This one movement during the return is enough to end the drag for good, though the
            // finger is not lifted.
            MoveTo(p + Vec3{0, 0.1f, 0});  // a movement while the knife returns
            ASSERT_TRUE(WaitForStroke(3));
        }
        Vec3 target = scene->knifeCurrentPos;
        // Up to 120 x 0.05 = 6 units further down: the living drag cuts stroke 2 on the way, the
        // dead one leaves both cutNo and the knife's goal alone.
        for (int i = 0; i < 120 && scene->cutNo == 2; ++i) {
            p.y -= 0.05f;
            MoveTo(p);
        }
        EXPECT_EQ(scene->cutNo, still ? 3 : 2);
        if (!still) {
            EXPECT_EQ(scene->knifeCurrentPos, target);
        }
        release(p);
    }
}

TEST_F(CutFruit, BranchAMoreStrokesLiftSlideAndOpenTheNext) {
    Enter(2);  // the orange: three strokes
    ASSERT_EQ(scene->maxCuts, 3);
    CutStroke();
    // Read after the release frame of CutStroke, so the cut itself is at least one frame older;
    // the bounds below leave room for that.
    double cutAt = Time::time();
    EXPECT_FALSE(scene->bMoveKnife);
    ASSERT_TRUE(WaitForStroke(3));
    double took = Time::time() - cutAt;
    EXPECT_GT(took, 0.85);
    EXPECT_LT(took, 1.05) << "about 0.7 s lift and 0.25 s slide";
    // The marker lists count from 0 and cutNo from 1, so index 1 is stroke 2.
    EXPECT_EQ(scene->knife->parent(), scene->KnifeStartPosition[1]);
    EXPECT_EQ(scene->startPos, scene->KnifeStartPosition[1]->transform().position());
    EXPECT_EQ(scene->endPos, scene->KnifeEndPosition[1]->transform().position());
    EXPECT_NEAR(Distance(knife(), scene->startPos), 0, 1e-3);
}

TEST_F(CutFruit, BranchBTheNextFruitFliesInWholeAndTheKnifeWaitsOnStrokeOne) {
    Enter(1);
    CutStroke();
    ASSERT_TRUE(WaitForStroke());
    // The first fruit has two strokes, so this second cut finishes it and fruitNo moves on at
    // once.
    CutStroke();
    double cutAt = Time::time();
    EXPECT_EQ(scene->fruitNo, 2);
    // Just after the 1 s return and before the 0.1 s wait that follows it is over.
    driver.runFor(1.05);
    EXPECT_EQ(scene->knife->parent(), scene->startParent) << "back to its own place after the return";
    EXPECT_NEAR(Distance(knife(), scene->KnifeStartPosition[0]->transform().position()), 0, 0.05);
    ASSERT_TRUE(WaitForStroke(5));
    EXPECT_NEAR(Time::time() - cutAt, 3.2, 0.06) << "1 s return, 0.1 s, 1 s away, 1.1 s back";
    EXPECT_EQ(scene->animFruit->currentState(), "Default");
    EXPECT_EQ(scene->knife->parent(), scene->KnifeStartPosition[0]);
    EXPECT_EQ(scene->cutNo, 1);
    CutStroke();
    EXPECT_EQ(scene->animFruit->currentState(), "cut1") << "the new fruit's first cut is cut 1 again";
}

TEST_F(CutFruit, BranchCTotalCutsPerFlavourThenMixSlushAboutThreeSecondsLater) {
    struct Case {
        int flavour, cuts;
    };
    for (Case c : {Case{1, 2}, Case{4, 2}}) {
        SCOPED_TRACE(c.flavour);
        Enter(c.flavour);
        ASSERT_EQ(scene->maxCuts, c.cuts);
        // Cuts per fruit times fruits: 2 x 3 = 6 strokes for flavour 1 and 2 x 5 = 10 for flavour
        // 4.
        int total = c.cuts * CutFruitScene::maxFruits[static_cast<size_t>(c.flavour - 1)];
        for (int i = 0; i < total; ++i) {
            ASSERT_TRUE(WaitForStroke()) << "cut " << i;
            CutStroke();
        }
        double lastCut = now();
        // This wait also uses up 2.5 s, so the scene change is due about half a second into the
        // next one.
        EXPECT_FALSE(WaitForStroke(2.5)) << "no stroke after the last fruit";
        ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 3));
        EXPECT_NEAR(now() - lastCut, 3.0, 0.1);
        ASSERT_TRUE(WaitForScene("MixSlush"));
    }
}

TEST_F(CutFruit, EveryFlavourHasItsFruitAndCutsFromItsChildren) {
    const std::array<int, 10> cuts{2, 3, 3, 2, 2, 2, 4, 2, 4, 2};
    for (int f = 1; f <= 10; ++f) {
        SCOPED_TRACE(f);
        Enter(f);
        EXPECT_EQ(scene->Fruit, scene->Fruits[static_cast<size_t>(f - 1)]);
        EXPECT_EQ(scene->maxCuts, cuts[static_cast<size_t>(f - 1)]);
        // Each fruit has one piece more than cuts, plus a start and an end marker per cut: two
        // cuts give 3 + 2 + 2 = 7 children.
        EXPECT_EQ(scene->Fruit->childCount(), 3 * scene->maxCuts + 1);
        for (int i = 0; i < scene->maxCuts; ++i) {
            ASSERT_NE(scene->KnifeStartPosition[static_cast<size_t>(i)], nullptr);
            ASSERT_NE(scene->KnifeEndPosition[static_cast<size_t>(i)], nullptr);
            EXPECT_TRUE(scene->animFruit->hasState("cut" + std::to_string(i + 1)));
        }
        // How many fruits a flavour takes. Together with the cuts above, a scene lasts from 4
        // strokes (flavour 5, 2 x 2) to 16 (flavour 7, 4 x 4).
        EXPECT_EQ(CutFruitScene::maxFruits[static_cast<size_t>(f - 1)],
                  (std::array<int, 10>{3, 2, 2, 5, 2, 5, 4, 2, 2, 2})[static_cast<size_t>(f - 1)]);
    }
}

TEST_F(CutFruit, NoFlavourChosenCutsTheFirstFruit) {
    // Flavours run from 1 to 10, so these lie on both sides of the range; each falls back to index
    // 0 instead of reading outside the list.
    for (int bad : {-1, 0, 11}) {
        Enter(bad);
        EXPECT_EQ(scene->selectedFruit, 0);
        EXPECT_EQ(scene->Fruit->name, "Fruit01");
    }
}

TEST_F(CutFruit, FruitFliesInOnAnArcPeakingAboutOnePointTwoFiveAbove) {
    GameData::selectedFlavor = 3;
    StartAt("CutFruit");
    scene = World::get().mainCamera()->getComponent<CutFruitScene>();
    // Fruit may still be null in the first frames, hence the check before activeSelf; becoming
    // active marks the start of the flight.
    ASSERT_TRUE(driver.runUntil([&] { return scene->Fruit && scene->Fruit->activeSelf(); }, 3));
    double flightStart = Time::time();  // the flight counts from the frame it became active
    Vec3 from = scene->fruitStartPos, to = scene->fruitCutPosition->transform().position();
    float peak = 0;
    size_t shows = audio().countPlays("ShowCup");
    double cuedAt = -1, shareAtCue = -1;
    // 70 frames are about 1.17 s, enough to see the whole flight and a cue that wrongly came
    // twice.
    for (int i = 0; i < 70; ++i) {
        driver.step();
        Vec3 p = scene->Fruit->transform().position();
        // The share of the way is read from x alone; the arc is then the height above the straight
        // line at that share.
        float t = std::clamp((p.x - from.x) / (to.x - from.x), 0.0f, 1.0f);
        peak = std::max(peak, p.y - Lerp(from, to, t).y);
        if (cuedAt < 0 && static_cast<size_t>(audio().countPlays("ShowCup")) > shows) {
            cuedAt = Time::time();
            shareAtCue = t;
        }
    }
    EXPECT_NEAR(peak, 1.25f, 0.01f);
    EXPECT_NEAR(Distance(scene->Fruit->transform().position(), to), 0, 0.1);
    EXPECT_EQ(audio().countPlays("ShowCup"), shows + 1) << "one cue per flight";
    // The cue sounds on the first frame past 0.3 of the way, 0.3 s into the flight.
    EXPECT_NEAR(cuedAt - flightStart, 0.3, 1.0 / 60 + 1e-3);
    EXPECT_GT(shareAtCue, 0.3);
    EXPECT_LT(shareAtCue, 0.3 + 1.5 / 60);
}

TEST_F(CutFruit, HomePopUpFreezesTheFruitInItsFlight) {
    GameData::selectedFlavor = 1;
    StartAt("CutFruit");
    scene = World::get().mainCamera()->getComponent<CutFruitScene>();
    ASSERT_TRUE(driver.runUntil([&] { return scene->Fruit && scene->Fruit->activeSelf(); }, 3));
    // Part of the way through the flight, so a fruit that kept moving would show in the comparison
    // below.
    driver.runFor(0.3);
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.step(2);
    Vec3 held = scene->Fruit->transform().position();
    driver.runFor(4);
    EXPECT_EQ(scene->Fruit->transform().position(), held);
    EXPECT_FALSE(scene->bMoveKnife) << "the start-up waits stand still too";
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    // After No the game stands still for another second, so this leaves about half a second of
    // movement.
    driver.runFor(1.5);
    EXPECT_NE(scene->Fruit->transform().position(), held);
    EXPECT_TRUE(WaitForStroke(5));
}

TEST_F(CutFruit, HomePopUpFreezesKnifeAndFruitAndNoResumesASecondLater) {
    Enter(1);
    Vec3 p = Grab();
    p.y -= 1.5f;
    MoveTo(p);
    // Let go while the knife still trails behind its goal, so there is movement for the pause to
    // stop.
    release(p);
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.step(2);
    EXPECT_EQ(Time::timeScale(), 0);
    Vec3 held = knife();
    double gameTime = Time::time();
    driver.runFor(3);
    EXPECT_EQ(knife(), held) << "the trailing knife stands still while paused";
    EXPECT_EQ(Time::time(), gameTime);
    ASSERT_TRUE(AreYouSure::Answer(driver, false));
    // Time::time stands still during the pause, so the second until the game resumes has to be
    // measured with now().
    double answered = now();
    ASSERT_TRUE(driver.runUntil([] { return Time::timeScale() == 1; }, 3));
    EXPECT_NEAR(now() - answered, 1.0, 0.05);
    driver.runFor(0.5);
    EXPECT_NE(knife(), held);
}

// The child called Extra brings the count to 7, just what two cuts need, so counting the children
// would not reveal the gap; the marker has to be missed by its name.
TEST_F(CutFruit, FruitWhoseMarkersDoNotMatchItsCutsIsRefusedAtLoad) {
    // Three pieces and two start markers, but the end marker of cut 2 is missing.
    const char* text = R"({"objects": [
        {"name": "Cam", "components": [{"type": "CutFruitScene",
            "Fruits": ["F", "F", "F", "F", "F", "F", "F", "F", "F", "F"]}]},
        {"name": "F", "children": [{"name": "Piece0"}, {"name": "Piece1"}, {"name": "Piece2"},
            {"name": "KnifeStartPos1"}, {"name": "KnifeStartPos2"}, {"name": "KnifeEndPos1"},
            {"name": "Extra"}]}]})";
    std::string error;
    auto roots = SceneLoader::buildFromText("bad.json", text, error);
    // A refused scene yields no objects at all, and the message names both the marker and the file
    // so that the data can be mended.
    EXPECT_TRUE(roots.empty());
    EXPECT_NE(error.find("KnifeEndPos2"), std::string::npos) << error;
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
}

}  // namespace fv
