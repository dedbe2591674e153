#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Scene.h"

namespace engine {

// An installer named by a scene file or the project settings, for the container to run:
// its registered name and its fields as written. file and pointer locate it for messages.
struct InstallerDescription {
    std::string type;
    Json fields = Json::object();
    std::string file;
    std::string pointer;
};

// Reads a list of installers ({"type": "...", "fields": {...}}), checking names against
// the catalog once the container has registered any.
std::vector<InstallerDescription> ReadInstallers(const Json& list, ReadContext& ctx);

// A parsed scene file: its installers, and the dormant templates of its root objects.
struct SceneAsset {
    std::string name;
    std::string file;
    std::vector<InstallerDescription> installers;
    std::vector<GameObject*> roots;
};

// Added to a scene built from a file, before its objects wake (SceneManager::sceneCreated):
// the container reads the installers here.
class SceneFile final : public SceneSystem {
public:
    explicit SceneFile(const SceneAsset& asset) : _file(asset.file), _installers(asset.installers) {}
    const std::string& file() const { return _file; }
    const std::vector<InstallerDescription>& installers() const { return _installers; }

private:
    std::string _file;
    std::vector<InstallerDescription> _installers;
};

// Installer names the container knows. While none is registered the validator checks only
// the structure of installer lists; once the container registers its installers, unknown
// names are errors and each installer's check sees its fields.
class InstallerCatalog {
public:
    using Check = std::function<void(const InstallerDescription& installer, ReadContext& ctx)>;
    static void Register(std::string name, Check check = {});
    static bool Empty();
    // Null when the name is not registered.
    static const Check* Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace engine
