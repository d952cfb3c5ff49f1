/*
 * Runs picture saves on the drink scene and checks them from outside: the PNG files in the app's
 * album and the gallery, the message pop-up, the log and the calls the desktop host recorded. A
 * test arranges the folders or swaps the host, starts a save, then steps the driver, because the
 * save is completed in later frames and not when the call returns. The fixture pins the local
 * clock, so a test can work out the time-stamped file name by itself. One fixture drives the
 * capture button's path, and a second one, derived from it, drives the dialog service on the same
 * scene and albums.
 */
#include <cmath>
#include <ctime>
#include <fstream>

#include "DrinkSceneSave.h"
#include "TestGame.h"
#include "pictures/CaptureImage.h"
#include "pictures/DialogSavePictureManager.h"
#include "pictures/Share.h"
#include "platform/core/LocalClock.h"
#include "platform/host/HostBridge.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "platform/ui/UI.h"
#include "shell/MenuManager.h"

namespace fv {

namespace fs = std::filesystem;

namespace {

// Builds an opaque picture whose red follows the column and green the row, so a flipped, swapped
// or shifted pixel shows up in a comparison. At 64 by 32 the values end at 252 and 248 and do not
// repeat; wider pictures wrap, as column 64 gives 256, stored as 0.
std::shared_ptr<Texture2D> patterned(int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &t->rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = 200;
            p[3] = 255;
        }
    return t;
}

// The read error is dropped, so a caller that compares two files should establish separately that
// both exist.
std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::vector<uint8_t> b;
    std::string err;
    readWholeFile(p.string(), b, err);
    return b;
}

// The error_code overload makes a missing folder yield an empty list instead of an exception,
// which the "nothing was saved" checks depend on. Directory order is unspecified, hence the sort.
// Subfolders are not entered, so thumbnails are not counted.
std::vector<std::string> pngsIn(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".png") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// 20:30:05 local time on 15 March 2026: past noon, to tell the 24-hour clock.
std::time_t evening() {
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026.
    tm.tm_year = 126;
    tm.tm_mon = 2;
    tm.tm_mday = 15;
    tm.tm_hour = 20;
    tm.tm_min = 30;
    tm.tm_sec = 5;
    // A negative value lets mktime work out whether daylight saving applies in the machine's zone,
    // so the hour stays 20 wherever the test runs.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

}  // namespace

// The helpers are public because the lambdas in the failure table below are not members, yet call
// gallery() on the fixture they are given.
class GallerySave : public DrinkSceneSave {
protected:
    void SetUp() override {
        DrinkSceneSave::SetUp();
        // A failed ASSERT in the base SetUp leaves that function but not this one; without this
        // check the next line could use a capture that was not found.
        if (HasFatalFailure()) return;
        capture->_Texture = patterned(64, 32);
        LocalClock::setLaunchForTesting(evening());
        // Cleared last, so that lines logged while the scene started cannot satisfy a later
        // Log::Contains.
        Log::clear();
    }

public:
    fs::path local() const { return dataDir / "Frostivo"; }
    fs::path gallery() const { return dataDir / "gallery" / "Frostivo"; }
    // The name a save made now gets, read off the clock independently.
    std::string stampNow() const {
        // The clock advances from the pinned launch time by unscaled game time, in whole seconds:
        // 2.7 seconds after launch gives 20:30:07 and the stamp 20260315203007.
        std::time_t t = evening() + static_cast<std::time_t>(std::floor(Time::unscaledTime()));
        std::tm tm{};
        localtime_r(&t, &tm);
        char s[32];
        std::strftime(s, sizeof s, "%Y%m%d%H%M%S", &tm);
        return s;
    }
    // The part is a path below the message pop-up's Body and has to name an object with a Text,
    // since the chain is followed without checks.
    std::string text(const char* part) const {
        return find("Canvas")
            ->find(std::string("PopUps/PopUpMessage/AnimationHolder/Body/") + part)
            ->getComponent<Text>()
            ->text;
    }
    std::string title() const { return text("HeaderHolder/TextHeader"); }
    std::string message() const { return text("ContentHolder/TextBG/TextMessage"); }
    // The cast holds only while the installed host is a DesktopHost or derives from it, so do not
    // call this after useNoHost.
    DesktopHost& desktop() { return static_cast<DesktopHost&>(HostBridge::get()); }
};

