#pragma once
#include <cstdint>
#include <string>

#include "platform/core/ComponentDecl.h"

class b2Body;

namespace fv {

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

    void setBodyType(const std::string& type);
    bool isDynamic() const { return bodyType == "dynamic"; }
    bool isKinematic() const { return bodyType == "kinematic"; }
    void setMass(float m);
    void setSimulated(bool on);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    // A force acting through the next physics step (not an impulse).
    void AddForce(Vec2 force);
    void sleep();
    void wakeUp();
    bool isSleeping() const;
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

}  // namespace fv
