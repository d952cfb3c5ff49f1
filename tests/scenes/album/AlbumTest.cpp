/*
 * Drives the album scene from its shelf of thumbnails to the full-size viewer and back, on real
 * PNG files in a test's own data folder. Tests that need pictures write them before the scene
 * starts, then open the album and, where needed, one picture. Decoding goes on beside the frames,
 * so textures are checked only after a wait for it and one more step. The deletion tests share a
 * fixture with the middle of three pictures already open, and the kiosk fixture builds on that
 * one. Several tests end on the Back key's stack of function names, which shows whether the viewer
 * took its entry away.
 */
#include <unistd.h>

#include "AlbumFixture.h"
#include "pictures/AlbumThumbnail.h"
#include "platform/host/Device.h"
#include "platform/ui/EventSystem.h"
#include "shell/EscapeButtonManager.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
#include "shell/Tutorial.h"

namespace fv {

using Album = AlbumTestBase;

TEST_F(Album, AnEmptyAlbumShowsTheFriendlyFrameAndTheHandPointsAtHome) {
    OpenAlbum();
    EXPECT_TRUE(find("Canvas/EmptyFrame")) << "never an empty screen";
    EXPECT_TRUE(tiles().empty());
    ASSERT_TRUE(driver.runUntil([] { return Tutorial::Instance && Tutorial::Instance->bActive; }, 3));
    GameObject* hand = find("Canvas/Tutorial/TutorialHolder/Hand");
    GameObject* home = find("Canvas/TopButtonsHolder/ButtonHome");
    ASSERT_TRUE(hand && home);
    Vec2 tip = Driver::screenOf(*hand), button = Driver::screenOf(*home);
    EXPECT_NEAR(tip.x, button.x, 40);
    EXPECT_NEAR(tip.y, button.y, 120) << "the fingertip sits on the home button";
}

TEST_F(Album, OnePictureShowsAPlaceholderThenItsThumbnailWhichIsWrittenOnFirstShow) {
    fs::path p = addPicture("Slush20260315203005.png");
    // Started by hand, since OpenAlbum waits for the thumbnails and the placeholder could no
    // longer be seen.
    StartAt("Album");
    driver.step();
    ASSERT_EQ(tiles().size(), 1u);
    AlbumSlot* tile = tiles()[0];
    EXPECT_EQ(tile->pictureIndex, 0);
    // Until the worker has decoded it the tile shows its placeholder.
    if (!shelf()->thumbnailOf(0)) {
        EXPECT_TRUE(tile->placeholder->activeSelf());
        EXPECT_FALSE(tile->picture->gameObject().activeSelf());
    }
    shelf()->WaitForThumbnails();
    driver.step();
    EXPECT_FALSE(tile->placeholder->activeSelf());
    ASSERT_TRUE(tile->picture->gameObject().activeSelf());
    ASSERT_TRUE(tile->picture->runtimeTexture);
    // addPicture's default of 108x192, divided by four on each side, gives 27x48.
    EXPECT_EQ(tile->picture->runtimeTexture->width, 27);
    EXPECT_EQ(tile->picture->runtimeTexture->height, 48);
    // The thumbnail that was missing is now beside the picture, a quarter of its size.
    std::shared_ptr<Texture2D> thumb;
    std::string err;
    ASSERT_TRUE(LoadPngFile(ThumbnailPathFor(p.string()), thumb, err)) << err;
    EXPECT_EQ(thumb->width, 27);
    EXPECT_EQ(thumb->height, 48);
    EXPECT_FALSE(find("Canvas/EmptyFrame"));
}

TEST_F(Album, NewestFirstInTwoColumns) {
    // Written oldest, newest, middle, so neither the order of writing nor its reverse passes for
    // the right one. Ages of 300, 100 and 200 seconds must come out as 100, 200, 300.
    addPicture("Slush20260101090000.png", 300);
    addPicture("Slush20260301090000.png", 100);
    addPicture("Slush20260201090000.png", 200);
    OpenAlbum();
    const auto& pics = shelf()->pictures();
    ASSERT_EQ(pics.size(), 3u);
    EXPECT_EQ(pics[0].name, "Slush20260301090000.png");
    EXPECT_EQ(pics[1].name, "Slush20260201090000.png");
    EXPECT_EQ(pics[2].name, "Slush20260101090000.png");
    EXPECT_EQ(shelf()->columns(), 2);
    Vec2 a = Driver::screenOf(*shelf()->slotOf(0)), b = Driver::screenOf(*shelf()->slotOf(1)),
         c = Driver::screenOf(*shelf()->slotOf(2));
    EXPECT_NEAR(a.y, b.y, 1) << "the newest two side by side";
    EXPECT_LT(a.x, b.x);
    // Screen y grows downwards here, so the larger y is the lower row. With two columns, index 2
    // is the first tile of row 1.
    EXPECT_GT(c.y, a.y + 100) << "the third on the next row";
}

TEST_F(Album, ATapOpensThePictureWholeAndATapTakesItBackToTheShelf) {
    addPictures(3);
    OpenAlbum();
    int clicks = audio().countPlays("ButtonClick");
    OpenPictureAndWait(1);
    ASSERT_TRUE(viewer()->bOpen);
    EXPECT_EQ(viewer()->index, 1);
    EXPECT_GT(audio().countPlays("ButtonClick"), clicks);
    EXPECT_TRUE(viewer()->showsWholePicture());
    ASSERT_TRUE(viewer()->current->runtimeTexture);
    // The thumbnail would be 27 wide, so 108 proves that the full file was decoded.
    EXPECT_EQ(viewer()->current->runtimeTexture->width, 108) << "the whole picture, not its thumbnail";
    // At the stage's height (the picture is as tall for its width as the screen).
    EXPECT_NEAR(viewer()->current->transform().size().y, find("Canvas/Viewer")->transform().size().y, 2);
    driver.tapAt({static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2});
    driver.runFor(0.6);
    EXPECT_FALSE(viewer()->bOpen);
    EXPECT_FALSE(find("Canvas/Viewer"));
}

TEST_F(Album, TheOpenPictureGrowsSoftlyOutOfItsTile) {
    addPictures(2);
    OpenAlbum();
    ASSERT_TRUE(tapPicture(0));
    // Looks at the zoom three frames after the tap, then again once the 0.6 seconds that
    // OpenPictureAndWait also allows are over. The early height must lie between 0.2 and 0.9 of
    // the final one, which rules out both a jump to full size and a start from nothing.
    driver.step(3);
    float early = viewer()->current->transform().size().y;
    driver.runFor(0.6);
    float late = viewer()->current->transform().size().y;
    EXPECT_LT(early, late * 0.9f) << "it grows over a few frames";
    EXPECT_GT(early, late * 0.2f) << "from about its tile's size";
}

TEST_F(Album, SwipesGoToTheNeighboursWithTheSwipeCueAndStopAtTheEnds) {
    addPictures(3);
    OpenAlbum();
    OpenPictureAndWait(0);
    // Five swipes follow but only three turn a picture: 0 to 1, 1 to 2 and 2 back to 1. The two
    // against the ends leave the index alone and must add no cue.
    int cues = audio().countPlays("ButtonClick2");
    swipe(false);
    EXPECT_EQ(viewer()->index, 0) << "nothing newer than the newest";
    swipe(true);
    EXPECT_EQ(viewer()->index, 1);
    swipe(true);
    EXPECT_EQ(viewer()->index, 2);
    swipe(true);
    EXPECT_EQ(viewer()->index, 2) << "nothing older than the oldest";
    swipe(false);
    EXPECT_EQ(viewer()->index, 1);
    EXPECT_EQ(audio().countPlays("ButtonClick2") - cues, 3) << "one cue per picture turned";
    EXPECT_TRUE(viewer()->bOpen) << "a swipe is no tap";
    viewer()->WaitForPicture();
    driver.step();
    EXPECT_EQ(viewer()->current->runtimeTexture->width, 108);
}

TEST_F(Album, BackGoesFromThePictureToTheShelfAndFromTheShelfHome) {
    addPictures(2);
    OpenAlbum();
    OpenPictureAndWait(0);
    driver.back();
    driver.runFor(0.8);
    EXPECT_FALSE(viewer()->bOpen);
    EXPECT_EQ(World::get().sceneName(), "Album");
    driver.runFor(2.0);  // the back key rests 2 s after each press
    driver.back();
    EXPECT_TRUE(WaitForScene("HomeScene", 5));
    // At home only the entry for leaving the game may remain; a leftover from the album or its
    // viewer would make the next Back call the wrong function.
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ExitGame"});
}

TEST_F(Album, BackDuringTheZoomClosesThePictureOnceItHasGrown) {
    addPictures(2);
    OpenAlbum();
    ASSERT_TRUE(tapPicture(0));
    driver.step(2);
    ASSERT_TRUE(viewer()->bBusy) << "still growing";
    // Back arrives while the viewer is busy and must not be lost: the 1.5 seconds leave time for
    // the picture to finish growing and then close.
    driver.back();
    driver.runFor(1.5);
    EXPECT_FALSE(viewer()->bOpen);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ButtonHomeClicked"});
}

TEST_F(Album, ATileTappedWhileTheShelfSettlesOpensButNotOneUnderADrag) {
    addPictures(20);
    OpenAlbum();
    float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    driver.drag({w * 0.5f, h * 0.7f}, {w * 0.5f, h * 0.55f}, 1.0);
    driver.runFor(0.3);
    ASSERT_TRUE(shelf()->bSnapToPlace) << "settling into place";
    // A tile's place among the shelf's children is not its picture's index once the shelf has
    // scrolled, so the index is read from the tile itself.
    int index = tiles()[2]->pictureIndex;
    ASSERT_TRUE(tapPicture(index));
    EXPECT_TRUE(viewer()->bOpen);
    EXPECT_EQ(viewer()->index, index);
}

TEST_F(Album, TheHomeButtonClosesThePictureFirstThenGoesHomeUnderTheCurtain) {
    addPictures(2);
    OpenAlbum();
    OpenPictureAndWait(1);
    // The same button does two things in turn: with a picture open the first press only closes it
    // and the scene stays Album; the second press leaves for home.
    ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonHome"));
    driver.runFor(0.6);
    EXPECT_FALSE(viewer()->bOpen);
    EXPECT_EQ(World::get().sceneName(), "Album");
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ButtonHomeClicked"})
        << "the picture's entry went with it";
    ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonHome"));
    EXPECT_TRUE(CurtainShown());
    EXPECT_TRUE(WaitForScene("HomeScene", 5));
}

// The open picture fills the stage; the top buttons stay above it, drawn and
// hit first, so the home button (not a tap on the picture) takes the press.
TEST_F(Album, TheHomeButtonStaysAboveTheOpenPicture) {
    addPictures(2);
    OpenAlbum();
    OpenPictureAndWait(0);
    GameObject* home = find("Canvas/TopButtonsHolder/ButtonHome");
    GameObject* picture = find("Canvas/Viewer");
    ASSERT_TRUE(home && picture);
    EXPECT_GT(find("Canvas/TopButtonsHolder")->siblingIndex(), picture->siblingIndex()) << "drawn after it";
    // The ray may hit a child of the button, such as its image, so the loop climbs the parents
    // until it meets the button or runs out.
    GameObject* hit = EventSystem::get().raycast(Driver::screenOf(*home));
    while (hit && hit != home) hit = hit->parent();
    EXPECT_EQ(hit, home) << "the press on the home button reaches the home button";
}

// Whatever else lies in the album folder is skipped with one line each and
// never reaches the shelf.
TEST_F(Album, WhatIsNotAPictureIsSkippedWithOneLogLineEach) {
    addPictures(2);
    fs::path bad = addPicture("Slush900.png", 50);
    {
        // A real header with its picture data cut short.
        std::vector<uint8_t> b;
        std::string e;
        readWholeFile(bad.string(), b, e);
        // The PNG signature and header chunk take 8 + 25 = 33 bytes, so 60 keeps them whole and
        // breaks off in what follows. The file therefore still looks like a picture until it is
        // decoded.
        b.resize(60);
        writeBytes(bad, b);
    }
    std::string text = "this is no picture\n";
    writeBytes(album() / "Slush901.png", std::vector<uint8_t>(text.begin(), text.end()));
    fs::path outside = dataDir / "elsewhere.png";
    fs::copy_file(album() / numbered(0), outside);
    fs::create_symlink(outside, album() / "Slush902.png");
    fs::create_directories(album() / "Slush903.png");
    fs::create_directories(album() / "Drafts");
    // Cleared just before the album opens, so the counts below cover this opening alone.
    Log::clear();
    OpenAlbum();
    // Every tile has been given its thumbnail: the damaged one was found out.
    driver.runFor(0.5);
    shelf()->WaitForThumbnails();
    driver.step();
    struct Case {
        const char* name;
        const char* reason;
    };
    for (Case c :
         {Case{"Slush900.png", "a damaged PNG"}, Case{"Slush901.png", "not a PNG file"},
          Case{"Slush902.png", "a link"}, Case{"Slush903.png", "a folder"}, Case{"Drafts", "a folder"}}) {
        SCOPED_TRACE(c.name);
        // The count takes in every line that skips this name, whatever the reason; the next check
        // then ties the name to the expected reason.
        EXPECT_EQ(countLog(std::string("Album: skipped ") + c.name + ":"), 1);
        EXPECT_TRUE(Log::Contains(std::string("Album: skipped ") + c.name + ": " + c.reason));
        EXPECT_EQ(shelf()->indexOf((album() / c.name).string()), -1);
    }
    EXPECT_EQ(shelf()->pictures().size(), 2u);
    EXPECT_EQ(tiles().size(), 2u);
    EXPECT_EQ(countLog("skipped .thumbnails"), 0) << "the album's own hidden folder is no stranger";
    EXPECT_TRUE(fs::exists(outside)) << "nothing outside the album is touched";
}

TEST_F(Album, APictureTakenOutOfTheFolderWhileTheAlbumIsOpenIsSkipped) {
    addPictures(3);
    OpenAlbum();
    OpenPictureAndWait(0);
    // The neighbour goes (a file manager, a cable) while the first is open.
    fs::remove(album() / numbered(1));
    // The thumbnail goes as well, so the shelf has no leftover to show for the missing picture.
    fs::remove(ThumbnailPathFor((album() / numbered(1)).string()));
    Log::clear();
    swipe(true);
    viewer()->WaitForPicture();
    driver.step();
    EXPECT_EQ(countLog("Album: skipped " + numbered(1) + ":"), 1);
    EXPECT_TRUE(viewer()->bOpen);
    // Dropping 001 from the list of three moves 002 from index 2 to index 1, so the viewer is
    // checked by the picture's name.
    ASSERT_EQ(shelf()->pictures().size(), 2u);
    EXPECT_EQ(shelf()->pictures()[static_cast<size_t>(viewer()->index)].name, numbered(2))
        << "the next picture comes instead";
    // The one that is open goes too: the viewer goes on to what is left.
    fs::remove(album() / numbered(2));
    // With 000 and 002 listed, the first swipe goes back to 000 and the second heads for the
    // deleted 002. That leaves one picture, at index 0.
    swipe(false);
    swipe(true);
    viewer()->WaitForPicture();
    driver.step();
    EXPECT_EQ(shelf()->pictures().size(), 1u);
    EXPECT_EQ(viewer()->index, 0);
}

TEST_F(Album, FiveHundredPicturesOpenScrollAndOpenAtTheEnd) {
    // Thumbnails already made by the saves, as they are on a device.
    fs::create_directories(album() / ".thumbnails");
    addPictures(500);
    for (int i = 0; i < 500; ++i) {
        Texture2D t(27, 48);
        t.fill({0.5f, 0.5f, 0.8f, 1});
        writeBytes(album() / ".thumbnails" / numbered(i), EncodePng(t));
    }
    OpenAlbum();
    ASSERT_EQ(shelf()->pictures().size(), 500u);
    // At two columns, 14 tiles make seven rows.
    EXPECT_LE(tiles().size(), 14u) << "tiles for the rows in view and one beyond, not 500";
    EXPECT_LE(shelf()->thumbnailsInMemory(), 16u);
    // Flick up again and again: the shelf coasts, then snaps a row to the top.
    float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // Each flick covers 0.65 of the screen's height, about 910 of its 1400 units. The limit of 200
    // flicks ends the loop if the shelf gets stuck, and the offset check below then fails instead
    // of the test hanging.
    for (int i = 0; i < 200 && shelf()->offset() < shelf()->maxOffset() - 1; ++i) {
        driver.drag({w * 0.5f, h * 0.85f}, {w * 0.5f, h * 0.2f}, 0.1);
        driver.runFor(0.3);
    }
    ASSERT_TRUE(driver.runUntil([&] { return !shelf()->moving(); }, 10));
    EXPECT_NEAR(shelf()->offset(), shelf()->maxOffset(), 1) << "the bottom end";
    shelf()->WaitForThumbnails();
    driver.step();
    EXPECT_LE(shelf()->thumbnailsInMemory(), 16u) << "only those near the view stay";
    EXPECT_TRUE(shelf()->slotOf(499));
    EXPECT_TRUE(shelf()->thumbnailOf(499));
    // The first picture's thumbnail was needed at the top and must have been let go by now, or
    // memory would grow with the album.
    EXPECT_FALSE(shelf()->thumbnailOf(0));
    OpenPictureAndWait(499);
    EXPECT_EQ(viewer()->index, 499);
    EXPECT_TRUE(viewer()->showsWholePicture());
}

TEST_F(Album, ASlowDragEndsOnARowLinedUpWithTheTop) {
    addPictures(20);
    OpenAlbum();
    float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // Less than half a row's pitch, slowly: the shelf snaps back to the first row.
    float pitchPx = shelf()->rowPitch() / 1400.0f * h;
    driver.drag({w * 0.5f, h * 0.7f}, {w * 0.5f, h * 0.7f - pitchPx * 0.3f}, 1.0);
    ASSERT_TRUE(driver.runUntil([&] { return !shelf()->moving(); }, 10));
    EXPECT_NEAR(shelf()->offset(), 0, 1);
    // More than half: it snaps on to the next row.
    driver.drag({w * 0.5f, h * 0.7f}, {w * 0.5f, h * 0.7f - pitchPx * 0.7f}, 1.0);
    ASSERT_TRUE(driver.runUntil([&] { return !shelf()->moving(); }, 10));
    EXPECT_NEAR(shelf()->offset(), shelf()->rowPitch(), 1);
    EXPECT_EQ(shelf()->rowNo, 1);
}

// Opens the middle one of three pictures, so there is a neighbour on either side when it is
// deleted. Files and gallery copies are in place before the album opens.
class AlbumDelete : public AlbumTestBase {
protected:
    void SetUp() override {
        AlbumTestBase::SetUp();
        addPictures(3);
        // The gallery's copies, as a save leaves them.
        fs::create_directories(gallery());
        for (int i = 0; i < 3; ++i) fs::copy_file(album() / numbered(i), gallery() / numbered(i));
        OpenAlbum();
        OpenPictureAndWait(1);
        centre = {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
    }
    // Presses and releases at one point without moving, so the viewer can take it neither for a
    // swipe nor for a drag.
    void hold(double seconds) {
        driver.press(centre);
        driver.runFor(seconds);
        driver.release(centre);
        driver.step();
    }
    GameObject* yes() { return find("Canvas/PopUps/PopUpDeletePicture/AnimationHolder/Body/ButtonYes"); }
    Vec2 centre;
};

TEST_F(AlbumDelete, ATwoSecondHoldDoesNothing) {
    hold(2.0);
    // The extra second would let a bin or question that comes late still show up and fail the
    // test.
    driver.runFor(1.0);
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_FALSE(find("Canvas/Viewer/Bin"));
    EXPECT_TRUE(viewer()->bOpen) << "a long press is no tap either";
    EXPECT_TRUE(fs::exists(album() / numbered(1)));
}

TEST_F(AlbumDelete, AThreeSecondHoldAndYesRemoveTheAppsCopyAndItsThumbnailOnly) {
    const fs::path picture = album() / numbered(1), thumb = ThumbnailPathFor(picture.string());
    // The thumbnail must exist beforehand, or its absence after the deletion would prove nothing.
    ASSERT_TRUE(fs::exists(thumb));
    hold(3.2);
    EXPECT_TRUE(find("Canvas/Viewer/Bin"));
    ASSERT_EQ(MenuManager::activeMenu, "PopUpDeletePicture");
    driver.runFor(1.0);
    ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpDeletePicture/AnimationHolder/Body/ButtonYes"));
    driver.runFor(1.0);
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_FALSE(fs::exists(thumb));
    EXPECT_TRUE(fs::exists(gallery() / numbered(1))) << "the gallery's copy is the family's";
    EXPECT_TRUE(fs::exists(album() / numbered(0)));
    EXPECT_TRUE(fs::exists(album() / numbered(2)));
    ASSERT_TRUE(viewer()->bOpen);
    EXPECT_EQ(shelf()->pictures().size(), 2u);
    // Of 000, 001 and 002 the middle one is gone, so 002 has moved up to index 1.
    EXPECT_EQ(shelf()->pictures()[static_cast<size_t>(viewer()->index)].name, numbered(2)) << "the next one";
    EXPECT_FALSE(find("Canvas/Viewer/Bin"));
    EXPECT_TRUE(Log::Contains("Album: deleted " + numbered(1)));
}

TEST_F(AlbumDelete, NoOrBackKeepThePicture) {
    hold(3.2);
    driver.runFor(1.0);
    ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpDeletePicture/AnimationHolder/Body/ButtonNo"));
    driver.runFor(1.0);
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_TRUE(fs::exists(album() / numbered(1)));
    EXPECT_TRUE(viewer()->bOpen);
    // A second hold has to bring the question up again after a No, so that Back has something to
    // answer.
    hold(3.2);
    driver.runFor(2.5);
    driver.back();
    driver.runFor(1.0);
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_FALSE(find("Canvas/Viewer/Bin"));
    EXPECT_TRUE(viewer()->bOpen) << "Back answered the question only";
    EXPECT_TRUE(fs::exists(album() / numbered(1)));
}

TEST_F(AlbumDelete, DeletingTheLastPictureLeavesTheEmptyFrame) {
    // Starts on the middle picture and relies on the viewer going on to a remaining one after each
    // Yes. After the third there is none, and the viewer must close by itself.
    for (int left = 3; left > 0; --left) {
        hold(3.2);
        driver.runFor(1.0);
        ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpDeletePicture/AnimationHolder/Body/ButtonYes"));
        driver.runFor(1.0);
        viewer()->WaitForPicture();
        driver.step();
    }
    EXPECT_FALSE(viewer()->bOpen);
    EXPECT_TRUE(find("Canvas/EmptyFrame"));
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ButtonHomeClicked"});
}

// At a kiosk (the setting read at start) a child is alone with the game:
// nothing in the album can be deleted.
class AlbumKiosk : public AlbumDelete {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the setting is read when the game starts.
        kiosk = true;
        AlbumDelete::SetUp();
    }
};

TEST_F(AlbumKiosk, AThreeSecondHoldShowsNoBin) {
    ASSERT_TRUE(Device::kiosk());
    // Longer than the 3.2 seconds that bring up the bin in the other deletion tests, so a missing
    // bin is not due to a short press.
    hold(3.5);
    driver.runFor(1.0);
    EXPECT_FALSE(find("Canvas/Viewer/Bin"));
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_TRUE(viewer()->bOpen) << "a long press is no tap either";
    EXPECT_TRUE(fs::exists(album() / numbered(1)));
    // The next start without the setting deletes again.
    kiosk = false;
    // Changing the flag alone is not enough, as it is read at start. The pictures in the data
    // folder outlast the relaunch, so index 1 can be opened again.
    Relaunch();
    OpenAlbum();
    OpenPictureAndWait(1);
    hold(3.2);
    EXPECT_TRUE(find("Canvas/Viewer/Bin"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpDeletePicture");
}

}  // namespace fv