TEST_F(GallerySave, APictureGoesToBothAlbumsUnderItsTimeOnThe24HourClock) {
    std::string name = "Slush" + stampNow() + ".png";
    // "Slush" takes the first five characters, so the date starts at 5 and the hour at 13. A
    // 12-hour clock would put "08" there.
    EXPECT_EQ(name.substr(5, 8), "20260315");
    EXPECT_EQ(name.substr(13, 2), "20") << "evening hours stay as they are";
    capture->SaveImage();
    driver.step();
    ASSERT_TRUE(fs::exists(local() / name));
    ASSERT_TRUE(fs::exists(gallery() / name));
    EXPECT_EQ(bytesOf(local() / name), bytesOf(gallery() / name)) << "the same bytes in both places";
    std::shared_ptr<Texture2D> back;
    std::string err;
    ASSERT_TRUE(LoadPngFile((gallery() / name).string(), back, err)) << err;
    EXPECT_EQ(back->width, 64);
    EXPECT_EQ(back->height, 32);
    // PNG is lossless, so the decoded pixels must equal the source exactly, alpha included.
    EXPECT_EQ(back->rgba, capture->_Texture->rgba);
    EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
    EXPECT_EQ(title(), "PICTURE SAVED");
    EXPECT_EQ(message(), "Picture saved in album");
    ASSERT_FALSE(desktop().rescans().empty());
    EXPECT_EQ(desktop().rescans().back(), (gallery() / name).string()) << "the gallery is asked to show it";
}

TEST_F(GallerySave, TheSaveButtonAsksTheHostAndTheSaveRunsInTheNextFrame) {
    ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonSave"));
    EXPECT_EQ(audio().countPlays("CameraSound"), 1);
    // The tap itself only gets as far as asking the host; the frame stepped next is what lets the
    // save run.
    EXPECT_EQ(desktop().permissionRequests(), 1);
    driver.step();
    // No renderer in this test: there is no picture; the log says so, no message opens.
    EXPECT_TRUE(Log::Contains("Picture not saved: there is no picture"));
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_TRUE(pngsIn(local()).empty());
}

// A host whose gallery path lacks the promised separator.
class SloppyGalleryHost : public DesktopHost {
public:
    using DesktopHost::DesktopHost;
    std::unique_ptr<HostUtility> createInstance(std::string& error) override {
        struct Utility : HostUtility {
            std::string folder;
            bool setContext(std::string&) override { return true; }
            bool returnGalleryFolder(std::string& f, std::string&) override {
                f = folder;
                return true;
            }
            bool refreshGallery(const std::string&, std::string&) override { return true; }
        };
        (void)error;
        auto u = std::make_unique<Utility>();
        // Cuts off the last character, the separator, so the album name can no longer simply be
        // appended to the folder.
        u->folder = galleryFolder().substr(0, galleryFolder().size() - 1);
        return u;
    }
};

TEST_F(GallerySave, AGalleryPathWithoutItsSeparatorStillGetsTheAlbumInside) {
    HostBridge::Set(std::make_unique<SloppyGalleryHost>((dataDir / "gallery").string()));
    capture->SaveImage();
    driver.step();
    EXPECT_EQ(pngsIn(gallery()).size(), 1u);
    // Plain joining of folder and album name would have created this folder beside the gallery.
    EXPECT_FALSE(fs::exists(dataDir / "galleryFrostivo"));
}

TEST_F(GallerySave, TwoSavesInOneSecondBothLandAndNothingIsReplaced) {
    // Taken before the saves and used for both, so the test relies on the few frames stepped here
    // staying within one clock second.
    std::string stamp = stampNow();
    fs::create_directories(gallery());
    std::ofstream(gallery() / ("Slush" + stamp + ".png")) << "a picture from earlier";
    capture->SaveImage();
    driver.step();
    capture->SaveImage();
    driver.step();
    // The plain name was free in the app's album but taken in the gallery, and _2 is used in both:
    // a name has to be free in both albums, so a picture is called the same in each.
    EXPECT_EQ(pngsIn(local()),
              (std::vector<std::string>{"Slush" + stamp + "_2.png", "Slush" + stamp + "_3.png"}));
    EXPECT_EQ(pngsIn(gallery()),
              (std::vector<std::string>{"Slush" + stamp + ".png", "Slush" + stamp + "_2.png",
                                        "Slush" + stamp + "_3.png"}));
    std::vector<uint8_t> earlier = bytesOf(gallery() / ("Slush" + stamp + ".png"));
    EXPECT_EQ(std::string(earlier.begin(), earlier.end()), "a picture from earlier");
    EXPECT_EQ(title(), "PICTURE SAVED");
}

