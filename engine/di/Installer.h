#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/SceneAsset.h"
#include "engine/di/DiContainer.h"

namespace engine::di {

// A binding step. A context runs its installers in order; an installer may run another
// with container.Install<OtherInstaller>().
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

// Makes an installer from the fields a scene file gives it (an empty object when none).
using InstallerFactory = std::function<std::unique_ptr<Installer>(const Json& fields)>;

// Installers by name, for scenes described in files.
class InstallerRegistry {
public:
    static void Register(const std::string& name, InstallerFactory factory);
    static bool Contains(const std::string& name);
    // Throws DiError for a name nobody registered.
    static std::unique_ptr<Installer> Create(const std::string& name, const Json& fields);
    // The installer a scene file or the project settings describe; errors name the file.
    static std::unique_ptr<Installer> Create(const InstallerDescription& description);
};

template <class T>
bool RegisterInstaller(const char* name) {
    InstallerRegistry::Register(name, [](const Json& fields) -> std::unique_ptr<Installer> {
        if constexpr (std::is_constructible_v<T, const Json&>) {
            return std::make_unique<T>(fields);
        } else {
            (void)fields;
            return std::make_unique<T>();
        }
    });
    return true;
}

// Installs the signal bus in a context; signals are declared after it.
class SignalBusInstaller : public Installer {
public:
    void InstallBindings(DiContainer& container) override;
    static void Install(DiContainer& container);
};

}  // namespace engine::di

// Registers an installer under its class name (at namespace scope, after the class). A
// constructor taking const engine::Json& receives the scene file's fields.
#define DI_INSTALLER(Type) \
    inline const bool DiInstallerRegistered_##Type = ::engine::di::RegisterInstaller<Type>(#Type)
