/*
 * Tracks where a build stands, so that fail can put file, object and field before its message, and
 * holds fixups until the tree exists. resolve searches roots, so they must be filled before
 * runDeferred.
 */
#include "platform/data/LoadContext.h"

#include "platform/core/GameObject.h"

namespace fv {

std::string LoadContext::where() const {
    std::string w = file;
    if (!objectPath.empty()) w += ", object \"" + objectPath + "\"";
    if (!field.empty()) w += ", field \"" + field + "\"";
    return w;
}

void LoadContext::fail(const std::string& message) const {
    throw LoadError(where() + ": " + message);
}

void LoadContext::defer(std::function<void()> fixup) {
    deferred_.push_back({file, objectPath, field, std::move(fixup)});
}

void LoadContext::runDeferred() {
    // Moved out first, so a fixup that calls defer doesn't grow the vector being walked; what it
    // adds is not run in this pass.
    auto list = std::move(deferred_);
    deferred_.clear();
    const std::string ownFile = file;
    for (auto& p : list) {
        file = p.file;
        objectPath = p.objectPath;
        field = p.field;
        p.fixup();
    }
    file = ownFile;
    objectPath.clear();
    field.clear();
}

GameObject* LoadContext::resolve(const std::string& path) const {
    if (path.empty()) return nullptr;
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
    // Roots may share a name, so one that lacks the rest of the path doesn't end the search.
    for (GameObject* r : roots)
        if (r->name == first) {
            if (rest.empty()) return r;
            if (auto f = r->find(rest)) return f;
        }
    for (GameObject* r : roots)
        if (auto f = r->find(path)) return f;
    fail("no object at path \"" + path + "\"");
}

}  // namespace fv
