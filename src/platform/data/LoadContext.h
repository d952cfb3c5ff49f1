#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fv {

class GameObject;

// A scene-data error, naming the file, the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// State of one scene (or prefab) build: where we are for error messages, and
// the object references that are resolved once the whole tree exists.
class LoadContext {
public:
    std::string file;
    std::string objectPath;
    std::string field;
    std::vector<GameObject*> roots;  // the tree being built, for path lookups
    GameObject* current = nullptr;   // the object whose fields are being read

    [[noreturn]] void fail(const std::string& message) const;
    std::string where() const;
    void defer(std::function<void()> fixup);
    void runDeferred();
    // A path in the scene being built, inactive objects included; fails when absent.
    GameObject* resolve(const std::string& path) const;

private:
    struct Pending {
        std::string file, objectPath, field;
        std::function<void()> fixup;
    };
    std::vector<Pending> deferred_;
};

}  // namespace fv
