#pragma once
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/di/Register.h"
#include "packages/windows/Runtime/Windows/IPathWindowProvider.h"

namespace Infrastructure::Windows {

// Where each window of the game is found among the resources.
class WindowsPathProvider : public com::velmoor::windows::Runtime::Windows::IPathWindowProvider {
public:
    WindowsPathProvider();

    using IPathWindowProvider::Get;
    // Throws for a window type that has no row.
    std::string Get(const com::velmoor::windows::Runtime::Windows::WindowType& type) const override;

private:
    std::unordered_map<std::type_index, std::string> _map;
};
DI_REGISTER(WindowsPathProvider, com::velmoor::windows::Runtime::Windows::IPathWindowProvider);

}  // namespace Infrastructure::Windows
