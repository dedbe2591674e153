/*
 * Makes the TypeInfo that TypeOf caches for a type, cutting the short name out of the demangled
 * one.
 */
#include "engine/di/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::di {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

namespace {
// "Game::Levels::GameLevel" -> "GameLevel"; template arguments are left as they are.
std::string ShortName(const std::string& name) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // Separators inside template arguments are skipped: in "Game::Box<Game::Item>" start
        // becomes 6 and stays there, giving "Box<Game::Item>".
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}
}  // namespace

TypeInfo MakeTypeInfo(const std::type_info& type) {
    std::string name = Demangle(type.name());
    std::string shortName = ShortName(name);
    return TypeInfo{type, std::move(name), std::move(shortName)};
}

}  // namespace engine::di
