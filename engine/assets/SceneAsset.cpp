/*
 * Keeps a process-wide table of installer names with optional checks, and turns a JSON installer
 * list into descriptions. ReadInstallers consults the table only when something is registered, so
 * registration has to come before reading for names to be verified. Problems go to the read
 * context, and reading carries on with the next entry.
 */
#include "engine/assets/SceneAsset.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/Log.h"

namespace engine {

// ---- installer catalog -------------------------------------------------------------

namespace {
// A function-local static is built on first use, so Register also works from another file's static
// initializers.
std::map<std::string, InstallerCatalog::Check, std::less<>>& Installers() {
    static std::map<std::string, InstallerCatalog::Check, std::less<>> installers;
    return installers;
}
}  // namespace

void InstallerCatalog::Register(std::string name, Check check) {
    // Registering a name again replaces its check.
    Installers()[std::move(name)] = std::move(check);
}
bool InstallerCatalog::Empty() {
    return Installers().empty();
}
// The pointer refers into a map node, so later registrations of other names leave it valid.
const InstallerCatalog::Check* InstallerCatalog::Find(std::string_view name) {
    auto it = Installers().find(name);
    return it == Installers().end() ? nullptr : &it->second;
}
std::vector<std::string> InstallerCatalog::Names() {
    std::vector<std::string> names;
    for (auto& [name, check] : Installers()) names.push_back(name);
    return names;
}

// The result can be shorter than the list: of three entries where the second has no type, the
// first and third are returned and one error is reported.
std::vector<InstallerDescription> ReadInstallers(const Json& list, ReadContext& ctx) {
    using Scope = ReadContext::Scope;
    std::vector<InstallerDescription> out;
    if (!list.is_array()) {
        ctx.Error(std::string("expected a list of installers, found ") + detail::JsonKind(list));
        return out;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Scope item(ctx, i);
        const Json& entry = list[i];
        if (!entry.is_object()) {
            ctx.Error(std::string("expected an installer object, found ") + detail::JsonKind(entry));
            continue;
        }
        TreeBuilder::CheckKeys(entry, {"type", "fields"}, ctx, "an installer");
        InstallerDescription installer;
        // Recorded while only the item scope is open, so the pointer locates the whole entry, not
        // its type or fields.
        installer.file = ctx.file();
        installer.pointer = ctx.pointer();
        {
            Scope scope(ctx, "type");
            if (!entry.contains("type")) {
                ctx.Error("the installer has no type");
                continue;
            }
            if (!FieldCodec<std::string>::Read(entry["type"], installer.type, ctx)) continue;
        }
        // Without this key, fields stays the empty object it was initialized with.
        if (entry.contains("fields")) {
            Scope scope(ctx, "fields");
            if (!entry["fields"].is_object()) {
                ctx.Error(std::string("expected an object of fields, found ") +
                          detail::JsonKind(entry["fields"]));
                continue;
            }
            installer.fields = entry["fields"];
        }
        if (!InstallerCatalog::Empty()) {
            const InstallerCatalog::Check* check = InstallerCatalog::Find(installer.type);
            if (!check) {
                Scope scope(ctx, "type");
                ctx.Error("unknown installer '" + installer.type + "'" +
                          DidYouMean(installer.type, InstallerCatalog::Names()));
                continue;
            }
            // A name registered without a check holds an empty function, and calling that would
            // throw. Errors a check reports do not remove the installer from the result.
            if (*check) (*check)(installer, ctx);
        }
        out.push_back(std::move(installer));
    }
    return out;
}

}  // namespace engine
