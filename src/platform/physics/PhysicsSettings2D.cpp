/*
 * Hands the gravity set in the scene data to the physics world when the component awakes.
 */
#include "platform/physics/PhysicsSettings2D.h"

#include "platform/data/ComponentInfo.h"
#include "platform/physics/Physics2D.h"

namespace fv {

void PhysicsSettings2D::Awake() {
    Physics2D::setGravity(gravity);
}
void PhysicsSettings2D::Describe(ComponentInfo<PhysicsSettings2D>& info) {
    info.field("gravity", &PhysicsSettings2D::gravity);
}

}  // namespace fv
