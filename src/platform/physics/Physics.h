#pragma once
// The whole 2D physics module: the world and its queries, bodies, shapes and
// the world's scene-data settings.
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSettings2D.h"
#include "platform/physics/Rigidbody2D.h"
