/*
 * Keeps one process-wide table of class descriptions, filled through Add and searched by exact
 * type or by declared interface.
 */
#include "engine/di/ClassInfo.h"

#include <algorithm>
#include <deque>
#include <typeindex>
#include <unordered_map>

namespace engine::di {
namespace {
struct Registry {
    // A deque, because byType points into it and push_back leaves existing elements where they
    // are.
    std::deque<ClassInfo> classes;
    std::unordered_map<std::type_index, const ClassInfo*> byType;
};
Registry& TheRegistry() {
    // Built on first use, so registrations made during static initialization find it ready.
    static Registry registry;
    return registry;
}
}  // namespace

void ClassRegistry::Add(const std::type_info& type, ClassInfo info) {
    auto& r = TheRegistry();
    // The first registration of a type wins; a repeated one is dropped.
    if (r.byType.count(type)) return;
    r.classes.push_back(std::move(info));
    r.byType.emplace(type, &r.classes.back());
}

const ClassInfo* ClassRegistry::Find(const std::type_info& type) {
    auto& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::Implementing(const TypeInfo* iface) {
    std::vector<const ClassInfo*> out;
    for (auto& info : TheRegistry().classes)
        if (info.create && info.CastTo(iface)) out.push_back(&info);
    std::sort(out.begin(), out.end(), [](const ClassInfo* a, const ClassInfo* b) {
        return a->order != b->order ? a->order < b->order : a->type->name < b->type->name;
    });
    return out;
}

}  // namespace engine::di
