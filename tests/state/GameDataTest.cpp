#include <gtest/gtest.h>

#include "platform/data/Assets.h"
#include "platform/render/Texture.h"
#include "state/GameData.h"

namespace fv {

TEST(GameData, SavedFormIsTenDecimalsEachFollowedBySemicolon) {
    std::array<int, 10> levels{99, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(GameData::Encode(levels), "99;0;0;0;0;0;0;0;0;0;");
    std::array<int, 10> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::array<int, 10> back{};
    GameData::Decode(GameData::Encode(all), back);
    EXPECT_EQ(back, all);
}

TEST(GameData, DecodingEdgeCases) {
    struct Case {
        const char* text;
        std::array<int, 10> expected;  // starting from 7 in every entry
    };
    const Case cases[] = {
        // Fewer than ten pieces fill only the first entries.
        {"1;2;3;", {1, 2, 3, 7, 7, 7, 7, 7, 7, 7}},
        // An empty piece keeps its entry and holds its place; the trailing ";" adds nothing.
        {"1;;2;", {1, 7, 2, 7, 7, 7, 7, 7, 7, 7}},
        {";;3;", {7, 7, 3, 7, 7, 7, 7, 7, 7, 7}},
        {"1;2", {1, 2, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
        // Levels are clamped to empty..full.
        {"-5;100;50;2147483647;", {0, 99, 50, 99, 7, 7, 7, 7, 7, 7}},
        // More than ten pieces: the extra ones are ignored.
        {"1;1;1;1;1;1;1;1;1;1;5;5;", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // A piece that is not a decimal number keeps its entry and holds its place.
        {"4;x;6;", {4, 7, 6, 7, 7, 7, 7, 7, 7, 7}},
        {"4;3x;6;", {4, 7, 6, 7, 7, 7, 7, 7, 7, 7}},
        {"99999999999;2;", {7, 2, 7, 7, 7, 7, 7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        std::array<int, 10> levels;
        levels.fill(7);
        GameData::Decode(c.text, levels);
        EXPECT_EQ(levels, c.expected) << "text: \"" << c.text << "\"";
    }
}

TEST(GameData, ResetSlushImagesEndsTheDrinkButKeepsContainersAndStraw) {
    GameData::ResetForTesting();
    GameData::FlavorsContainersList = {5, 0, 99, 0, 0, 0, 0, 0, 0, 1};
    GameData::selectedFlavor = 3;
    GameData::selectedMold = 2;
    GameData::bFillFlavor = true;
    GameData::SlushFillQuantity = 40;
    GameData::strawImgIndex = 4;
    GameData::FinishedCupSprite = std::make_shared<Sprite>();
    GameData::FinishedSlushSprite = std::make_shared<Sprite>();
    GameData::SlushImage = std::make_shared<Texture2D>(2, 2);
    GameData::selectedFlavorColor = {1, 0, 0, 1};
    GameData::SlushLastUsedColor = {0, 0, 1, 1};
    GameData::strawImgPos = {3, 4, 0};
    GameData::ResetSlushImages();
    EXPECT_EQ(GameData::selectedFlavor, -1);
    EXPECT_EQ(GameData::selectedMold, 0);
    EXPECT_FALSE(GameData::bFillFlavor);
    EXPECT_EQ(GameData::SlushFillQuantity, 0);
    EXPECT_EQ(GameData::FinishedCupSprite, nullptr);
    EXPECT_EQ(GameData::FinishedSlushSprite, nullptr);
    EXPECT_EQ(GameData::SlushImage, nullptr);
    EXPECT_EQ(GameData::selectedFlavorColor, (Color{0, 0.8f, 0, 1}));
    EXPECT_EQ(GameData::SlushLastUsedColor, Color::white());
    EXPECT_EQ(GameData::FlavorsContainersList, (std::array<int, 10>{5, 0, 99, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(GameData::strawImgIndex, 4);
    EXPECT_EQ(GameData::strawImgPos, (Vec3{3, 4, 0}));
}

// A fresh run inside one process finds the record as the program starts it,
// with the colour that only a reset makes white back at clear.
TEST(GameData, ResetForTestingReturnsEveryFieldToItsStartValue) {
    GameData::ResetSlushImages();
    GameData::strawImgSize = {1, 2};
    GameData::strawImgIndex = 3;
    GameData::strawImgPos = {1, 1, 1};
    GameData::FlavorsContainersList.fill(50);
    GameData::ResetForTesting();
    EXPECT_EQ(GameData::SlushLastUsedColor, (Color{0, 0, 0, 0}));
    EXPECT_EQ(GameData::strawImgSize, (Vec2{200, 1000}));
    EXPECT_EQ(GameData::strawImgIndex, 0);
    EXPECT_EQ(GameData::strawImgPos, (Vec3{0, 0, 0}));
    EXPECT_EQ(GameData::selectedFlavor, -1);
    EXPECT_EQ(GameData::selectedFlavorColor, (Color{0, 0.8f, 0, 1}));
    EXPECT_EQ(GameData::FlavorsContainersList, (std::array<int, 10>{}));
}

}  // namespace fv
