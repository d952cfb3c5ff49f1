#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"
#include "platform/host/Input.h"

namespace fv {

// The live record of the pointer, kept valid and updated every frame.
struct PointerEvent {
    Vec2 position;       // screen pixels, y down
    Vec2 delta;          // movement since the last frame
    Vec2 pressPosition;  // where the press began
    // Kept from the press to the release: each reads as nullptr once its object is gone.
    ObjectRef<GameObject> pressRaycast;  // the element hit at the press
    ObjectRef<GameObject> pointerPress;  // the object that took the press
    ObjectRef<GameObject> pointerDrag;
    bool dragging = false;
    bool movedThisFrame = false;
    bool pressed = false;
    bool isPointerMoving() const { return movedThisFrame; }
};

// Turns queued pointer input into hit tests and pointer events, and answers
// screen <-> world questions through the main camera.
class EventSystem {
public:
    static EventSystem& get();

    void process(const std::vector<RawPointer>& events);
    GameObject* raycast(Vec2 screen) const;
    const PointerEvent& pointer() const { return ev_; }
    PointerEvent* livePointer() { return ev_.pressed ? &ev_ : nullptr; }

    static constexpr float defaultDragThreshold = 10;
    float pixelDragThreshold = defaultDragThreshold;
    void reset();  // a boot: no pointer, no hover, the default drag threshold

    static Vec3 screenToWorld(Vec2 screen);
    static Vec2 worldToScreen(Vec3 world);

private:
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    void updateHover(Vec2 p);
    PointerEvent ev_;
    std::vector<ObjectRef<GameObject>> hovered_;
    bool clickEligible_ = false;
};

}  // namespace fv
