#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace fv {

class Component;
class LoadContext;

// What the engine knows of a component type: how to make one, its fields as
// scene data sets them, its named handlers and its named timed sequences.
struct TypeInfo {
    using FieldSetter = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
    using Handler = std::function<void(Component&, const Value&)>;
    using RoutineStarter = std::function<Routine(Component&, const Value&)>;

    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldSetter> fields;
    std::map<std::string, Handler> handlers;
    std::map<std::string, RoutineStarter> routines;
    bool statics = false;  // its ResetStatics is known to the registry
};

}  // namespace fv
