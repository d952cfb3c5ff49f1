#pragma once

namespace fv {

class GameObject;

// World units per UI unit on the canvas the object is drawn on, as the loaded
// scene lays it out (the canvas fills the camera's view).
float WorldPerUiUnit(const GameObject& o);

}  // namespace fv
