#include "platform/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/app/EndOfRun.h"
#include "platform/app/QuitHold.h"
#include "platform/app/QuitRing.h"
#include "platform/app/StartError.h"
#include "platform/app/StopSignals.h"
#include "platform/app/WindowSize.h"
#include "platform/audio/MixerAudio.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimes.h"
#include "platform/core/World.h"
#include "platform/host/Device.h"
#include "platform/host/Input.h"
#include "platform/host/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/store/SafeFile.h"

namespace fv {

namespace {

constexpr double kMaxFrameTime = 0.1;
constexpr double kMinFrameTime = 1.0 / 60.0;
// A second after the last touch, what moves by itself (a bobbing logo,
// sparkles) is shown at a third of the frame rate, 20 frames a second, which
// slow movement needs no more than; a touch brings back the full rate.
constexpr double kRestAfter = 1.0;
constexpr long long kRestDrawEvery = 3;

// Turns SDL events into the engine's pointer queue: the left mouse button and
// fingers, window points converted to stage pixels (see Screen), and at most
// one move per frame (the latest), queued after the frame's presses and releases.
class PointerFeed {
public:
    void mouse(RawPointer::Kind k, int x, int y) {
        Vec2 p = fromWindow(x, y);
        if (k == RawPointer::Move) {
            if (mouseHeld_) setPending(p);
            return;
        }
        if (k == RawPointer::Down) {
            if (mouseHeld_) return;
            mouseHeld_ = true;
        } else {
            if (!mouseHeld_) return;
            mouseHeld_ = false;
        }
        edge(k, p);
    }

    void finger(RawPointer::Kind k, SDL_FingerID id, float nx, float ny) {
        int w = 0, h = 0;
        Renderer::drawableSize(w, h);
        Vec2 p = Screen::fromSurface({nx * static_cast<float>(w), ny * static_cast<float>(h)});
        if (!Device::multiTouchEnabled()) {
            // Only the first finger down counts until it lifts.
            if (k == RawPointer::Down) {
                if (hasFinger_) return;
                hasFinger_ = true;
                finger_ = id;
            } else if (!hasFinger_ || finger_ != id) {
                return;
            }
            if (k == RawPointer::Up) hasFinger_ = false;
        } else if (k == RawPointer::Down) {
            ++fingersDown_;
        } else if (k == RawPointer::Up) {
            fingersDown_ = std::max(0, fingersDown_ - 1);
        }
        if (k == RawPointer::Move)
            setPending(p);
        else
            edge(k, p);
    }

    // The window lost focus mid-press: the press ends where it was.
    void cancel() {
        if (!mouseHeld_ && !hasFinger_ && fingersDown_ == 0) return;
        Vec2 at = hasPending_ ? pending_ : last_;
        mouseHeld_ = hasFinger_ = false;
        fingersDown_ = 0;
        edge(RawPointer::Up, at);
    }

    // End of the frame's events: the latest move, if any.
    void flush() {
        if (hasPending_) {
            Input::queuePointer(RawPointer::Move, pending_);
            last_ = pending_;
        }
        hasPending_ = false;
    }

private:
    void edge(RawPointer::Kind k, Vec2 p) {
        // A press or release carries its own position, so a move before it adds
        // nothing (a release moves the pointer to where it ends).
        hasPending_ = false;
        last_ = p;
        Input::queuePointer(k, p);
    }

