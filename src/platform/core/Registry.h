#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace fv {

class Component;
struct TypeInfo;

// Every component type the scene data may name, by name and by C++ type.
class Registry {
public:
    static Registry& get();
    TypeInfo& add(const std::string& name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create);
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;

    // Process-wide state of game classes: each class that has some registers
    // how to put it back to its start value; tests and a fresh run call them all.
    void addStaticsReset(std::function<void()> reset);
    void resetStatics() const;
    // Forgets every type; only while no component exists (before a boot).
    void reset();

private:
    std::vector<std::function<void()>> resets_;
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace fv
