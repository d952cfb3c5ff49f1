#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/ComponentDecl.h"

class b2Body;
class b2Fixture;

namespace fv {

class Rigidbody2D;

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

    void setTrigger(bool on);
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    bool overlapPoint(Vec2 world) const;
    uint64_t creationOrder() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The outline through `toBody` (object local to body frame).
    virtual ShapeOutline outline(const Affine& toBody) const = 0;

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
    ShapeOutline outline(const Affine& toBody) const override;
    static void Describe(ComponentInfo<BoxCollider2D>& info);
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    ShapeOutline outline(const Affine& toBody) const override;
    static void Describe(ComponentInfo<CircleCollider2D>& info);
};

// A simple polygon, convex or not, in any winding.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    ShapeOutline outline(const Affine& toBody) const override;
    static void Describe(ComponentInfo<PolygonCollider2D>& info);
};

}  // namespace fv
