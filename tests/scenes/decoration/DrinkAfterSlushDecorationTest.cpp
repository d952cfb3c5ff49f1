#include "SlushDecorationFixture.h"
#include "platform/data/Assets.h"
#include "platform/render/Texture.h"
#include "scenes/decoration/DrinkSlushScene.h"
#include "shell/LevelTransition.h"
#include "state/GameData.h"

namespace fv {

namespace {
// Where an element stands and how big it is, in the frame of a cup picture:
// (0, 0) its centre, 1 its width or height. Two scenes that show the same
// drink at different sizes give the same numbers.
struct Placement {
    Vec2 centre, size;
};

Placement placementIn(const GameObject& cupPicture, const GameObject& element) {
    Affine toCup = cupPicture.transform().localToWorld().inverse() * element.transform().localToWorld();
    Rect r = element.transform().localRect(), cup = cupPicture.transform().localRect();
    Vec2 lo = toCup.apply({r.x, r.y}), hi = toCup.apply({r.x + r.w, r.y + r.h});
    return {{((lo.x + hi.x) / 2 - (cup.x + cup.w / 2)) / cup.w,
             ((lo.y + hi.y) / 2 - (cup.y + cup.h / 2)) / cup.h},
            {(hi.x - lo.x) / cup.w, (hi.y - lo.y) / cup.h}};
}

void expectSamePlace(const Placement& drink, const Placement& made, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(drink.centre.x, made.centre.x, 1e-3f);
    EXPECT_NEAR(drink.centre.y, made.centre.y, 1e-3f);
    EXPECT_NEAR(drink.size.x, made.size.x, 1e-3f);
    EXPECT_NEAR(drink.size.y, made.size.y, 1e-3f);
}
}  // namespace

// A drink topped and given a straw in the slush decoration scene comes to the
// drink scene as it was made: the same slush picture and the same straw, in
// the same place on the cup, on the visible cup and on the capture copy.
class DrinkAfterSlushDecoration : public SlushDecorationFixture {
protected:
    void SetUp() override {
        TestGame::SetUp();
        // The decorated cup, as the cup decoration scene leaves it in the record.
        auto cup = std::make_shared<Sprite>();
        cup->name = "decorated cup";
        cup->texture = std::make_shared<Texture2D>(8, 8);
        cup->width = cup->height = 8;
        GameData::FinishedCupSprite = cup;
        StartAt("SlushDecoration");
        ASSERT_TRUE(WaitForScene("SlushDecoration", 5));
    }
};

TEST_F(DrinkAfterSlushDecoration, ShowsTheFinishedSlushAndTheChosenStrawWhereTheyWereOnTheCup) {
    ReachToppings();
    TapTopping(3);
    TapWorld(onSlush(-0.4f, 0.2f));
    ReachStraws();
    // The second straw of the row.
    driver.drag(screenOf("Canvas/Straws/Straw2"), screenOf("Canvas/Cup/TargetPoint"), 1.0);
    ASSERT_TRUE(driver.runUntil([this] { return straw()->bStarwInCup; }, 3));
    driver.runFor(1.5);
    Next();
    ASSERT_TRUE(driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 5));

    GameObject* madeCup = find("Canvas/Cup/CupImage");
    ASSERT_EQ(madeCup->getComponent<Image>()->sprite, GameData::FinishedCupSprite.get());
    GameObject* madeStraw = straw()->strawCup;
    const Sprite* chosenStraw = madeStraw->getComponent<Image>()->sprite;
    ASSERT_EQ(chosenStraw, Assets::get().getSprite("straw_2"));
    const Placement straw = placementIn(*madeCup, *madeStraw);
    const Placement slush = placementIn(*madeCup, *find("Canvas/Cup/SlushImage"));
    std::shared_ptr<Sprite> finished = GameData::FinishedSlushSprite;
    ASSERT_TRUE(finished);
    ASSERT_EQ(find("Canvas/Cup/SlushImage")->getComponent<RawImage>()->runtimeTexture, finished->texture)
        << "the lid closed over the finished picture";

    ASSERT_TRUE(WaitForScene("DrinkSlush", 5));
    auto* drink = World::get().mainCamera()->getComponent<DrinkSlushScene>();
    ASSERT_TRUE(driver.runUntil([&] { return drink->bEnableDrink; }, 3));
    struct Copy {
        const char *cup, *slush, *straw;
    };
    for (Copy copy :
         {Copy{"Canvas/Cup/CupImage", "Canvas/Cup/SlushMask/SlushImage", "Canvas/Cup/StrawCup"},
          Copy{"CaptureCanvas/SC_Cup/SC_CupImage", "CaptureCanvas/SC_Cup/SC_SlushMask/SC_SlushImage",
               "CaptureCanvas/SC_Cup/SC_StrawCup"}}) {
        SCOPED_TRACE(copy.cup);
        GameObject* cup = find(copy.cup);
        EXPECT_EQ(cup->getComponent<Image>()->sprite, GameData::FinishedCupSprite.get());
        EXPECT_EQ(find(copy.slush)->getComponent<Image>()->sprite, finished.get());
        expectSamePlace(placementIn(*cup, *find(copy.slush)), slush, "the slush");
        Image* strawImage = find(copy.straw)->getComponent<Image>();
        EXPECT_EQ(strawImage->sprite, chosenStraw);
        EXPECT_TRUE(strawImage->enabled());
        expectSamePlace(placementIn(*cup, strawImage->gameObject()), straw, "the straw");
    }
}

}  // namespace fv