    static Vec2 fromWindow(int x, int y) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        Renderer::windowSize(ww, wh);
        Renderer::drawableSize(dw, dh);
        float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
        float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
        return Screen::fromSurface({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
    }

    void setPending(Vec2 p) {
        pending_ = p;
        hasPending_ = true;
    }

    Vec2 pending_, last_;
    bool hasPending_ = false;
    SDL_FingerID finger_ = 0;
    bool hasFinger_ = false;
    int fingersDown_ = 0;
    bool mouseHeld_ = false;
};

// Writes the start-up marks to the log (when verbose) and as JSON to `path`
// (when not empty): {"window_ms": ..., "gl_ms": ..., ...}.
void reportStartup(bool verbose, const std::string& path) {
    std::string json = "{";
    char buf[96];
    for (const auto& [name, ms] : startup::marks()) {
        if (verbose) {
            std::snprintf(buf, sizeof buf, "Start-up: %s after %.1f ms", name.c_str(), ms);
            Log::write(buf);
        }
        std::snprintf(buf, sizeof buf, "%s\"%s_ms\": %.2f", json.size() > 1 ? ", " : "", name.c_str(), ms);
        json += buf;
    }
    json += "}\n";
    std::string err;
    if (!path.empty() && !writeFileSafely(path, json.data(), json.size(), err))
        Log::write("Start-up timings not written: " + err);
}

// Where the window goes when no size was asked for: fitted to the usable area
// of the first display. False when the display cannot tell.
bool fittedWindow(WindowPlace& place) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Rect r{};
    bool known = SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0;
    if (known) place = DefaultWindowPlace({r.x, r.y, r.w, r.h});
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return known;
}

// The window, its sound and the engine booted in it; closed in the reverse order.
class Session {
public:
    // A width of 0 opens the default window, fitted to the screen.
    bool open(const EngineOptions& options, int width, int height, bool fullscreen) {
        WindowPlace place{0, 0, 720, 1280};
        const bool fitted = width <= 0 && fittedWindow(place);
        if (width <= 0) {
            width = place.width;
            height = place.height;
        }
        // Opening the sound device can take as long as making the GL context, so
        // the two happen side by side (SDL's event queue, which both use, first).
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        auto audio = std::make_unique<MixerAudio>();
        std::string aerr;
        bool audioOpen = false;
        // SDL keeps per-thread data for a thread it did not start until SDL_Quit,
        // which a run that loses its display never reaches: the thread frees its own.
        std::thread opening([&] {
            audioOpen = audio->open(aerr);
            SDL_TLSCleanup();
        });
        std::string err;
        bool windowOpen = Renderer::open(width, height, true, fullscreen, err);
        opening.join();
        if (!windowOpen) {
            if (audioOpen) audio->close();
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
            reportStartFailure("cannot open a window: " + err, true);
            return false;
        }
        if (fitted && !fullscreen)
            SDL_SetWindowPosition(static_cast<SDL_Window*>(Renderer::nativeWindow()), place.x, place.y);
        if (audioOpen) {
            mixer = audio.get();
            AudioBackend::Set(std::move(audio));
        } else {
            Log::write("Audio: " + aerr + "; playing silently");
        }
        startup::mark("audio");
        Engine::boot(options);
        endRunAtExit();
        watchDisplay();
        startup::mark("boot");
        verbose_ = options.verbose;
        timings_ = options.timingsFile;
        return true;
    }

    // Draws the frame unless it is the one the window shows already; counts
    // what it presents, and logs the count every 5 s when verbose.
    bool drawAndPresent() {
        bool drawn = Renderer::drawFrame();
        if (!startupReported_) startup::mark("first_draw");
        if (drawn && ring > 0) drawQuitRing(ring);
        if (drawn) Renderer::present();
        if (drawn && !startupReported_) {
            startup::mark("first_frame");
            reportStartup(verbose_, timings_);
            startupReported_ = true;
        }
        presented_ += drawn;
        double now = startup::msSinceStart();
        if (countFrom_ < 0) countFrom_ = now;
        if (now - countFrom_ >= 5000) {
            if (verbose_) {
                char line[160];
                std::snprintf(line, sizeof line, "Frames: %d presented in %.1f s in %s", presented_,
                              (now - countFrom_) / 1000, World::get().sceneName().c_str());
                Log::write(line);
            }
            presented_ = 0;
            countFrom_ = now;
        }
        return drawn;
    }

    int close() {
        Engine::shutdown();
        if (mixer) {
            mixer->close();
            AudioBackend::Set(nullptr);
        }
        Renderer::close();
        SDL_Quit();
        if (!Device::quitError().empty()) {
            reportStartFailure(Device::quitError(), true);
            return 1;
        }
        return stopSignal() ? 128 + stopSignal() : 0;
    }

