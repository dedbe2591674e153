#include "engine/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::type_index, const char*> names;
    // The class names made up for unrecorded types, kept so their text stays valid.
    std::unordered_map<std::type_index, std::unique_ptr<std::string>> classNames;
};

Table& Names() {
    // Built on first use: registrations run from static objects in any translation unit.
    static Table table;
    return table;
}

std::string ClassName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace

void TypeNames::Record(std::type_index type, const char* name) {
    Table& table = Names();
    std::lock_guard lock(table.mutex);
    table.names.emplace(type, name);
}

const char* TypeNames::Of(std::type_index type) {
    Table& table = Names();
    std::lock_guard lock(table.mutex);
    if (auto it = table.names.find(type); it != table.names.end()) return it->second;
    auto& made = table.classNames[type];
    if (!made) made = std::make_unique<std::string>(ClassName(type));
    return made->c_str();
}

}  // namespace engine
