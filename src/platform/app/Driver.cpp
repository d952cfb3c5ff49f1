#include "platform/app/Driver.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/host/Input.h"
#include "platform/ui/EventSystem.h"

namespace fv {

void Driver::Step(int frames) {
    for (int i = 0; i < frames && Engine::running(); ++i) Engine::Frame(frame_);
}

void Driver::RunFor(double seconds) {
    // Counted in 64 bits: a long run must not wrap round to no frames at all.
    if (!(seconds > 0)) return;
    const auto frames = static_cast<long long>(seconds / frame_ + 0.5);
    for (long long i = 0; i < frames && Engine::running(); ++i) Engine::Frame(frame_);
}

bool Driver::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    int frames = static_cast<int>(maxSeconds / frame_ + 0.5);
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        if (!Engine::running()) return false;
        Engine::Frame(frame_);
    }
    return pred();
}

void Driver::Press(Vec2 s) {
    Input::QueuePointer(RawPointer::Down, s);
}
void Driver::Move(Vec2 s) {
    Input::QueuePointer(RawPointer::Move, s);
}
void Driver::Release(Vec2 s) {
    Input::QueuePointer(RawPointer::Up, s);
}

void Driver::TapAt(Vec2 s) {
    Press(s);
    Step();
    Release(s);
    Step();
}

bool Driver::Tap(const std::string& path) {
    GameObject* o = World::Get().Find(path);
    if (!o) return false;
    TapAt(ScreenOf(*o));
    return true;
}

void Driver::Drag(Vec2 from, Vec2 to, double seconds) {
    Press(from);
    Step();
    int frames = std::max(1, static_cast<int>(seconds / frame_ + 0.5));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Move(from + (to - from) * t);
        Step();
    }
    Release(to);
    Step();
}

void Driver::Back() {
    Input::QueueBack();
    Step();
}

void Driver::Focus(bool gained) {
    Input::QueueFocus(gained);
}

Vec2 Driver::ScreenOf(const GameObject& o) {
    const Transform& t = o.transform();
    Rect r = t.localRect();
    Vec2 centre = t.isRect() ? Vec2{r.x + r.w / 2, r.y + r.h / 2} : Vec2{};
    Vec2 w = t.localToWorld().apply(centre);
    return EventSystem::WorldToScreen({w.x, w.y, 0});
}

Vec2 Driver::ScreenOfWorld(Vec3 world) {
    return EventSystem::WorldToScreen(world);
}

}  // namespace fv