    MixerAudio* mixer = nullptr;
    double ring = 0;  // the kiosk quit hold's ring over the frame, 0 for none

private:
    bool verbose_ = false, startupReported_ = false;
    std::string timings_;
    int presented_ = 0;
    double countFrom_ = -1;
};

}  // namespace

int RunWindow(const EngineOptions& options, int width, int height, bool fullscreen) {
    Session session;
    if (!session.open(options, width, height, fullscreen)) return 1;
    MixerAudio* mixer = session.mixer;

    PointerFeed pointer;
    QuitHold quitHold;  // kiosk: the only way out
    bool backHeld = false;
    bool focused = true, quit = false, hidden = false, asleep = false;
    long long frames = 0;
    int screenKeptOn = -1;  // not yet applied: SDL's own default is to keep it on
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 lastInput = last;
    double dt = kMinFrameTime;
    while (!quit && Engine::running() && !stopSignal()) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION ||
                e.type == SDL_KEYDOWN)
                lastInput = frameStart;
            switch (e.type) {
                case SDL_QUIT:
                    quit = !options.kiosk;  // closing the window is no way out of a kiosk
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    pointer.mouse(e.type == SDL_MOUSEBUTTONDOWN ? RawPointer::Down : RawPointer::Up,
                                  e.button.x, e.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    pointer.mouse(RawPointer::Move, e.motion.x, e.motion.y);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION:
                    pointer.finger(e.type == SDL_FINGERDOWN ? RawPointer::Down
                                   : e.type == SDL_FINGERUP ? RawPointer::Up
                                                            : RawPointer::Move,
                                   e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
                    if (options.kiosk && e.type == SDL_FINGERDOWN) SDL_ShowCursor(SDL_DISABLE);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) break;
                    backHeld = e.type == SDL_KEYDOWN;
                    if (backHeld && !e.key.repeat) Input::queueBack();
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                        case SDL_WINDOWEVENT_FOCUS_LOST: {
                            bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                            if (!gained) {
                                pointer.cancel();
                                backHeld = false;  // its release goes to another window
                            }
                            if (gained != focused) Input::queueFocus(gained);
                            focused = gained;
                            break;
                        }
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                        case SDL_WINDOWEVENT_RESIZED:
                            Renderer::refreshScreenSize();
                            Renderer::invalidate();
                            break;
                        case SDL_WINDOWEVENT_HIDDEN:
                        case SDL_WINDOWEVENT_MINIMIZED:
                            pointer.cancel();
                            if (focused) Input::queueFocus(false);
                            focused = false;
                            hidden = true;
                            break;
                        case SDL_WINDOWEVENT_SHOWN:
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_EXPOSED:
                            hidden = false;
                            Renderer::invalidate();  // what the window showed may be gone
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    pointer.cancel();
                    if (focused) Input::queueFocus(false);
                    focused = false;
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    if (!focused) Input::queueFocus(true);
                    focused = true;
                    break;
                default:
                    break;
            }
        }
        pointer.flush();
        if (quit) break;

        if (int want = Device::keepScreenOn() ? 1 : 0; want != screenKeptOn) {
            screenKeptOn = want;
            if (want)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        }

        // A hidden or minimised window plays nothing and draws nothing, like a
        // phone game sent to the background: one frame tells the game it lost
        // focus, then the sound pauses and the loop waits for the window.
        if (hidden != asleep) {
            asleep = hidden;
            if (mixer) mixer->pauseAll(asleep);
            if (asleep) Engine::frame(dt);
        }
        if (asleep) {
            SDL_WaitEventTimeout(nullptr, 250);
            last = SDL_GetPerformanceCounter();
            dt = kMinFrameTime;
            continue;
        }

        if (options.kiosk) {
            const bool ringShown = quitHold.progress() > 0;
            quitHold.update(backHeld && focused, dt);
            if (quitHold.quits()) break;
            // The ring lies over the frame: while it shows, or as it goes, every frame is new.
            if (ringShown || quitHold.progress() > 0) Renderer::invalidate();
            session.ring = quitHold.progress();
        }
        Engine::frame(dt);
        startup::mark("first_logic");
        if (!Engine::running()) break;
        if (++frames == 1 && !options.startScene.empty()) World::get().loadScene(options.startScene);
        bool resting = static_cast<double>(frameStart - lastInput) / static_cast<double>(freq) > kRestAfter;
        bool drawn = (resting && frames % kRestDrawEvery) ? false : session.drawAndPresent();

        // Without a honoured vsync, hold the pace near 60 frames a second; a
        // frame that drew nothing new waits the same, or less when input comes.
        double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(freq);
        if (spent < kMinFrameTime - 0.001) {
            auto ms = static_cast<int>((kMinFrameTime - spent) * 1000.0);
            if (drawn)
                SDL_Delay(static_cast<Uint32>(ms));
            else
                SDL_WaitEventTimeout(nullptr, ms);
        }
        Uint64 now = SDL_GetPerformanceCounter();
        dt = std::min(static_cast<double>(now - last) / static_cast<double>(freq), kMaxFrameTime);
        last = now;
    }

    return session.close();
}

int RunWindowScripted(const EngineOptions& options, int width, int height, int drawEvery,
                      const std::function<int(Driver&)>& script) {
    Session session;
    if (!session.open(options, width, height, false)) return 1;
    Driver driver;
    long long frames = 0;
    driver.setAfterFrame([&] {
        // The script plays alone: only closing the window counts.
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) Engine::shutdown();
        if (Engine::running() && ++frames % std::max(1, drawEvery) == 0) session.drawAndPresent();
    });
    int code = 0;
    try {
        code = script(driver);
    } catch (const StopRequested& stop) {
        code = 128 + stop.signal;
    }
    return std::max(code, session.close());
}

}  // namespace fv
