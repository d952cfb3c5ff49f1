// Saves that meet hostile or broken folders, interrupted saves, and what the
// child is shown and the disk keeps.
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "DrinkSceneSave.h"
#include "TestGame.h"
#include "pictures/CaptureImage.h"
#include "platform/host/HostBridge.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "platform/ui/UI.h"
#include "scenes/preparation/SlushyFlavorsSlider.h"
#include "shell/MenuManager.h"
#include "state/GameData.h"

namespace fv {

namespace fs = std::filesystem;

namespace {

std::shared_ptr<Texture2D> opaquePicture() {
    auto t = std::make_shared<Texture2D>(40, 20);
    for (size_t i = 0; i < t->rgba.size(); ++i) t->rgba[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(i * 7);
    return t;
}

// Every entry of a folder, hidden ones included, but for the album's own
// thumbnails folder, which each save fills beside its picture.
std::vector<std::string> entriesOf(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename() != ".thumbnails") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

class SaveFaults : public DrinkSceneSave {
protected:
    void SetUp() override {
        DrinkSceneSave::SetUp();
        if (HasFatalFailure()) return;
        capture->_Texture = opaquePicture();
        Log::clear();
    }
    // The save as the host runs it, until its files are written and reported.
    void save() {
        capture->SaveImage();
        driver.step(2);
    }

public:
    fs::path local() const { return dataDir / "Frostivo"; }
    fs::path galleryFolder() const { return dataDir / "gallery"; }
    fs::path gallery() const { return galleryFolder() / "Frostivo"; }
    std::string title() const {
        GameObject* t =
            find("Canvas")->find("PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader");
        return t ? t->getComponent<Text>()->text : "(no message pop-up)";
    }
};

// An album replaced by a link to another folder is refused, not written through.
struct PlantedLink {
    const char* what;
    bool galleryAlbum;  // which album is the link
};

class SaveThroughLink : public SaveFaults, public ::testing::WithParamInterface<PlantedLink> {};

TEST_P(SaveThroughLink, IsRefusedAndNothingLandsOutsideTheAlbums) {
    const fs::path elsewhere = dataDir / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(galleryFolder());
    fs::create_directory_symlink(elsewhere, GetParam().galleryAlbum ? gallery() : local());
    save();
    EXPECT_TRUE(entriesOf(elsewhere).empty()) << "nothing written through the link";
    EXPECT_TRUE(fs::is_symlink(GetParam().galleryAlbum ? gallery() : local())) << "the link is left alone";
    EXPECT_EQ(title(), "PICTURE NOT SAVED");
    EXPECT_TRUE(Log::Contains("NAIL PATH 2 ")) << "the refusal is logged";
    EXPECT_TRUE(Log::Contains("symbolic link")) << "with its reason";
}

INSTANTIATE_TEST_SUITE_P(Albums, SaveThroughLink,
                         ::testing::Values(PlantedLink{"gallery", true}, PlantedLink{"app", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SaveFaults, AtLaunchTheLeftoversOfInterruptedSavesGoWhateverTheirProcessAndOthersFilesStay) {
    fs::create_directories(local());
    fs::create_directories(gallery());
    const std::vector<std::string> ours = {
        ".frostivo-part-999999999-Slush20260101101010.png",  // a process that is gone
        ".frostivo-part-" + std::to_string(::getpid()) + "-Slush20260101101011.png",  // this one, at launch
        "Slush20260101101012.png.part999999999",      // left by earlier versions
        "Slush20260101101013.png.part999999999.tmp",  //
    };
    const std::vector<std::string> theirs = {
        "Slush20260101101014.png", "holiday.png.partial", "notes.tmp", "frostivo-part-1-x.png",
        // a save that a process still running (our parent here) is writing
        ".frostivo-part-" + std::to_string(::getppid()) + "-Slush20260101101015.png"};
    for (const fs::path& album : {local(), gallery()}) {
        for (const std::string& f : ours) std::ofstream(album / f) << "half a picture";
        for (const std::string& f : theirs) std::ofstream(album / f) << "a file of someone else";
    }
    Relaunch();
    driver.step(2);
    std::vector<std::string> kept = theirs;
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entriesOf(local()), kept);
    EXPECT_EQ(entriesOf(gallery()), kept);
}

// What a save that was killed during its gallery copy leaves: the picture in
// the app's album, the note of the save under way, a part in the gallery.
TEST_F(SaveFaults, AtLaunchTheGalleryCopyOfAPictureWhoseSaveWasCutShortIsCompleted) {
    save();
    ASSERT_EQ(entriesOf(gallery()).size(), 1u);
    const std::string file = entriesOf(local()).at(0);
    const std::string bytes = contentOf(local() / file);
    fs::remove(gallery() / file);
    std::ofstream(gallery() / (".frostivo-part-999999999-" + file)) << bytes.substr(0, bytes.size() / 2);
    const std::string base = galleryFolder().string();
    std::ofstream(dataDir / "picture-save-under-way") << "8:Frostivo\n"
                                                      << file.size() << ":" << file << "\n"
                                                      << base.size() << ":" << base << "\n";
    Relaunch();
    driver.step(2);
    EXPECT_EQ(entriesOf(gallery()), std::vector<std::string>{file});
    EXPECT_EQ(contentOf(gallery() / file), bytes) << "the whole picture, the same bytes";
    EXPECT_FALSE(fs::exists(dataDir / "picture-save-under-way")) << "the note goes once done";

    // The user deletes it from the gallery on purpose: it stays deleted.
    fs::remove(gallery() / file);
    Relaunch();
    driver.step(2);
    EXPECT_TRUE(entriesOf(gallery()).empty());
    EXPECT_EQ(entriesOf(local()), std::vector<std::string>{file});
}

// The gallery's album replaced by a link before the relaunch: the copy is
// not made through it, and the log says why the picture stays local.
TEST_F(SaveFaults, AtLaunchAGalleryCopyThatCannotBeCompletedIsLoggedWithItsReason) {
    save();
    const std::string file = entriesOf(local()).at(0);
    const fs::path elsewhere = dataDir / "elsewhere";
    fs::create_directories(elsewhere);
    fs::remove_all(gallery());
    fs::create_directory_symlink(elsewhere, gallery());
    const std::string base = galleryFolder().string();
    std::ofstream(dataDir / "picture-save-under-way") << "8:Frostivo\n"
                                                      << file.size() << ":" << file << "\n"
                                                      << base.size() << ":" << base << "\n";
    Log::clear();
    Relaunch();
    driver.step(2);
    EXPECT_TRUE(entriesOf(elsewhere).empty()) << "nothing written through the link";
    EXPECT_TRUE(Log::Contains("could not complete the gallery copy of " + file));
    EXPECT_TRUE(Log::Contains("symbolic link")) << "with its reason";
    EXPECT_EQ(entriesOf(local()), std::vector<std::string>{file});
}

TEST_F(SaveFaults, AGalleryCopyThatFailsIsNeverNamedAsWritten) {
    // The gallery's album exists, but its copy cannot be made: a folder sits
    // where the copy is written first (this and earlier versions' names).
    capture->_PictureName = "Fixed";
    LocalClock::setLaunchForTesting(0);
    const std::string file = "Fixed" + PictureStamp(LocalClock::now()) + ".png";
    fs::create_directories(gallery() / (".frostivo-part-" + std::to_string(::getpid()) + "-" + file));
    fs::create_directories(gallery() / (file + ".part" + std::to_string(::getpid()) + ".tmp"));
    save();
    EXPECT_EQ(title(), "PICTURE NOT SAVED");
    EXPECT_EQ(capture->lastSave.result, PictureSave::Result::GalleryFailed);
    EXPECT_TRUE(capture->lastSave.galleryFile.empty()) << capture->lastSave.galleryFile;
    ASSERT_FALSE(capture->lastSave.localFile.empty());
    EXPECT_TRUE(fs::is_regular_file(capture->lastSave.localFile)) << "the local copy is named, and is there";
}

TEST_F(SaveFaults, ADataFolderUsedAsTheGalleryGetsThePictureOnceAndTheSaveSucceeds) {
    HostBridge::useDesktop(dataDir.string());
    save();
    EXPECT_EQ(title(), "PICTURE SAVED");
    EXPECT_EQ(capture->lastSave.result, PictureSave::Result::Saved) << capture->lastSave.error;
    const std::vector<std::string> files = entriesOf(local());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(capture->lastSave.galleryFile, (local() / files[0]).string());
}

// A gallery folder the system cannot even look at (a link to itself) is a
// gallery that failed, told to the child like any other.
TEST_F(SaveFaults, AGalleryThatCannotBeLookedAtIsReportedAsNotSaved) {
    const fs::path loop = dataDir / "loop";
    fs::create_symlink(loop, loop);
    HostBridge::useDesktop(loop.string());
    save();
    EXPECT_EQ(title(), "PICTURE NOT SAVED");
    EXPECT_EQ(capture->lastSave.result, PictureSave::Result::GalleryFailed) << capture->lastSave.error;
    EXPECT_TRUE(fs::is_regular_file(capture->lastSave.localFile)) << "the app's album has it";
}

TEST_F(SaveFaults, SavedAndNotSavedLookAndSoundDifferent) {
    const std::string body = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/";
    GameObject* saved = find("Canvas")->find(body + "PictureSaved");
    GameObject* notSaved = find("Canvas")->find(body + "PictureNotSaved");
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(notSaved, nullptr);
    save();
    EXPECT_EQ(title(), "PICTURE SAVED");
    EXPECT_TRUE(saved->activeInHierarchy());
    EXPECT_FALSE(notSaved->activeSelf());
    EXPECT_EQ(audio().countPlays("PictureSaved"), 1);
    EXPECT_EQ(audio().countPlays("PictureNotSaved"), 0);
    ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk"));
    driver.runFor(1.5);

    fs::remove_all(gallery());
    std::ofstream(gallery()) << "a file where the album should be";
    save();
    EXPECT_EQ(title(), "PICTURE NOT SAVED");
    EXPECT_FALSE(saved->activeSelf());
    EXPECT_TRUE(notSaved->activeInHierarchy());
    EXPECT_EQ(audio().countPlays("PictureNotSaved"), 1);
    EXPECT_EQ(audio().countPlays("PictureSaved"), 1);
}

// The containers' levels and the other settings reach the disk during play.
class PrefsOnDisk : public TestGame {
protected:
    nlohmann::json onDisk() const {
        nlohmann::json j = nlohmann::json::parse(contentOf(dataDir / "prefs.json"), nullptr, false);
        return j.is_object() ? j : nlohmann::json::object();
    }
};

TEST_F(PrefsOnDisk, AreSavedAtEverySceneChangeAndAfterARefill) {
    StartAt("SelectFlavor");
    driver.runFor(2.0);
    GameData::selectedFlavor = 3;
    GameData::bFillFlavor = true;
    find("FlavorsHolder")->getComponent<SlushyFlavorsSlider>()->FillSlushFlavorFinished();
    ASSERT_EQ(GameData::FlavorsContainersList.at(2), 99);
    EXPECT_EQ(onDisk().value("Data2", ""), GameData::Encode(GameData::FlavorsContainersList))
        << onDisk().dump();

    PlayerPrefs::setInt("SoundOn", 0);
    World::get().loadScene("HomeScene");
    driver.step(2);
    EXPECT_EQ(onDisk().value("SoundOn", -1), 0) << onDisk().dump();
}

}  // namespace fv
