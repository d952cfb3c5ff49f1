/*
 * Ties each enabled rigidbody to a Box2D body. Enabling creates the body from the object's pose
 * and the fields; after that a sync compares the fields with the values last applied, and the pose
 * with the one last seen, and passes on only what differs. Disabling or destroying the component
 * gives the body up. While there is no body, velocities that are set wait in pending fields and
 * start the next one. Angular velocity is in degrees per second here and in radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <nlohmann/json.hpp>

#include "platform/data/ComponentInfo.h"
#include "platform/physics/PhysicsInternal.h"

namespace fv {

using namespace physics;

// Needs an existing body. Box2D first works out mass and inertia from the shapes, then both are
// scaled to the wanted mass: shapes weighing 4 with inertia 2 and a mass of 1 give inertia 0.5. A
// body whose shapes weigh nothing gets the mass but no inertia.
void PhysicsInternals::applyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    rb.appliedMass_ = rb.mass;
    if (rb.body_->GetType() != b2_dynamicBody) return;
    rb.body_->ResetMassData();
    b2MassData md;
    rb.body_->GetMassData(&md);
    // Box2D turns a mass of 0 into 1, so a tiny floor keeps such a body light.
    float m = std::max(rb.mass, 1e-4f);
    if (md.mass > 0) {
        md.I *= m / md.mass;
    } else {
        md.I = 0;
        md.center.SetZero();
    }
    md.mass = m;
    rb.body_->SetMassData(&md);
}

void PhysicsInternals::applySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    if (rb.bodyType != rb.appliedType_) {
        b2BodyType t;
        if (parseType(rb.bodyType, t)) b->SetType(t);
        // Recorded even when the name is unknown, so a bad name is not tried again at each sync;
        // the body keeps its type.
        rb.appliedType_ = rb.bodyType;
        // SetType makes Box2D recompute the mass from the shapes, which loses the one set here.
        rb.massDirty_ = true;
    }
    if (rb.linearDamping != rb.appliedLinear_) b->SetLinearDamping(rb.appliedLinear_ = rb.linearDamping);
    if (rb.angularDamping != rb.appliedAngular_) b->SetAngularDamping(rb.appliedAngular_ = rb.angularDamping);
    if (rb.gravityScale != rb.appliedGravity_) b->SetGravityScale(rb.appliedGravity_ = rb.gravityScale);
    if (rb.simulated != rb.appliedSimulated_) b->SetEnabled(rb.appliedSimulated_ = rb.simulated);
    // Only marked here: sync applies the mass once the shapes are up to date, while setMass and
    // setBodyType apply it at once.
    if (rb.mass != rb.appliedMass_) rb.massDirty_ = true;
}

void PhysicsInternals::createBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    // The number outlives the body, so a component enabled again returns to its old place in the
    // creation order.
    if (!rb.serial_) rb.serial_ = nextSerial();
    Pose pose = rigidPose(rb.gameObject());
    b2BodyDef d;
    b2BodyType t = b2_dynamicBody;
    parseType(rb.bodyType, t);
    d.type = t;
    d.position = toB2(pose.p);
    d.angle = pose.angle;
    d.linearVelocity = toB2(rb.pendingVelocity_);
    d.angularVelocity = rb.pendingAngular_ / kDegPerRad;
    d.linearDamping = rb.linearDamping;
    d.angularDamping = rb.angularDamping;
    d.gravityScale = rb.gravityScale;
    d.enabled = rb.simulated;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = W().CreateBody(&d);
    rb.appliedType_ = rb.bodyType;
    rb.appliedLinear_ = rb.linearDamping;
    rb.appliedAngular_ = rb.angularDamping;
    rb.appliedGravity_ = rb.gravityScale;
    rb.appliedSimulated_ = rb.simulated;
    rb.massDirty_ = true;
    // Both pairs start at the body's own pose, so neither the next sync nor the next write-back
    // mistakes it for a move.
    rb.seenPos_ = rb.bodyPos_ = pose.p;
    rb.seenAngle_ = rb.bodyAngle_ = pose.angle;
    insertBySerial(S().bodies, &rb);
    applyMass(rb);
}

// May run several times for one component, from disabling, destroying and the destructor; later
// calls find no body and stop early.
void PhysicsInternals::destroyBody(Rigidbody2D& rb) {
    erase(S().bodies, &rb);
    if (!rb.body_) return;
    // The shapes on it go with it and look for a new carrier at the next sync.
    for (Collider2D* c : S().colliders)
        if (c->on_ == rb.body_) {
            // DestroyBody frees the fixtures along with the body, so pointers to them must not
            // stay behind.
            c->fixtures_.clear();
            c->on_ = nullptr;
            c->attached_ = nullptr;
            c->dirty_ = true;
        }
    // A body made later starts at rest unless a velocity is set in the meantime.
    rb.pendingVelocity_ = {};
    rb.pendingAngular_ = 0;
    W().DestroyBody(rb.body_);
    rb.body_ = nullptr;
}

void PhysicsInternals::syncBodyPose(Rigidbody2D& rb) {
    if (!rb.body_) return;
    applySettings(rb);
    Pose now = rigidPose(rb.gameObject());
    // Compared with the pose last seen on the object, not with the body, so movement from the
    // simulation does not count. Only a transform changed from outside moves the body.
    if (now.p == rb.seenPos_ && now.angle == rb.seenAngle_) return;
    rb.body_->SetTransform(toB2(now.p), now.angle);
    // SetTransform does not wake a body; one asleep would hang where it was put.
    if (rb.body_->GetType() != b2_staticBody) rb.body_->SetAwake(true);
    rb.seenPos_ = rb.bodyPos_ = now.p;
    rb.seenAngle_ = rb.bodyAngle_ = now.angle;
}

Rigidbody2D::~Rigidbody2D() {
    PhysicsInternals::destroyBody(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsInternals::createBody(*this);
}
void Rigidbody2D::OnDisable() {
    PhysicsInternals::destroyBody(*this);
}
void Rigidbody2D::OnDestroy() {
    PhysicsInternals::destroyBody(*this);
}

// An unknown name changes nothing, neither the field nor the body.
void Rigidbody2D::setBodyType(const std::string& type) {
    b2BodyType t;
    if (!parseType(type, t)) return;
    bodyType = type;
    PhysicsInternals::applySettings(*this);
    if (body_ && massDirty_) PhysicsInternals::applyMass(*this);
}

void Rigidbody2D::setMass(float m) {
    mass = m;
    PhysicsInternals::applySettings(*this);
    if (body_ && massDirty_) PhysicsInternals::applyMass(*this);
}

void Rigidbody2D::setSimulated(bool on) {
    simulated = on;
    PhysicsInternals::applySettings(*this);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? fromB2(body_->GetLinearVelocity()) : pendingVelocity_;
}
void Rigidbody2D::setVelocity(Vec2 v) {
    if (body_)
        body_->SetLinearVelocity(toB2(v));
    else
        pendingVelocity_ = v;
}
float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegPerRad : pendingAngular_;
}
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond / kDegPerRad);
    else
        pendingAngular_ = degreesPerSecond;
}
void Rigidbody2D::AddForce(Vec2 force) {
    // Box2D keeps a force for exactly the next step.
    if (body_) body_->ApplyForceToCenter(toB2(force), true);
}
void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::isSleeping() const {
    return body_ && !body_->IsAwake();
}
// With a body, a transform moved since the last sync does not show here yet.
Vec2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::Describe(ComponentInfo<Rigidbody2D>& info) {
    info.custom("bodyType",
                [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                    std::string s;
                    Decode(j, s, ctx);
                    b2BodyType t;
                    if (!parseType(s, t)) ctx.fail("bodyType must be dynamic, kinematic or static");
                    // Sets only the field; the body takes it when created or at the next sync.
                    static_cast<Rigidbody2D&>(c).bodyType = s;
                })
        // Box2D stops the program on a negative damping; a negative mass
        // turns the body's motion inside out. A gravity scale may be negative
        // (a body that floats up).
        .field("mass", &Rigidbody2D::mass, AtLeast{0})
        .field("linearDamping", &Rigidbody2D::linearDamping, AtLeast{0})
        .field("angularDamping", &Rigidbody2D::angularDamping, AtLeast{0})
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("simulated", &Rigidbody2D::simulated)
        .handler("Sleep", &Rigidbody2D::sleep)
        .handler("WakeUp", &Rigidbody2D::wakeUp);
}

}  // namespace fv
