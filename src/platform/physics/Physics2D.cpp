/*
 * Holds the Box2D world and runs the fixed step and the queries on it. A step carries object poses
 * and settings into the bodies, then updates shapes and masses, simulates, and copies the
 * resulting poses back to the transforms. Queries run the same sync first, so they see objects
 * moved since the last step, and they filter by the layer of the collider's object. The world, its
 * gravity and the component lists live in one shared state.
 */
#include "platform/physics/Physics2D.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"

namespace fv {

namespace physics {

// Never freed: components may outlive any static at process exit.
State& S() {
    static State* s = new State;
    return *s;
}

// The new world takes the stored gravity, so gravity can be set before there is a world.
b2World& W() {
    if (!S().world) S().world = std::make_unique<b2World>(S().gravity);
    return *S().world;
}

// Starts at 1, which leaves 0 to mean that a component has no number yet.
uint64_t nextSerial() {
    static uint64_t n = 0;
    return ++n;
}

// The angle is that of the object's x axis in the world. Scale is left out, as a Box2D body has
// none.
Pose rigidPose(const GameObject& o) {
    Affine m = o.transform().localToWorld();
    return {{m.tx, m.ty}, std::atan2(m.b, m.a)};
}

Affine poseMatrix(const Pose& p) {
    float c = std::cos(p.angle), s = std::sin(p.angle);
    return {c, s, -s, c, p.p.x, p.p.y};
}

// An unknown name leaves out untouched; createBody counts on this to keep its dynamic default.
bool parseType(const std::string& s, b2BodyType& out) {
    if (s == "dynamic")
        out = b2_dynamicBody;
    else if (s == "kinematic")
        out = b2_kinematicBody;
    else if (s == "static")
        out = b2_staticBody;
    else
        return false;
    return true;
}

}  // namespace physics

using namespace physics;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool inMask(const Collider2D* c, unsigned mask) {
    int layer = c->gameObject().layer;
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

}  // namespace

void PhysicsInternals::sync() {
    for (Rigidbody2D* rb : S().bodies) syncBodyPose(*rb);
    for (Collider2D* c : S().colliders) syncCollider(*c);
    // Masses come last because applyMass scales what Box2D works out from the shapes, which must
    // be in place by then.
    for (Rigidbody2D* rb : S().bodies)
        if (rb->body_ && rb->massDirty_) applyMass(*rb);
}

void PhysicsInternals::writeBack() {
    for (Rigidbody2D* rb : S().bodies) {
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        Vec2 p = fromB2(b->GetPosition());
        float a = b->GetAngle();
        // A body that did not move leaves its transform alone.
        if (p == rb->bodyPos_ && a == rb->bodyAngle_) continue;
        Transform& t = rb->transform();
        t.setPosition({p.x, p.y, t.position().z});
        t.setRotation(a * kDegPerRad);
        rb->bodyPos_ = p;
        rb->bodyAngle_ = a;
        // The pose is read back from the transform rather than copied from the body, because the
        // two can differ: a body turned to 7 radians reads back as about 0.717. Storing 7 would
        // make the next sync take the difference for a move and reset the body's pose.
        Pose seen = rigidPose(rb->gameObject());
        rb->seenPos_ = seen.p;
        rb->seenAngle_ = seen.angle;
    }
}

Vec2 Physics2D::gravity() {
    return fromB2(S().gravity);
}

void Physics2D::attachToWorld() {
    World::get().setSceneResetHook(&S(), [] {
        if (gravity() != defaultGravity()) setGravity(defaultGravity());
    });
}

Vec2 Physics2D::defaultGravity() {
    return fromB2(kDefaultGravity);
}

void Physics2D::setGravity(Vec2 g) {
    S().gravity = toB2(g);
    if (!S().world) return;
    S().world->SetGravity(S().gravity);
    // Box2D does not move sleeping bodies, so without this they would ignore the new gravity until
    // something touched them.
    for (Rigidbody2D* rb : S().bodies)
        if (rb->body_ && rb->body_->GetType() == b2_dynamicBody) rb->body_->SetAwake(true);
}

void Physics2D::syncTransformsToBodies() {
    PhysicsInternals::sync();
}

void Physics2D::step() {
    PhysicsInternals::sync();
    W().Step(Time::fixedDeltaTime(), kVelocityIterations, kPositionIterations);
    ++S().steps;
    PhysicsInternals::writeBack();
}

int64_t Physics2D::stepCount() {
    return S().steps;
}

Collider2D* Physics2D::overlapPoint(Vec2 world, unsigned layerMask) {
    PhysicsInternals::sync();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        unsigned mask = 0;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            // Where shapes overlap, the collider created first wins, so the answer does not depend
            // on the order in which Box2D reports them.
            if (c && inMask(c, mask) && (!best || c->serial_ < best->serial_) && f->TestPoint(p)) best = c;
            return true;
        }
    } q;
    q.p = toB2(world);
    q.mask = layerMask;
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(1e-5f, 1e-5f);
    box.upperBound = q.p + b2Vec2(1e-5f, 1e-5f);
    W().QueryAABB(&q, box);
    return q.best;
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 centre, float r, unsigned layerMask) {
    PhysicsInternals::sync();
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        unsigned mask = 0;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!c || !inMask(c, mask)) return true;
            // A collider may have several fixtures but is listed once.
            if (std::find(hits.begin(), hits.end(), c) != hits.end()) return true;
            // The box query also reports shapes near the corners of the square around the circle;
            // this exact test drops them.
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
                hits.push_back(c);
            return true;
        }
    } q;
    q.identity.SetIdentity();
    q.circle.m_p = toB2(centre);
    q.circle.m_radius = std::max(r, 0.0f);
    q.mask = layerMask;
    b2AABB box;
    box.lowerBound = q.circle.m_p - b2Vec2(q.circle.m_radius, q.circle.m_radius);
    box.upperBound = q.circle.m_p + b2Vec2(q.circle.m_radius, q.circle.m_radius);
    W().QueryAABB(&q, box);
    std::sort(q.hits.begin(), q.hits.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    return q.hits;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 dir, float distance, unsigned layerMask) {
    RaycastHit2D hit;
    if (Collider2D* c = overlapPoint(origin, layerMask)) {
        hit.collider = c;
        hit.object = &c->gameObject();
        hit.point = origin;
        return hit;
    }
    float len = dir.length();
    if (distance <= 0 || len < 1e-9f) return hit;
    struct Cast : b2RayCastCallback {
        unsigned mask = 0;
        Collider2D* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        // Box2D reports fixtures in no particular order. Returning -1 skips a fixture, and
        // returning fr cuts the ray off at this hit, so the last one stored is the nearest.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider2D* c = colliderOf(f);
            if (!c || !inMask(c, mask)) return -1;
            best = c;
            point = p;
            normal = n;
            fraction = fr;
            return fr;
        }
    } cast;
    cast.mask = layerMask;
    // The direction need not have length 1: (3, 4) with distance 10 is scaled by 2 and ends at
    // origin + (6, 8). A hit at fraction 0.25 is then 2.5 away.
    Vec2 end = origin + dir * (distance / len);
    W().RayCast(&cast, toB2(origin), toB2(end));
    if (!cast.best) return hit;
    hit.collider = cast.best;
    hit.object = &cast.best->gameObject();
    hit.point = fromB2(cast.point);
    hit.normal = fromB2(cast.normal);
    hit.distance = cast.fraction * distance;
    return hit;
}

void Physics2D::reset() {
    State& s = S();
    // Freeing the world frees its bodies and fixtures, so the components' pointers to them are
    // cleared first.
    for (Rigidbody2D* rb : s.bodies) rb->body_ = nullptr;
    for (Collider2D* c : s.colliders) {
        c->fixtures_.clear();
        c->on_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->dirty_ = true;
    }
    s.bodies.clear();
    s.colliders.clear();
    s.world.reset();
    s.gravity = kDefaultGravity;
    s.steps = 0;
}

}  // namespace fv
