#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace fv {

class Collider2D;
class GameObject;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;
    Vec2 point, normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// The one 2D physics world. The frame loop calls syncTransformsToBodies()
// before the fixed-step calls and step() after them, once per fixed step.
class Physics2D {
public:
    static constexpr unsigned kAllLayers = ~0u;

    static Vec2 gravity();
    static void setGravity(Vec2 g);
    static Vec2 defaultGravity();  // what every scene starts with: (0, -9.81)

    // Bodies and shapes take the pose, settings and size of their objects.
    static void syncTransformsToBodies();
    // One fixed step: sync, simulate Time::fixedDeltaTime(), write dynamic
    // and moving kinematic bodies back to their transforms.
    static void step();
    static int64_t stepCount();

    // Queries see triggers; they sync moved objects first.
    static Collider2D* overlapPoint(Vec2 world, unsigned layerMask = kAllLayers);
    // Every shape within r of centre, in creation order.
    static std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float r, unsigned layerMask = kAllLayers);
    // distance 0 (or a zero direction): the shape containing origin. Otherwise
    // the nearest shape along the ray, a shape containing origin first.
    static RaycastHit2D raycast(Vec2 origin, Vec2 dir, float distance = 0, unsigned layerMask = kAllLayers);

    // Drops the world and every body in it (tests, shutdown).
    static void reset();
    // Every scene starts with the default gravity; the scene's own
    // PhysicsSettings2D sets another as it wakes. Called at boot.
    static void attachToWorld();
};

}  // namespace fv