// The app's own album cannot be written (a data folder that is read-only, or
// a file in the album's place): the gallery still gets the picture.
TEST_F(GallerySave, WhenTheAppsAlbumCannotBeWrittenTheGalleryStillGetsThePicture) {
    // A regular file at the album's path keeps a folder of that name from being created.
    std::ofstream(local()) << "a file where the album should be";
    capture->SaveImage();
    driver.step();
    EXPECT_EQ(title(), "PICTURE SAVED");
    EXPECT_TRUE(Log::Contains("Picture in the gallery only: the app's album cannot be written"));
    ASSERT_EQ(pngsIn(gallery()).size(), 1u);
    EXPECT_EQ(capture->lastSave.galleryFile, (gallery() / pngsIn(gallery())[0]).string());
    EXPECT_TRUE(capture->lastSave.localFile.empty());
}

// Each way a save can fail, and what the child and the log are told.
struct Failure {
    // Doubles as the test's name and as the key for the "no host" branch in the test body, so
    // renaming that row means changing the comparison too.
    const char* what;
    // Runs after SetUp and just before the save, so it can replace the host, block a folder or
    // change the names set on capture.
    std::function<void(GallerySave&)> arrange;
    const char* title;  // "" when no message opens
    const char* message;
    const char* logLine;  // "" when nothing is logged
    bool localFile;       // the PNG is in the app's album all the same
};

// GoogleTest finds this by argument-dependent lookup and prints the row's label instead of the
// struct's raw bytes.
void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.what;
}

class GallerySaveFailure : public GallerySave, public ::testing::WithParamInterface<Failure> {};

