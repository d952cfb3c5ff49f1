/*
 * Keeps one TypeInfo per component name, owned by the name map, while the type map only points to
 * it. Components hold these pointers too, which is why reset insists that no object is left.
 */
#include "platform/core/Registry.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace fv {

Registry& Registry::get() {
    static Registry r;
    return r;
}

TypeInfo& Registry::add(const std::string& name, std::type_index type,
                        std::function<std::unique_ptr<Component>()> create) {
    // Adding a name again refills the existing TypeInfo in place, so pointers already handed out
    // stay valid and see the new factory.
    auto& slot = byName_[name];
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->create = std::move(create);
    byType_[type] = slot.get();
    return *slot;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void Registry::addStaticsReset(std::function<void()> reset) {
    resets_.push_back(std::move(reset));
}

void Registry::reset() {
    FV_ASSERT(GameObject::liveCount() == 0, "the registry is reset only while no object exists");
    resets_.clear();
    byType_.clear();
    byName_.clear();
}

void Registry::resetStatics() const {
    for (auto& r : resets_) r();
}

}  // namespace fv
