#pragma once
// The names types are known by: the asset registry records each registered type's name
// here, so that core can name a component (Component::TypeName) without knowing the
// registry, which sits above it.
#include <typeindex>

namespace engine {

class TypeNames {
public:
    // Records the name a type is registered under; the text must outlive every lookup (the
    // registry keeps its registrations for the program's life). A type keeps its first name.
    static void Record(std::type_index type, const char* name);
    // The recorded name of type; for a type never recorded, its own C++ class name without
    // namespaces (never a base's). Valid for the program's life.
    static const char* Of(std::type_index type);
};

}  // namespace engine
