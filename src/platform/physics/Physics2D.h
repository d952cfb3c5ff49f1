#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;

namespace fv {

template <class T>
class ComponentInfo;
class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;
    Vec2 point, normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// The one 2D physics world. The frame loop calls SyncTransformsToBodies()
// before the fixed-step calls and Step() after them, once per fixed step.
class Physics2D {
public:
    static constexpr unsigned kAllLayers = ~0u;

    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    // Bodies and shapes take the pose, settings and size of their objects.
    static void SyncTransformsToBodies();
    // One fixed step: sync, simulate Time::fixedDeltaTime(), write dynamic
    // and moving kinematic bodies back to their transforms.
    static void Step();
    static int64_t stepCount();

    // Queries see triggers; they sync moved objects first.
    static Collider2D* OverlapPoint(Vec2 world, unsigned layerMask = kAllLayers);
    // Every shape within r of centre, in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float r, unsigned layerMask = kAllLayers);
    // distance 0 (or a zero direction): the shape containing origin. Otherwise
    // the nearest shape along the ray, a shape containing origin first.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 dir, float distance = 0, unsigned layerMask = kAllLayers);

    // Drops the world and every body in it (tests, shutdown).
    static void Reset();
};

// A body that moves shapes on its object and below it.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    // Scene data fields; changes made directly take effect at the next sync.
    std::string bodyType = "dynamic";  // "dynamic", "kinematic", "static"
    float mass = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float gravityScale = 1;
    bool simulated = true;

    void SetBodyType(const std::string& type);
    bool isDynamic() const { return bodyType == "dynamic"; }
    bool isKinematic() const { return bodyType == "kinematic"; }
    void SetMass(float m);
    void SetSimulated(bool on);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    // A force acting through the next physics step (not an impulse).
    void AddForce(Vec2 force);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    Vec2 position() const;  // the body's world position
    uint64_t creationOrder() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Describe(ComponentInfo<Rigidbody2D>& info);

private:
    friend class Physics2D;
    friend struct PhysicsInternals;
    b2Body* body_ = nullptr;
    uint64_t serial_ = 0;
    // What the body was last given, to see changes.
    std::string appliedType_;
    float appliedMass_ = -1, appliedLinear_ = -1, appliedAngular_ = -1, appliedGravity_ = -1;
    bool appliedSimulated_ = true;
    bool massDirty_ = true;
    Vec2 seenPos_, bodyPos_;
    float seenAngle_ = 0, bodyAngle_ = 0;
    Vec2 pendingVelocity_;
    float pendingAngular_ = 0;
};

// A shape's outline in the frame of the body it sits on.
struct ShapeOutline {
    bool circle = false;
    Vec2 centre;
    float radius = 0;
    std::vector<Vec2> points;
};

// Base of the shapes. Shapes are in the object's local frame and follow its
// world position, rotation and scale; without a body above them they are static.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset;

    void SetTrigger(bool on);
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    bool OverlapPoint(Vec2 world) const;
    uint64_t creationOrder() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The outline through `toBody` (object local to body frame).
    virtual ShapeOutline Outline(const Affine& toBody) const = 0;

private:
    friend class Physics2D;
    friend struct PhysicsInternals;
    uint64_t serial_;
    Rigidbody2D* attached_ = nullptr;
    b2Body* on_ = nullptr;       // the body the fixtures are on
    b2Body* ownBody_ = nullptr;  // static body when no Rigidbody2D carries the shape
    std::vector<b2Fixture*> fixtures_;
    ShapeOutline built_;
    bool builtTrigger_ = false;
    bool dirty_ = true;
    Vec2 ownPos_;
    float ownAngle_ = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    ShapeOutline Outline(const Affine& toBody) const override;
    static void Describe(ComponentInfo<BoxCollider2D>& info);
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    ShapeOutline Outline(const Affine& toBody) const override;
    static void Describe(ComponentInfo<CircleCollider2D>& info);
};

// A simple polygon, convex or not, in any winding.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    ShapeOutline Outline(const Affine& toBody) const override;
    static void Describe(ComponentInfo<PolygonCollider2D>& info);
};

// Scene data for the world itself: its gravity.
class PhysicsSettings2D : public Component {
public:
    Vec2 gravity{0, -9.81f};
    void Awake() override;
    static void Describe(ComponentInfo<PhysicsSettings2D>& info);
};

}  // namespace fv
