/*
 * Keeps Box2D fixtures in step with the colliders of the scene. syncCollider picks the body,
 * either that of a Rigidbody2D on the object or above it or a static one owned by the collider,
 * expresses the shape in that body's frame and calls rebuild only when something differs from what
 * was built last. Enabling registers the collider and syncs it; disabling, destroying and the
 * destructor all take the same way out. Fixtures hold a raw pointer to their collider, so they
 * must be gone before it is.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/data/ComponentInfo.h"
#include "platform/physics/ConvexPieces.h"
#include "platform/physics/PhysicsInternal.h"

namespace fv {

using namespace physics;

namespace {

constexpr float kFriction = 0.4f;

// The tolerance grows with the value: 0.0001 at 0, about 0.01 at 100. It absorbs the rounding of
// the matrix products, which would otherwise cause needless rebuilds.
bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * (1.0f + std::fabs(a));
}

bool sameOutline(const ShapeOutline& a, const ShapeOutline& b) {
    if (a.circle != b.circle || a.points.size() != b.points.size()) return false;
    if (a.circle)
        return near(a.centre.x, b.centre.x) && near(a.centre.y, b.centre.y) && near(a.radius, b.radius);
    for (size_t i = 0; i < a.points.size(); ++i)
        if (!near(a.points[i].x, b.points[i].x) || !near(a.points[i].y, b.points[i].y)) return false;
    return true;
}

}  // namespace

// The body in on_ must still exist here. Leaving dirty_ set makes the next sync build again,
// whatever the outline.
void PhysicsInternals::dropFixtures(Collider2D& c) {
    if (c.on_)
        for (b2Fixture* f : c.fixtures_) c.on_->DestroyFixture(f);
    // Losing a shape changes the body's mass, which is worked out later from this flag.
    if (c.attached_) c.attached_->massDirty_ = true;
    c.fixtures_.clear();
    c.on_ = nullptr;
    c.attached_ = nullptr;
    c.dirty_ = true;
}

void PhysicsInternals::dropOwnBody(Collider2D& c) {
    if (!c.ownBody_) return;
    // Destroying a Box2D body destroys its fixtures too, so the pointers are just forgotten;
    // destroying them afterwards would touch freed memory.
    if (c.on_ == c.ownBody_) {
        c.fixtures_.clear();
        c.on_ = nullptr;
    }
    W().DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
}

// The nearest one wins, starting at the object itself. A Rigidbody2D without a body is passed over
// and the search goes on upwards.
Rigidbody2D* PhysicsInternals::carrier(const Collider2D& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->parent())
        if (auto rb = o->getComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

void PhysicsInternals::rebuild(Collider2D& c, b2Body* target, Rigidbody2D* rb, ShapeOutline outline) {
    // Has to come first: it resets on_, attached_ and dirty_, which are set anew below.
    dropFixtures(c);
    c.on_ = target;
    c.attached_ = rb;
    c.builtTrigger_ = c.isTrigger;
    c.dirty_ = false;
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = kFriction;
    fd.restitution = 0;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    if (outline.circle) {
        // A circle this small gets no fixture, but its outline is still recorded below, so it is
        // not retried on each sync.
        if (outline.radius > b2_linearSlop) {
            b2CircleShape s;
            s.m_p = toB2(outline.centre);
            s.m_radius = outline.radius;
            // Box2D clones the shape in CreateFixture, so a local one is enough.
            fd.shape = &s;
            c.fixtures_.push_back(target->CreateFixture(&fd));
        }
    } else {
        // Box2D polygons must be convex and have a limited number of corners, so one collider may
        // own several fixtures.
        for (auto& piece :
             convexPieces(outline.points, b2_linearSlop, static_cast<size_t>(b2_maxPolygonVertices))) {
            std::vector<b2Vec2> v;
            for (Vec2 p : piece) v.push_back(toB2(p));
            b2PolygonShape s;
            s.Set(v.data(), static_cast<int32>(v.size()));
            fd.shape = &s;
            c.fixtures_.push_back(target->CreateFixture(&fd));
        }
    }
    c.built_ = std::move(outline);
    if (rb) rb->massDirty_ = true;
}

void PhysicsInternals::syncCollider(Collider2D& c) {
    Rigidbody2D* rb = carrier(c);
    b2Body* target = nullptr;
    Pose frame;
    if (rb) {
        // A collider that has come under a Rigidbody2D gives up its static body; on_ becomes null
        // and forces the rebuild below.
        dropOwnBody(c);
        target = rb->body_;
        frame = {rb->seenPos_, rb->seenAngle_};
    } else {
        Pose now = rigidPose(c.gameObject());
        if (!c.ownBody_) {
            b2BodyDef d;
            d.type = b2_staticBody;
            d.position = toB2(now.p);
            d.angle = now.angle;
            c.ownBody_ = W().CreateBody(&d);
        } else if (!(now == Pose{c.ownPos_, c.ownAngle_})) {
            c.ownBody_->SetTransform(toB2(now.p), now.angle);
        }
        c.ownPos_ = now.p;
        c.ownAngle_ = now.angle;
        target = c.ownBody_;
        // The body moves along with the object, so moving or turning it leaves the outline
        // unchanged and keeps the fixtures. A change of scale does not.
        frame = now;
    }
    // With the body at x = 10 and the object at x = 12, both unrotated, the object's origin lands
    // at 2.
    Affine toBody = poseMatrix(frame).inverse() * c.transform().localToWorld();
    ShapeOutline outline = c.outline(toBody);
    // The comparison is with the outline last built, not last seen, so slow changes add up until
    // they pass the tolerance.
    if (target != c.on_ || c.dirty_ || c.isTrigger != c.builtTrigger_ || !sameOutline(outline, c.built_))
        rebuild(c, target, rb, std::move(outline));
}

void PhysicsInternals::enableCollider(Collider2D& c) {
    insertBySerial(S().colliders, &c);
    syncCollider(c);
    if (c.attached_ && c.attached_->massDirty_) applyMass(*c.attached_);
}

// May run more than once for a collider; after the first time there are no fixtures and no own
// body left to drop.
void PhysicsInternals::disableCollider(Collider2D& c) {
    erase(S().colliders, &c);
    dropFixtures(c);
    dropOwnBody(c);
}

bool PhysicsInternals::containsPoint(const Collider2D& c, b2Vec2 p) {
    for (b2Fixture* f : c.fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

Collider2D::Collider2D() : serial_(nextSerial()) {}

// The derived part is already gone here, so nothing on this path may call outline().
Collider2D::~Collider2D() {
    PhysicsInternals::disableCollider(*this);
}

void Collider2D::OnEnable() {
    PhysicsInternals::enableCollider(*this);
}
void Collider2D::OnDisable() {
    PhysicsInternals::disableCollider(*this);
}
void Collider2D::OnDestroy() {
    PhysicsInternals::disableCollider(*this);
}

void Collider2D::setTrigger(bool on) {
    isTrigger = on;
    for (b2Fixture* f : fixtures_) f->SetSensor(on);
    // Keeps the next sync from seeing a difference and rebuilding. Writing isTrigger directly
    // takes effect only through such a rebuild.
    builtTrigger_ = on;
}

bool Collider2D::overlapPoint(Vec2 world) const {
    // A collider that is not enabled is not in the list and contains no point.
    if (std::find(S().colliders.begin(), S().colliders.end(), this) == S().colliders.end()) return false;
    PhysicsInternals::sync();
    return PhysicsInternals::containsPoint(*this, toB2(world));
}

ShapeOutline BoxCollider2D::outline(const Affine& toBody) const {
    ShapeOutline o;
    // A negative size counts as its absolute value: (2, -1) gives corners at 1 and 0.5 either side
    // of the offset.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
        o.points.push_back(toBody.apply(offset + corner));
    return o;
}

ShapeOutline CircleCollider2D::outline(const Affine& toBody) const {
    ShapeOutline o;
    o.circle = true;
    o.centre = toBody.apply(offset);
    Vec2 s = toBody.scale();
    // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale
    // (2, 3) becomes 1.5.
    o.radius = std::fabs(radius) * std::max(s.x, s.y);
    return o;
}

ShapeOutline PolygonCollider2D::outline(const Affine& toBody) const {
    ShapeOutline o;
    // The offset is added before the transform, so it turns and scales with the object.
    for (Vec2 p : points) o.points.push_back(toBody.apply(offset + p));
    return o;
}

// The base's fields are listed by each shape itself, so a new field in Collider2D needs a line in
// all three Describe methods.
void BoxCollider2D::Describe(ComponentInfo<BoxCollider2D>& info) {
    info.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("size", &BoxCollider2D::size);
}
void CircleCollider2D::Describe(ComponentInfo<CircleCollider2D>& info) {
    info.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("radius", &CircleCollider2D::radius);
}
void PolygonCollider2D::Describe(ComponentInfo<PolygonCollider2D>& info) {
    info.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("points", &PolygonCollider2D::points);
}

}  // namespace fv
