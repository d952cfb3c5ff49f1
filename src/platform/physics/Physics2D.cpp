#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/ComponentInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/LoadContext.h"

namespace fv {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegPerRad = 180.0f / kPi;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
const b2Vec2 kDefaultGravity{0, -9.81f};

struct State {
    std::unique_ptr<b2World> world;
    b2Vec2 gravity = kDefaultGravity;
    std::vector<Rigidbody2D*> bodies;    // by creation
    std::vector<Collider2D*> colliders;  // by creation
    int64_t steps = 0;
};

// Never freed: components may outlive any static at process exit.
State& S() {
    static State* s = new State;
    return *s;
}

b2World& W() {
    if (!S().world) S().world = std::make_unique<b2World>(S().gravity);
    return *S().world;
}

uint64_t nextSerial() {
    static uint64_t n = 0;
    return ++n;
}

struct Pose {
    Vec2 p;
    float angle = 0;  // radians
    bool operator==(const Pose&) const = default;
};

Pose rigidPose(const GameObject& o) {
    Affine m = o.transform().localToWorld();
    return {{m.tx, m.ty}, std::atan2(m.b, m.a)};
}

Affine poseMatrix(const Pose& p) {
    float c = std::cos(p.angle), s = std::sin(p.angle);
    return {c, s, -s, c, p.p.x, p.p.y};
}

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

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

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

constexpr float kMinArea = 1e-6f;

// Splits a simple polygon into convex pieces Box2D can take (at most 8 corners).
std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> pts) {
    std::vector<std::vector<Vec2>> out;
    // Weld points closer than Box2D can tell apart.
    std::vector<Vec2> p;
    for (Vec2 v : pts)
        if (p.empty() || (v - p.back()).length() > b2_linearSlop) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).length() <= b2_linearSlop) p.pop_back();
    if (p.size() < 3) return out;
    float area = signedArea(p);
    if (std::fabs(area) < kMinArea) return out;
    if (area < 0) std::reverse(p.begin(), p.end());
    bool convex = true;
    for (size_t i = 0; i < p.size() && convex; ++i)
        convex = cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) >= -1e-7f;
    if (convex && p.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        out.push_back(p);
        return out;
    }
    // Ear clipping.
    std::vector<Vec2> ring = p;
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool cut = false;
        for (size_t i = 0; i < m && !cut; ++i) {
            Vec2 a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            float turn = cross(a, b, c);
            if (std::fabs(turn) < 1e-9f) {  // a straight corner goes without a piece
                ring.erase(ring.begin() + static_cast<long>(i));
                cut = true;
                break;
            }
            if (turn < 0) continue;
            bool empty = true;
            for (size_t k = 0; k < m && empty; ++k) {
                if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
                Vec2 q = ring[k];
                empty = !(cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0);
            }
            if (!empty) continue;
            if (std::fabs(turn) * 0.5f >= kMinArea) out.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) break;  // not a simple polygon; keep what was found
    }
    if (ring.size() == 3 && std::fabs(signedArea(ring)) >= kMinArea) out.push_back(ring);
    return out;
}

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool inMask(const Collider2D* c, unsigned mask) {
    int layer = c->gameObject().layer;
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

}  // namespace

