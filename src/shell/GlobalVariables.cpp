/*
 * Stores the application id in a static and keeps its object alive across scene loads; a handler
 * lets scene data turn log output off.
 */
#include "shell/GlobalVariables.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void GlobalVariables::Awake() {
    applicationID = "com.frostivo.slushmaker";
    World::get().dontDestroyOnLoad(&gameObject());
}

void GlobalVariables::DisableLog() {
    Log::setOutputEnabled(false);
}

void GlobalVariables::Describe(ComponentInfo<GlobalVariables>& info) {
    info.handler("DisableLog", &GlobalVariables::DisableLog);
}

}  // namespace fv
