/*
 * Keeps the description of each registered type and finds it by name or by C++ type. A type stores
 * its base only as a type index, and fields, checks and ancestry follow that link through the
 * registry when asked, so a base may register after its subclasses. Field lists are cached on
 * first use, so registration has to be complete before anyone asks for them.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/TypeNames.h"

namespace engine {

// ---- registry ----------------------------------------------------------------------

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use so registrations in any translation unit can reach it.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::unique_ptr<TypeInfo> type) {
    // Components and configs have separate name maps, so one name may appear in both, while a C++
    // type may be registered only once overall. Both tests come before the first write, so a
    // rejected type leaves the registry unchanged.
    auto& byName = type->kind() == TypeKind::Component ? _components : _configs;
    if (byName.count(type->name()))
        throw std::logic_error("Type name '" + type->name() + "' is registered twice");
    if (_byType.count(type->type()))
        throw std::logic_error("Type '" + type->name() + "' is registered twice under different names");
    // The maps hold plain pointers and _types owns the objects. Growing _types moves the owners,
    // not the TypeInfos, so these pointers stay valid.
    const TypeInfo* raw = type.get();
    byName[raw->name()] = raw;
    _byType.emplace(raw->type(), raw);
    TypeNames::Record(raw->type(), raw->name().c_str());
    _types.push_back(std::move(type));
}

const TypeInfo* ComponentRegistry::FindComponent(std::string_view name) const {
    auto it = _components.find(std::string(name));
    return it == _components.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::FindConfig(std::string_view name) const {
    auto it = _configs.find(std::string(name));
    return it == _configs.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

namespace {
// Hash map order is unspecified; sorting gives callers a repeatable list.
std::vector<std::string> SortedKeys(const std::unordered_map<std::string, const TypeInfo*>& map) {
    std::vector<std::string> out;
    for (auto& [name, info] : map) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> ComponentRegistry::ComponentNames() const {
    return SortedKeys(_components);
}
std::vector<std::string> ComponentRegistry::ConfigNames() const {
    return SortedKeys(_configs);
}

// ---- type info ---------------------------------------------------------------------

const std::vector<const FieldInfo*>& TypeInfo::Fields() const {
    // Resolved on first use: the base may be registered in a later translation unit.
    if (!_resolved) {
        // Set even when the base is not found, in which case the list stays without the base's
        // fields.
        _resolved = true;
        if (base) {
            if (const TypeInfo* b = ComponentRegistry::Instance().Find(*base)) _fields = b->Fields();
        }
        // Base fields [speed, aim] with an own speed give [aim, speed]. The list points into
        // ownFields, which must not grow afterwards.
        for (const FieldInfo& f : ownFields) {
            auto same = [&](const FieldInfo* g) { return g->name == f.name; };
            std::erase_if(_fields, same);  // a subclass may re-register a base field
            _fields.push_back(&f);
        }
    }
    return _fields;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo* f : Fields())
        if (f->name == name) return f;
    return nullptr;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    for (const FieldInfo* f : Fields()) out.push_back(f->name);
    return out;
}

// Unlike fields, checks are gathered anew on each call and a subclass cannot replace one from its
// base.
std::vector<const TypeInfo::CheckFn*> TypeInfo::Checks() const {
    std::vector<const CheckFn*> checks;
    if (base)
        if (const TypeInfo* b = ComponentRegistry::Instance().Find(*base)) checks = b->Checks();
    for (const CheckFn& c : ownChecks) checks.push_back(&c);
    return checks;
}

// Climbs the base links starting with this type itself, and stops at a type without a base or
// whose base is not registered.
bool TypeInfo::IsA(std::type_index other) const {
    for (const TypeInfo* t = this; t; t = t->base ? ComponentRegistry::Instance().Find(*t->base) : nullptr)
        if (t->type() == other) return true;
    return false;
}

namespace detail {

std::string TargetName(std::type_index type) {
    return TypeNames::Of(type);
}

}  // namespace detail

}  // namespace engine
