/*
 * Keeps installer factories by name, builds installers from scene or settings descriptions, and
 * binds a context's signal bus.
 */
#include "engine/di/Installer.h"

#include <map>

#include "engine/di/SignalBus.h"

namespace engine::di {
namespace {
// A local static is built on first use, since DI_INSTALLER registers during static initialization,
// when a namespace-scope map might not exist yet.
std::map<std::string, InstallerFactory>& Factories() {
    static std::map<std::string, InstallerFactory> factories;
    return factories;
}
}  // namespace

void InstallerRegistry::Register(const std::string& name, InstallerFactory factory) {
    // A second registration under the same name replaces the first factory.
    Factories()[name] = std::move(factory);
    // The asset validator then knows the name too.
    InstallerCatalog::Register(name);
}

bool InstallerRegistry::Contains(const std::string& name) { return Factories().count(name) != 0; }

std::unique_ptr<Installer> InstallerRegistry::Create(const InstallerDescription& description) {
    try {
        return Create(description.type, description.fields);
    } catch (const std::exception& e) {
        // Exceptions thrown by the factory itself land here too, so they also get the file and
        // pointer prefix.
        throw DiError(description.file + " " + description.pointer + ": " + e.what());
    }
}

std::unique_ptr<Installer> InstallerRegistry::Create(const std::string& name, const Json& fields) {
    auto it = Factories().find(name);
    if (it == Factories().end()) throw DiError("Unknown installer '" + name + "': no installer is registered by that name");
    return it->second(fields);
}

void SignalBusInstaller::InstallBindings(DiContainer& container) { Install(container); }

void SignalBusInstaller::Install(DiContainer& container) { container.Bind<SignalBus>().AsSingle(); }

}  // namespace engine::di
