#pragma once
#include <string>
#include <typeinfo>

namespace engine::di {

// One per C++ type, compared by address: cheaper to hash than std::type_index and it
// carries the readable name that error messages need.
struct TypeInfo {
    const std::type_info& type;
    std::string name;       // demangled, e.g. "Game::LevelController"
    std::string shortName;  // without namespaces, e.g. "LevelController"
};

std::string Demangle(const char* mangled);
TypeInfo MakeTypeInfo(const std::type_info& type);

template <class T>
const TypeInfo* TypeOf() {
    static const TypeInfo info = MakeTypeInfo(typeid(T));
    return &info;
}

template <class... T>
struct TypeList {};

}  // namespace engine::di
