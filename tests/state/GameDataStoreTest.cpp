/*
 * Takes the container levels through the store and a relaunch, with the static array as the
 * working copy.
 */
#include "TestGame.h"
#include "state/GameData.h"
#include "state/PrefKeys.h"

namespace fv {

using GameDataStore = TestGame;

TEST_F(GameDataStore, FirstLaunchReadsEmptyContainersAndARefillIsSavedInPlace) {
    // Filled with 42 first, so the zeros checked below can only come from the read.
    GameData::FlavorsContainersList.fill(42);
    GameData::GetFlavorsContainersList();
    EXPECT_EQ(GameData::FlavorsContainersList, (std::array<int, 10>{}));
    GameData::FlavorsContainersList[2] = 99;
    GameData::SetFlavorsContainersList();
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "0;0;99;0;0;0;0;0;0;0;");
    Relaunch();  // the store is flushed at quit
    GameData::GetFlavorsContainersList();
    EXPECT_EQ(GameData::FlavorsContainersList[2], 99);
}

}  // namespace fv
