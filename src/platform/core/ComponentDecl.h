#pragma once
// What a component header needs: the component and object types, timed
// sequences, and ComponentInfo by name only. The scene-data side of
// ComponentInfo (platform/data/ComponentInfo.h) belongs in the .cpp that
// describes the component.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

namespace fv {
template <class T>
class ComponentInfo;
}  // namespace fv
