#include <gtest/gtest.h>

#include "platform/data/Assets.h"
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
        // Empty pieces are dropped, so the trailing ";" and doubled ";" add nothing.
        {"1;;2;", {1, 2, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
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
    GameData::ResetSlushImages();
    EXPECT_EQ(GameData::selectedFlavor, -1);
    EXPECT_EQ(GameData::selectedMold, 0);
    EXPECT_FALSE(GameData::bFillFlavor);
    EXPECT_EQ(GameData::SlushFillQuantity, 0);
    EXPECT_EQ(GameData::FinishedCupSprite, nullptr);
    EXPECT_EQ(GameData::selectedFlavorColor, (Color{0, 0.8f, 0, 1}));
    EXPECT_EQ(GameData::SlushLastUsedColor, Color::White());
    EXPECT_EQ(GameData::FlavorsContainersList, (std::array<int, 10>{5, 0, 99, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(GameData::strawImgIndex, 4);
}

}  // namespace fv
