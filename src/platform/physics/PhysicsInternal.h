#pragma once
// Shared by the physics module's own files only: the Box2D world and what
// keeps the components' Box2D objects in step with their game objects.
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace fv {

namespace physics {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegPerRad = 180.0f / kPi;
const b2Vec2 kDefaultGravity{0, -9.81f};

struct State {
    std::unique_ptr<b2World> world;
    b2Vec2 gravity = kDefaultGravity;
    std::vector<Rigidbody2D*> bodies;    // by creation
    std::vector<Collider2D*> colliders;  // by creation
    int64_t steps = 0;
};

State& S();
b2World& W();  // made on first use
uint64_t nextSerial();

struct Pose {
    Vec2 p;
    float angle = 0;  // radians
    bool operator==(const Pose&) const = default;
};

Pose rigidPose(const GameObject& o);
Affine poseMatrix(const Pose& p);
bool parseType(const std::string& s, b2BodyType& out);

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

template <class T>
void insertBySerial(std::vector<T*>& v, T* item) {
    if (std::find(v.begin(), v.end(), item) != v.end()) return;
    auto it = std::upper_bound(v.begin(), v.end(), item, [](const T* a, const T* b) {
        return a->creationOrder() < b->creationOrder();
    });
    v.insert(it, item);
}

template <class T>
void erase(std::vector<T*>& v, T* item) {
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

}  // namespace physics

// Everything that touches Box2D objects of the components.
struct PhysicsInternals {
    // Bodies (Rigidbody2D.cpp).
    static void applyMass(Rigidbody2D& rb);
    static void applySettings(Rigidbody2D& rb);
    static void createBody(Rigidbody2D& rb);
    static void destroyBody(Rigidbody2D& rb);
    static void syncBodyPose(Rigidbody2D& rb);

    // Shapes (Collider2D.cpp).
    static void dropFixtures(Collider2D& c);
    static void dropOwnBody(Collider2D& c);
    static Rigidbody2D* carrier(const Collider2D& c);
    static void rebuild(Collider2D& c, b2Body* target, Rigidbody2D* rb, ShapeOutline outline);
    static void syncCollider(Collider2D& c);
    static void enableCollider(Collider2D& c);
    static void disableCollider(Collider2D& c);
    static bool containsPoint(const Collider2D& c, b2Vec2 p);

    // The world (Physics2D.cpp).
    static void sync();
    static void writeBack();
};

}  // namespace fv