TEST_P(GallerySaveFailure, IsNeverReportedAsSuccess) {
    const Failure& f = GetParam();
    f.arrange(*this);
    // The save as the host runs it; with no host, the button's request fails first.
    if (std::string(f.what) == "no host")
        capture->btnSaveCick();
    else
        capture->SaveImage();
    driver.step();
    // Tests the first character, so an empty title means that no menu may be open after the save.
    if (*f.title) {
        EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
        EXPECT_EQ(title(), f.title);
        EXPECT_EQ(message(), f.message);
    } else {
        EXPECT_EQ(MenuManager::activeMenu, "");
    }
    if (*f.logLine) {
        EXPECT_TRUE(Log::Contains(f.logLine)) << f.logLine;
    }
    EXPECT_EQ(pngsIn(local()).size(), f.localFile ? 1u : 0u);
    EXPECT_TRUE(pngsIn(gallery()).empty()) << "no picture in the gallery";
    // Counts over the whole data folder, because a picture put straight into it, as the album name
    // "." would do, is invisible to the two album checks above.
    int everywhere = 0;
    // The album's own thumbnail of the picture is part of it.
    for (auto& e : fs::recursive_directory_iterator(dataDir))
        everywhere += e.path().extension() == ".png" && e.path().parent_path().filename() != ".thumbnails";
    EXPECT_EQ(everywhere, f.localFile ? 1 : 0) << "nothing lands outside the albums";
    // The album name "../outside" resolves to a sibling of the data folder, which the recursive
    // count does not reach.
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "outside"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GallerySaveFailure,
    ::testing::Values(
        Failure{"no host", [](GallerySave&) { HostBridge::useNoHost(); }, "", "",
                "Error Contacting Android save image!", false},
        Failure{"no gallery folder", [](GallerySave&) { HostBridge::useDesktop(""); }, "", "", "", true},
        Failure{"album not creatable",
                [](GallerySave& t) {
                    // An ofstream does not create folders, so the gallery folder has to exist
                    // before the blocking file can be placed in it.
                    fs::create_directories(t.gallery().parent_path());
                    std::ofstream(t.gallery()) << "a file where the album should be";
                },
                "PICTURE NOT SAVED", " ", "NAIL PATH 2 cannot create the folder", true},
        Failure{"unsafe album name", [](GallerySave& t) { t.capture->_DirectoryName = "../outside"; }, "", "",
                "Picture not saved: the name \"../outside\"", false},
        Failure{"album is the data folder itself", [](GallerySave& t) { t.capture->_DirectoryName = "."; },
                "", "", "Picture not saved: the name \".\"", false},
        Failure{"unsafe picture name", [](GallerySave& t) { t.capture->_PictureName = "a/b"; }, "", "",
                "Picture not saved: ", false}),
    [](const auto& info) {
        // GoogleTest names may not contain spaces: "no gallery folder" becomes no_gallery_folder.
        std::string n = info.param.what;
        for (auto& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

}  // namespace fv

namespace fv {

// The save-picture service on the drink scene's own object and pop-up.
class SavePictureDialog : public GallerySave {
protected:
    void SetUp() override {
        GallerySave::SetUp();
        manager = find("DialogSavePictureManager")->getComponent<DialogSavePictureManager>();
        ASSERT_NE(manager, nullptr);
        // The height of 10 fits none of the pictures' proportions, so a correct height later on
        // must have been computed from the picture.
        manager->savedImg->transform().setSizeDelta({300, 10});
    }
    Transform& preview() { return manager->savedImg->transform(); }
    // The Image on the preview's parent; its alpha is 0 while a saved picture is shown and 1 again
    // once the preview is hidden.
    Image& frame() { return *preview().gameObject().parent()->getComponent<Image>(); }
    DialogSavePictureManager* manager = nullptr;
};

TEST_F(SavePictureDialog, SavesUnderTheGivenNameWithAPreviewOfThePicture) {
    manager->SavePicture(patterned(200, 100), "Frostivo", "MyDrink");
    EXPECT_TRUE(pngsIn(local()).empty()) << "the host runs the save later";
    driver.step(2);
    EXPECT_EQ(pngsIn(local()), std::vector<std::string>{"MyDrink.png"});
    EXPECT_EQ(bytesOf(local() / "MyDrink.png"), bytesOf(gallery() / "MyDrink.png"));
    EXPECT_EQ(title(), "PICTURE SAVED");
    EXPECT_EQ(message(), " ");
    EXPECT_TRUE(Log::Contains("NAIL picture saved"));
    EXPECT_TRUE(preview().gameObject().activeSelf());
    // 300 * 100 / 200 = 150: the width is kept and the height follows the picture.
    EXPECT_FLOAT_EQ(preview().sizeDelta().y, 150) << "300 wide keeps the picture's 2:1";
    EXPECT_FLOAT_EQ(frame().color.a, 0);

    // The same name again lands beside the first instead of failing or replacing it.
    manager->SavePicture(patterned(200, 100), "Frostivo", "MyDrink");
    driver.step(2);
    EXPECT_EQ(pngsIn(gallery()), (std::vector<std::string>{"MyDrink.png", "MyDrink_2.png"}));
    EXPECT_EQ(title(), "PICTURE SAVED");

    // What was written reads back; a missing file gives an empty picture of the asked size.
    auto back = DialogSavePictureManager::LoadTextureFromFile("Frostivo", "MyDrink", 8, 8);
    // The file's own width wins over the 8 asked for; the requested size matters only when there
    // is no file.
    EXPECT_EQ(back->width, 200);
    EXPECT_EQ(back->rgba, patterned(200, 100)->rgba);
    auto none = DialogSavePictureManager::LoadTextureFromFile("Frostivo", "Missing", 8, 4);
    EXPECT_EQ(none->width, 8);
    EXPECT_EQ(none->height, 4);
    Texture2D kept(3, 3);
    // This overload fills a texture the caller owns, and a missing file leaves its size as it was.
    DialogSavePictureManager::LoadTextureFromFile("Frostivo", "Missing", kept);
    EXPECT_EQ(kept.width, 3);

    // Closing hides the preview a second later.
    manager->ClosePopUpSave();
    driver.runFor(0.9);
    EXPECT_TRUE(preview().gameObject().activeSelf());
    driver.runFor(0.2);
    EXPECT_FALSE(preview().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(frame().color.a, 1);
}

TEST_F(SavePictureDialog, WithoutAGalleryThePictureStaysLocalAndTheFailureShowsTwoSecondsLater) {
    HostBridge::useDesktop("");
    manager->SavePicture(patterned(20, 10), "Frostivo", "MyDrink");
    driver.step(2);
    EXPECT_EQ(pngsIn(local()), std::vector<std::string>{"MyDrink.png"});
    EXPECT_EQ(MenuManager::activeMenu, "");
    // Brackets the two-second delay: nothing is shown after 1.9 seconds, and the message is open
    // after 2.05.
    driver.runFor(1.9);
    EXPECT_EQ(MenuManager::activeMenu, "");
    driver.runFor(0.15);
    EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
    EXPECT_EQ(title(), "PICTURE NOT SAVED");
    EXPECT_EQ(message(), "Galery folder could not be found.");
    EXPECT_FALSE(preview().gameObject().activeSelf());
}

TEST_F(SavePictureDialog, FailuresOfTheHostAndTheGalleryAreReported) {
    HostBridge::useNoHost();
    manager->SavePicture(patterned(20, 10), "Frostivo", "MyDrink");
    driver.step(2);
    EXPECT_TRUE(Log::Contains("Error Contacting Android save image!"));
    EXPECT_TRUE(pngsIn(local()).empty());

    // Brings back a working host on the folder that gallery() points at, so that the second
    // failure comes from the album and not from the host.
    HostBridge::useDesktop((dataDir / "gallery").string());
    fs::create_directories(gallery().parent_path());
    std::ofstream(gallery()) << "a file where the album should be";
    manager->SavePicture(patterned(20, 10), "Frostivo", "MyDrink");
    driver.step(2);
    EXPECT_TRUE(Log::Contains("NAIL PATH 2 cannot create the folder"));
    EXPECT_EQ(title(), "PICTURE NOT SAVED");
    EXPECT_EQ(message(), " ");
    EXPECT_FALSE(preview().gameObject().activeSelf());
    // The log is not cleared between the two attempts, so this covers both.
    EXPECT_FALSE(Log::Contains("NAIL picture saved"));
}

TEST_F(SavePictureDialog, ThePopUpButtonsReachTheFlagsThroughTheRelay) {
    manager->ShowDialog("Keep it?", patterned(20, 10));
    EXPECT_TRUE(manager->dialogState);
    EXPECT_EQ(MenuManager::activeMenu, "PopUpDialogSavePicture");
    EXPECT_EQ(manager->dialogTitle->text, "Keep it?");
    GameObject* button = find("Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonClose");
    // The message is sent to the button, yet the flag changes on the manager, which shows that the
    // relay passes the argument on.
    button->sendMessage("SetResult", true);
    EXPECT_TRUE(manager->dialogResult);
    driver.runFor(0.6);
    ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonClose"));
    EXPECT_FALSE(manager->dialogState) << "its close button clears the state through the relay";
    driver.runFor(1.2);
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_FALSE(preview().gameObject().activeSelf());
}

}  // namespace fv

namespace fv {

TEST_F(GallerySave, ShareHandsThePictureToTheShareSheetAndWithoutAHostDoesNothing) {
    Share::ShareScreenshot("/pictures/Frostivo/Slush1.png");
    ASSERT_EQ(desktop().shares().size(), 1u);
    // Refers into the current host's list, so it is read only before useNoHost replaces that host.
    const ShareRequest& r = desktop().shares()[0];
    EXPECT_EQ(r.action, "ACTION_SEND");
    EXPECT_EQ(r.stream, "file:///pictures/Frostivo/Slush1.png");
    EXPECT_EQ(r.type, "image/png");
    EXPECT_EQ(r.text, "Check out my new design!");
    EXPECT_EQ(r.chooserTitle, "SHARE IMAGE USING:");
    EXPECT_EQ(Share::ReturnGalleryFolder(), (dataDir / "gallery").string() + "/");

    HostBridge::useNoHost();
    EXPECT_EQ(Share::ReturnGalleryFolder(), "");
    // With no host these calls must simply return; the log lines below are the trace they leave.
    Share::RefreshGalleryFolder("/x");
    Share::ShareScreenshot("/x");
    EXPECT_TRUE(Log::Contains("No gallery folder: "));
    EXPECT_TRUE(Log::Contains("No share sheet: "));
}

}  // namespace fv
