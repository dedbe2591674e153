#pragma once
#include <typeinfo>
#include <vector>

#include "engine/di/Binding.h"

namespace engine::di {

// What the container knows about a class registered with DI_REGISTER: its declared
// interfaces, how to build it (plain classes) or inject it (components).
struct ClassInfo {
    const TypeInfo* type = nullptr;
    std::vector<Binding::Contract> interfaces;
    HookCasts hookCasts{};
    int order = 0;  // ties in "every class implementing X" are broken by name
    bool isComponent = false;
    Instance (*create)(DiContainer&, const ResolveFrame*) = nullptr;    // null: abstract or a component
    void (*inject)(DiContainer&, Component&, const ResolveFrame*) = nullptr;  // null: no Construct

    CastFn CastTo(const TypeInfo* iface) const {
        for (auto& i : interfaces)
            if (i.type == iface) return i.cast;
        return nullptr;
    }
};

// Classes are registered by a declaration next to them (no reflection in C++); the same
// registry answers "which class is this component" and "every class implementing X".
class ClassRegistry {
public:
    static void Add(const std::type_info& type, ClassInfo info);
    static const ClassInfo* Find(const std::type_info& type);
    // Registered plain classes declaring iface, by order, then by name.
    static std::vector<const ClassInfo*> Implementing(const TypeInfo* iface);
};

}  // namespace engine::di
