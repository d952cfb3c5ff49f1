#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "TestGame.h"
#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "platform/host/Screen.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "scenes/album/AlbumScene.h"
#include "scenes/album/AlbumShelf.h"
#include "scenes/album/AlbumSlot.h"
#include "scenes/album/AlbumViewer.h"

namespace fv {

namespace fs = std::filesystem;

// The album scene on a data folder whose "Frostivo" album the test fills.
class AlbumTestBase : public TestGame {
protected:
    fs::path album() const { return dataDir / "Frostivo"; }
    fs::path gallery() const { return dataDir / "gallery" / "Frostivo"; }

    // A picture of one colour, `age` seconds older than the newest.
    fs::path addPicture(const std::string& name, int age = 0, int w = 108, int h = 192, uint8_t shade = 120) {
        fs::create_directories(album());
        Texture2D t(w, h);
        for (size_t i = 0; i < t.rgba.size(); i += 4) {
            t.rgba[i] = shade;
            t.rgba[i + 1] = static_cast<uint8_t>(255 - shade);
            t.rgba[i + 2] = 200;
            t.rgba[i + 3] = 255;
        }
        fs::path p = album() / name;
        writeBytes(p, EncodePng(t));
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(age + 10));
        return p;
    }
    // Plain writes: a test with hundreds of files cannot wait for a sync each.
    static void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << p;
    }
    // Pictures "Slush000.png" (the newest) ... in the order they were saved.
    void addPictures(int n) {
        for (int i = 0; i < n; ++i) addPicture(numbered(i), i);
    }
    static std::string numbered(int i) {
        char s[32];
        std::snprintf(s, sizeof s, "Slush%03d.png", i);
        return s;
    }

    // Opens the album and waits until it is shown, its thumbnails decoded.
    void OpenAlbum() {
        StartAt("Album");
        driver.runFor(1.5);
        ASSERT_NE(shelf(), nullptr);
        shelf()->WaitForThumbnails();
        driver.step();
    }
    AlbumScene* scene() const {
        GameObject* cam = World::get().mainCamera();
        return cam ? cam->getComponent<AlbumScene>() : nullptr;
    }
    AlbumShelf* shelf() const { return scene() ? scene()->shelf : nullptr; }
    AlbumViewer* viewer() const { return scene() ? scene()->viewer : nullptr; }
    // The tiles on the shelf that show a picture.
    std::vector<AlbumSlot*> tiles() const {
        std::vector<AlbumSlot*> out;
        GameObject* content = find("Canvas/Shelf/Content");
        if (!content) return out;
        for (auto& c : content->children())
            if (c->activeSelf())
                if (auto s = c->getComponent<AlbumSlot>()) out.push_back(s);
        return out;
    }
    bool tapPicture(int index) {
        GameObject* tile = shelf() ? shelf()->slotOf(index) : nullptr;
        if (!tile) return false;
        driver.tapAt(Driver::screenOf(*tile));
        return true;
    }
    void OpenPictureAndWait(int index) {
        ASSERT_TRUE(tapPicture(index));
        driver.runFor(0.6);
        viewer()->WaitForPicture();
        driver.step();
    }
    // A swipe across the middle of the screen, right to left (next) or left to right.
    void swipe(bool toNext) {
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        Vec2 a{w * 0.75f, h * 0.5f}, b{w * 0.25f, h * 0.5f};
        if (toNext)
            driver.drag(a, b, 0.25);
        else
            driver.drag(b, a, 0.25);
        driver.runFor(0.5);
    }
    static int countLog(const std::string& fragment) {
        int n = 0;
        for (auto& l : Log::lines())
            if (l.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace fv
