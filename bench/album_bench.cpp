// The album with 500 saved drinks: how soon its first frame (placeholders)
// is drawn after the scene load, the logic per frame while a finger scrolls
// the shelf, and the memory it takes on top of the home scene.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BenchGame.h"
#include "pictures/AlbumThumbnail.h"
#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/core/World.h"
#include "platform/host/Input.h"
#include "platform/host/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "scenes/album/AlbumScene.h"
#include "scenes/album/AlbumShelf.h"
#include "scenes/album/AlbumViewer.h"

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A data folder whose album holds 500 pictures of a drink's size (1080 x
// 1920, with some detail so they do not compress to nothing) and their
// thumbnails, as the saves leave them. Made once per run.
const std::string& albumOf500() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/frostivo-album-bench-XXXXXX";
        fs::path d = mkdtemp(tmpl);
        fs::create_directories(d / "Frostivo" / ".thumbnails");
        fv::Texture2D picture(1080, 1920);
        for (int y = 0; y < 1920; ++y)
            for (int x = 0; x < 1080; ++x) {
                uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * 1080 + x) * 4];
                p[0] = static_cast<uint8_t>(x / 9 + y / 17);
                p[1] = static_cast<uint8_t>(180 + (x * y) % 60);
                p[2] = static_cast<uint8_t>(y / 8);
                p[3] = 255;
            }
        std::vector<uint8_t> png = fv::EncodePng(picture), thumb = fv::EncodePng(*fv::MakeThumbnail(picture));
        for (int i = 0; i < 500; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Slush%03d.png", i);
            writeBytes(d / "Frostivo" / name, png);
            writeBytes(d / "Frostivo" / ".thumbnails" / name, thumb);
        }
        return d.string();
    }();
    return dir;
}

fv::AlbumScene* albumScene() {
    fv::GameObject* cam = fv::World::get().mainCamera();
    return cam ? cam->getComponent<fv::AlbumScene>() : nullptr;
}

// Memory in use: what the allocator keeps from freed blocks goes back first,
// so the figure does not depend on how the heap happens to be cut up.
long residentKb() {
    malloc_trim(0);
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool openRenderer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string err;
    if (!fv::Renderer::open(1080, 1920, false, false, err)) {
        state.SkipWithError(err.c_str());
        return false;
    }
    return true;
}

void drawOnce() {
    fv::Texture2D pixels(1, 1);
    fv::Renderer::invalidate();
    fv::Renderer::drawFrame();
    fv::Renderer::readPixels(pixels);
}

void BM_AlbumOpens500(benchmark::State& state) {
    const std::string& data = albumOf500();
    if (!openRenderer(state)) return;
    double total = 0;
    for (auto _ : state) {
        fv::bench::bootGame(data);
        fv::Driver d;
        d.step();  // the services come up
        auto t0 = fv::bench::Clock::now();
        fv::World::get().loadScene("Album");
        while (!(albumScene() && albumScene()->shelf && !albumScene()->shelf->pictures().empty())) d.step();
        drawOnce();
        total += fv::bench::msSince(t0);
        state.counters["pictures"] = static_cast<double>(albumScene()->shelf->pictures().size());
        fv::Engine::shutdown();
    }
    state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations());
    state.counters["target_ms"] = 300;
    fv::Renderer::close();
}

// A finger flicks the shelf up and down; the shelf coasts and snaps between
// flicks while the worker decodes what comes into view.
void BM_LogicFrame_AlbumScrolling(benchmark::State& state) {
    fv::bench::bootGame(albumOf500());
    fv::Driver d;
    d.step();
    fv::World::get().loadScene("Album");
    d.runFor(1.5);
    fv::AlbumShelf* shelf = albumScene()->shelf;
    const float w = static_cast<float>(fv::Screen::width()), h = static_cast<float>(fv::Screen::height());
    int frame = 0;
    float dir = -1;
    double ms = 0;
    for (auto _ : state) {
        int f = frame++ % 40;
        fv::Vec2 at{w * 0.5f,
                    h * 0.5f + dir * -0.25f * h + dir * 0.05f * h * static_cast<float>(std::min(f, 10))};
        if (f == 0) {
            if (shelf->offset() >= shelf->maxOffset() - 1) dir = 1;
            if (shelf->offset() <= 1) dir = -1;
            fv::Input::queuePointer(fv::RawPointer::Down, at);
        } else if (f <= 10) {
            fv::Input::queuePointer(fv::RawPointer::Move, at);
        } else if (f == 11) {
            fv::Input::queuePointer(fv::RawPointer::Up, at);
        }
        auto t0 = fv::bench::Clock::now();
        d.step();
        ms += fv::bench::msSince(t0);
    }
    state.counters["budget_share_%"] =
        100.0 * ms / static_cast<double>(state.iterations()) / fv::bench::kBudgetMs;
    state.counters["thumbnails_loaded"] = shelf->thumbnailsLoaded();
    state.counters["in_memory"] = static_cast<double>(shelf->thumbnailsInMemory());
    fv::Engine::shutdown();
}

// Resident memory with the shelf scrolled through all 500 and one picture
// open, drawn, against the home scene drawn.
void BM_AlbumMemory500(benchmark::State& state) {
    const std::string& data = albumOf500();
    if (!openRenderer(state)) return;
    for (auto _ : state) {
        fv::bench::bootGame(data);
        fv::Driver d;
        d.step();
        fv::World::get().loadScene("HomeScene");
        d.runFor(1.5);
        drawOnce();
        long before = residentKb();
        fv::World::get().loadScene("Album");
        d.runFor(1.5);
        fv::AlbumScene* album = albumScene();
        fv::AlbumShelf* shelf = album->shelf;
        long peak = 0;
        for (int row = 0; row * shelf->columns() < 500; row += 3) {
            shelf->ScrollToShow(row * shelf->columns());
            d.step();
            shelf->WaitForThumbnails();
            d.step();
            drawOnce();
            peak = std::max(peak, residentKb());
        }
        state.counters["shelf_MB"] = static_cast<double>(peak - before) / 1024.0;
        album->OpenPicture(498);
        d.runFor(0.6);
        album->viewer->WaitForPicture();
        d.step();
        drawOnce();
        peak = std::max(peak, residentKb());
        state.counters["extra_MB"] = static_cast<double>(peak - before) / 1024.0;
        state.counters["target_MB"] = 30;
        state.counters["thumbnails_in_memory"] = static_cast<double>(shelf->thumbnailsInMemory());
        fv::Engine::shutdown();
    }
    fv::Renderer::close();
}

}  // namespace

BENCHMARK(BM_AlbumOpens500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LogicFrame_AlbumScrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlbumMemory500)->Unit(benchmark::kMillisecond)->Iterations(1);
