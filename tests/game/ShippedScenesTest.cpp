#include <gtest/gtest.h>

#include <filesystem>

#include "TestGame.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"

namespace fv {

using ShippedScenes = TestGame;

TEST_F(ShippedScenes, EveryShippedSceneLoads) {
    for (const char* s : {"Launch", "Splash", "HomeScene", "TransitionScene", "CupDecoration", "SelectFlavor",
                          "MakeIce", "CutFruit", "MixSlush", "SlushDecoration", "DrinkSlush"}) {
        std::string err;
        auto roots = SceneLoader::buildScene(s, err);
        EXPECT_EQ(err, "") << s;
        EXPECT_FALSE(roots.empty()) << s;
    }
}

// Generated files start with a line naming their script (a // comment in data,
// an XML comment before <svg>): the loader and the picture build read past it.
TEST_F(ShippedScenes, GeneratedFilesLoadPastTheirStamp) {
    struct Art {
        const char* name;
        int width, height;
    };
    for (Art a : {Art{"pitcher", 200, 230}, Art{"knife", 140, 420}, Art{"straw_1", 44, 520}}) {
        const Sprite* s = Assets::get().getSprite(a.name);
        ASSERT_NE(s, nullptr) << a.name;
        EXPECT_EQ(s->width, a.width) << a.name;
        EXPECT_EQ(s->height, a.height) << a.name;
        EXPECT_TRUE(std::filesystem::exists(s->file)) << a.name << ": no picture made from the stamped SVG";
    }
    std::string err;
    EXPECT_NE(SceneLoader::buildPrefab("Fruit01", err), nullptr) << err;
    EXPECT_NE(Assets::get().getJson("anim", "pitcher", err), nullptr) << err;
    EXPECT_NE(Assets::get().getJson("anim", "freezer_door", err), nullptr) << err;
}

}  // namespace fv
