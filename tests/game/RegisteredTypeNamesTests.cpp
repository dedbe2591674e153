// A component names itself by the name it is registered under (Component::TypeName), for
// every registered type of the engine and the game; a type never registered names its own
// class, never the registered base it derives from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

// Derives from a registered type without a registration of its own.
class UnregisteredCamera final : public engine::Camera {};

// Registered under a name that is not its class's: the registered name is the one it reports.
class NamedApart final : public engine::Component {};
const engine::ComponentRegistration<NamedApart> kNamedApart("RegisteredTypeNamesNamedApart");

}  // namespace

TEST(RegisteredTypeNames, EveryComponentReportsTheNameItIsRegisteredWith) {
    engine::testing::HeadlessWorld world;
    const auto& registry = engine::ComponentRegistry::Instance();
    std::vector<std::string> wrong, checked;
    for (const std::string& name : registry.ComponentNames()) {
        const engine::TypeInfo* type = registry.FindComponent(name);
        ASSERT_NE(type, nullptr) << name;
        if (!type->createComponent) continue;  // an abstract base: no object of its own
        const std::unique_ptr<engine::Component> component = type->createComponent();
        if (component->TypeName() != name) wrong.push_back(name + " reports " + component->TypeName());
        checked.push_back(name);
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
    // The walk reached the engine's types and the game's (their registrations are linked in).
    for (const char* expected :
         {"Transform", "Camera", "HeroRoot", "VictoryWindow", "Lantern", "RegisteredTypeNamesNamedApart"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), expected), checked.end()) << expected;
}

TEST(RegisteredTypeNames, AnUnregisteredTypeNamesItsOwnClassNotItsBase) {
    engine::testing::HeadlessWorld world;
    UnregisteredCamera camera;
    const engine::Component& asComponent = camera;
    EXPECT_STREQ(asComponent.TypeName(), "UnregisteredCamera");
    NamedApart named;
    EXPECT_STREQ(static_cast<const engine::Component&>(named).TypeName(), "RegisteredTypeNamesNamedApart");
    // The registered base still reports its registered name.
    engine::Camera base;
    EXPECT_STREQ(static_cast<const engine::Component&>(base).TypeName(), "Camera");
}
