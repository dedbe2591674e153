#pragma once
#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "game/Infrastructure/Localization/ForcedLanguage.h"

namespace Infrastructure::Development {

// --language CODE: the run speaks that language (or the pseudo-locale), whatever the saves
// and the locale say, and saves nothing of it.
class ForcedLanguageInstaller : public engine::di::Installer {
public:
    explicit ForcedLanguageInstaller(std::string code) : _code(std::move(code)) {}

    void InstallBindings(engine::di::DiContainer& container) override {
        container.Bind<Localization::ForcedLanguage>().FromInstance(
            std::make_shared<Localization::ForcedLanguage>(Localization::ForcedLanguage{_code}));
    }

private:
    std::string _code;
};

}  // namespace Infrastructure::Development