// Everything that touches Box2D objects of the components.
struct PhysicsInternals {
    static void applyMass(Rigidbody2D& rb) {
        rb.massDirty_ = false;
        rb.appliedMass_ = rb.mass;
        if (rb.body_->GetType() != b2_dynamicBody) return;
        rb.body_->ResetMassData();
        b2MassData md;
        rb.body_->GetMassData(&md);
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

    static void applySettings(Rigidbody2D& rb) {
        b2Body* b = rb.body_;
        if (!b) return;
        if (rb.bodyType != rb.appliedType_) {
            b2BodyType t;
            if (parseType(rb.bodyType, t)) b->SetType(t);
            rb.appliedType_ = rb.bodyType;
            rb.massDirty_ = true;
        }
        if (rb.linearDamping != rb.appliedLinear_) b->SetLinearDamping(rb.appliedLinear_ = rb.linearDamping);
        if (rb.angularDamping != rb.appliedAngular_)
            b->SetAngularDamping(rb.appliedAngular_ = rb.angularDamping);
        if (rb.gravityScale != rb.appliedGravity_) b->SetGravityScale(rb.appliedGravity_ = rb.gravityScale);
        if (rb.simulated != rb.appliedSimulated_) b->SetEnabled(rb.appliedSimulated_ = rb.simulated);
        if (rb.mass != rb.appliedMass_) rb.massDirty_ = true;
    }

    static void createBody(Rigidbody2D& rb) {
        if (rb.body_) return;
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
        rb.seenPos_ = rb.bodyPos_ = pose.p;
        rb.seenAngle_ = rb.bodyAngle_ = pose.angle;
        insertBySerial(S().bodies, &rb);
        applyMass(rb);
    }

    static void destroyBody(Rigidbody2D& rb) {
        erase(S().bodies, &rb);
        if (!rb.body_) return;
        // The shapes on it go with it and look for a new carrier at the next sync.
        for (Collider2D* c : S().colliders)
            if (c->on_ == rb.body_) {
                c->fixtures_.clear();
                c->on_ = nullptr;
                c->attached_ = nullptr;
                c->dirty_ = true;
            }
        rb.pendingVelocity_ = {};
        rb.pendingAngular_ = 0;
        W().DestroyBody(rb.body_);
        rb.body_ = nullptr;
    }

    static void syncBodyPose(Rigidbody2D& rb) {
        if (!rb.body_) return;
        applySettings(rb);
        Pose now = rigidPose(rb.gameObject());
        if (now.p == rb.seenPos_ && now.angle == rb.seenAngle_) return;
        rb.body_->SetTransform(toB2(now.p), now.angle);
        if (rb.body_->GetType() != b2_staticBody) rb.body_->SetAwake(true);
        rb.seenPos_ = rb.bodyPos_ = now.p;
        rb.seenAngle_ = rb.bodyAngle_ = now.angle;
    }

    static void dropFixtures(Collider2D& c) {
        if (c.on_)
            for (b2Fixture* f : c.fixtures_) c.on_->DestroyFixture(f);
        if (c.attached_) c.attached_->massDirty_ = true;
        c.fixtures_.clear();
        c.on_ = nullptr;
        c.attached_ = nullptr;
        c.dirty_ = true;
    }

    static void dropOwnBody(Collider2D& c) {
        if (!c.ownBody_) return;
        if (c.on_ == c.ownBody_) {
            c.fixtures_.clear();
            c.on_ = nullptr;
        }
        W().DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }

    static Rigidbody2D* carrier(const Collider2D& c) {
        for (GameObject* o = &c.gameObject(); o; o = o->parent())
            if (auto rb = o->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
        return nullptr;
    }

    static void rebuild(Collider2D& c, b2Body* target, Rigidbody2D* rb, ShapeOutline outline) {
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
            if (outline.radius > b2_linearSlop) {
                b2CircleShape s;
                s.m_p = toB2(outline.centre);
                s.m_radius = outline.radius;
                fd.shape = &s;
                c.fixtures_.push_back(target->CreateFixture(&fd));
            }
        } else {
            for (auto& piece : convexPieces(outline.points)) {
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

    static void syncCollider(Collider2D& c) {
        Rigidbody2D* rb = carrier(c);
        b2Body* target = nullptr;
        Pose frame;
        if (rb) {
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
            frame = now;
        }
        Affine toBody = poseMatrix(frame).inverse() * c.transform().localToWorld();
        ShapeOutline outline = c.Outline(toBody);
        if (target != c.on_ || c.dirty_ || c.isTrigger != c.builtTrigger_ || !sameOutline(outline, c.built_))
            rebuild(c, target, rb, std::move(outline));
    }

    static void sync() {
        for (Rigidbody2D* rb : S().bodies) syncBodyPose(*rb);
        for (Collider2D* c : S().colliders) syncCollider(*c);
        for (Rigidbody2D* rb : S().bodies)
            if (rb->body_ && rb->massDirty_) applyMass(*rb);
    }

    static void writeBack() {
        for (Rigidbody2D* rb : S().bodies) {
            b2Body* b = rb->body_;
            if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
            Vec2 p = fromB2(b->GetPosition());
            float a = b->GetAngle();
            if (p == rb->bodyPos_ && a == rb->bodyAngle_) continue;
            Transform& t = rb->transform();
            t.setPosition({p.x, p.y, t.position().z});
            t.setRotation(a * kDegPerRad);
            rb->bodyPos_ = p;
            rb->bodyAngle_ = a;
            Pose seen = rigidPose(rb->gameObject());
            rb->seenPos_ = seen.p;
            rb->seenAngle_ = seen.angle;
        }
    }

    static void enableCollider(Collider2D& c) {
        insertBySerial(S().colliders, &c);
        syncCollider(c);
        if (c.attached_ && c.attached_->massDirty_) applyMass(*c.attached_);
    }

    static void disableCollider(Collider2D& c) {
        erase(S().colliders, &c);
        dropFixtures(c);
        dropOwnBody(c);
    }

    static bool containsPoint(const Collider2D& c, b2Vec2 p) {
        for (b2Fixture* f : c.fixtures_)
            if (f->TestPoint(p)) return true;
        return false;
    }
};

// ---- Physics2D ----

Vec2 Physics2D::gravity() {
    return fromB2(S().gravity);
}

void Physics2D::SetGravity(Vec2 g) {
    S().gravity = toB2(g);
    if (!S().world) return;
    S().world->SetGravity(S().gravity);
    for (Rigidbody2D* rb : S().bodies)
        if (rb->body_ && rb->body_->GetType() == b2_dynamicBody) rb->body_->SetAwake(true);
}

void Physics2D::SyncTransformsToBodies() {
    PhysicsInternals::sync();
}

void Physics2D::Step() {
    PhysicsInternals::sync();
    W().Step(Time::fixedDeltaTime(), kVelocityIterations, kPositionIterations);
    ++S().steps;
    PhysicsInternals::writeBack();
}

int64_t Physics2D::stepCount() {
    return S().steps;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world, unsigned layerMask) {
    PhysicsInternals::sync();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        unsigned mask = 0;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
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

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float r, unsigned layerMask) {
    PhysicsInternals::sync();
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        unsigned mask = 0;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!c || !inMask(c, mask)) return true;
            if (std::find(hits.begin(), hits.end(), c) != hits.end()) return true;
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

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 dir, float distance, unsigned layerMask) {
    RaycastHit2D hit;
    if (Collider2D* c = OverlapPoint(origin, layerMask)) {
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

void Physics2D::Reset() {
    State& s = S();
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

// ---- Rigidbody2D ----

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

void Rigidbody2D::SetBodyType(const std::string& type) {
    b2BodyType t;
    if (!parseType(type, t)) return;
    bodyType = type;
    PhysicsInternals::applySettings(*this);
    if (body_ && massDirty_) PhysicsInternals::applyMass(*this);
}

void Rigidbody2D::SetMass(float m) {
    mass = m;
    PhysicsInternals::applySettings(*this);
    if (body_ && massDirty_) PhysicsInternals::applyMass(*this);
}

void Rigidbody2D::SetSimulated(bool on) {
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
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}
Vec2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::Describe(ComponentInfo<Rigidbody2D>& info) {
    info.custom("bodyType",
                [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                    std::string s;
                    Decode(j, s, ctx);
                    b2BodyType t;
                    if (!parseType(s, t)) ctx.Fail("bodyType must be dynamic, kinematic or static");
                    static_cast<Rigidbody2D&>(c).bodyType = s;
                })
        .field("mass", &Rigidbody2D::mass)
        .field("linearDamping", &Rigidbody2D::linearDamping)
        .field("angularDamping", &Rigidbody2D::angularDamping)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("simulated", &Rigidbody2D::simulated)
        .handler("Sleep", &Rigidbody2D::Sleep)
        .handler("WakeUp", &Rigidbody2D::WakeUp);
}

// ---- Colliders ----

Collider2D::Collider2D() : serial_(nextSerial()) {}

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

void Collider2D::SetTrigger(bool on) {
    isTrigger = on;
    for (b2Fixture* f : fixtures_) f->SetSensor(on);
    builtTrigger_ = on;
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    if (std::find(S().colliders.begin(), S().colliders.end(), this) == S().colliders.end()) return false;
    PhysicsInternals::sync();
    return PhysicsInternals::containsPoint(*this, toB2(world));
}

ShapeOutline BoxCollider2D::Outline(const Affine& toBody) const {
    ShapeOutline o;
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
        o.points.push_back(toBody.apply(offset + corner));
    return o;
}

ShapeOutline CircleCollider2D::Outline(const Affine& toBody) const {
    ShapeOutline o;
    o.circle = true;
    o.centre = toBody.apply(offset);
    Vec2 s = toBody.scale();
    o.radius = std::fabs(radius) * std::max(s.x, s.y);
    return o;
}

ShapeOutline PolygonCollider2D::Outline(const Affine& toBody) const {
    ShapeOutline o;
    for (Vec2 p : points) o.points.push_back(toBody.apply(offset + p));
    return o;
}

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

// ---- Settings ----

void PhysicsSettings2D::Awake() {
    Physics2D::SetGravity(gravity);
}
void PhysicsSettings2D::Describe(ComponentInfo<PhysicsSettings2D>& info) {
    info.field("gravity", &PhysicsSettings2D::gravity);
}

}  // namespace fv
