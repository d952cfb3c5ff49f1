#include <fstream>

#include "DrinkSceneSave.h"
#include "TestGame.h"
#include "pictures/AlbumThumbnail.h"
#include "pictures/CaptureImage.h"
#include "platform/render/Texture.h"

namespace fv {

namespace fs = std::filesystem;

// Each saved drink gets its album thumbnail with it.
class SaveThumbnail : public DrinkSceneSave {
protected:
    void SetUp() override {
        DrinkSceneSave::SetUp();
        if (HasFatalFailure()) return;
        capture->_Texture = Patterned(4);
    }
    // Red runs 4x over x, green 8y over y; opaque, with or without alpha.
    static std::shared_ptr<Texture2D> Patterned(int channels) {
        auto t = std::make_shared<Texture2D>(64, 32, channels);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &t->rgba[(static_cast<size_t>(y) * 64 + x) * channels];
                p[0] = static_cast<uint8_t>(x * 4);
                p[1] = static_cast<uint8_t>(y * 8);
                p[2] = 200;
                if (channels == 4) p[3] = 255;
            }
        return t;
    }
    std::shared_ptr<Texture2D> load(const std::string& path) {
        std::shared_ptr<Texture2D> t;
        std::string err;
        EXPECT_TRUE(LoadPngFile(path, t, err)) << err;
        return t;
    }
};

TEST_F(SaveThumbnail, ASavedPictureHasAQuarterSizeThumbnailInTheAlbumsHiddenFolder) {
    for (int channels : {4, 3}) {
        SCOPED_TRACE(channels);
        capture->_Texture = Patterned(channels);
        capture->SaveImage();
        driver.step();  // the files are written off the main thread
        const std::string saved = capture->lastSave.localFile;
        ASSERT_FALSE(saved.empty());
        auto back = load(saved);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->rgba, Patterned(4)->rgba) << "the picture as it was taken";
        EXPECT_EQ(ThumbnailPathFor(saved),
                  (fs::path(saved).parent_path() / ".thumbnails" / fs::path(saved).filename()).string());
        auto thumb = load(ThumbnailPathFor(saved));
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->width, 16);
        EXPECT_EQ(thumb->height, 8);
        // Each pixel is its 4 x 4 block's average: red runs 4x over x, green 8y over y.
        for (int y : {0, 5})
            for (int x : {0, 9, 15}) {
                const uint8_t* p = &thumb->rgba[(static_cast<size_t>(y) * 16 + x) * 4];
                EXPECT_NEAR(p[0], 16 * x + 6, 1) << x << "," << y;
                EXPECT_NEAR(p[1], 32 * y + 12, 1) << x << "," << y;
                EXPECT_EQ(p[3], 255);
            }
        EXPECT_FALSE(fs::exists(dataDir / "gallery" / "Frostivo" / ".thumbnails"))
            << "the gallery gets the picture only";
    }
}

TEST_F(SaveThumbnail, AStaleThumbnailIsReplacedAndALinkedHiddenFolderIsLeftAlone) {
    // A thumbnail left behind by a picture of the same name that is gone.
    capture->SaveImage();
    driver.step();  // the files are written off the main thread
    const std::string first = capture->lastSave.localFile;
    fs::remove(first);
    fs::remove(dataDir / "gallery" / "Frostivo" / fs::path(first).filename());
    Texture2D other(3, 3);
    std::vector<uint8_t> png = EncodePng(other);
    fs::remove(ThumbnailPathFor(first));
    {
        std::ofstream out(ThumbnailPathFor(first), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    capture->SaveImage();
    driver.step();  // the files are written off the main thread
    ASSERT_EQ(capture->lastSave.localFile, first) << "the same name is free again";
    EXPECT_EQ(load(ThumbnailPathFor(first))->width, 16);

    // The hidden folder is a link somewhere else: nothing is written there.
    fs::path album = fs::path(first).parent_path();
    fs::remove_all(album / ".thumbnails");
    fs::create_directories(dataDir / "elsewhere");
    fs::create_directory_symlink(dataDir / "elsewhere", album / ".thumbnails");
    Log::clear();
    capture->SaveImage();
    driver.step();  // the files are written off the main thread
    EXPECT_FALSE(capture->lastSave.localFile.empty()) << "the picture itself is saved";
    EXPECT_TRUE(fs::is_empty(dataDir / "elsewhere"));
    EXPECT_TRUE(Log::Contains("Thumbnail not written"));
}

}  // namespace fv
