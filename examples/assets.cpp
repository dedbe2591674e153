// assets: a prefab from assets/resources/prefabs/Lantern.json, loaded by name and placed
// three times; the copies share nothing but the file they came from.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "examples/Example.h"

EXAMPLE(assets, "a prefab loaded by resource name and instantiated") {
    using namespace engine;
    examples::Stage(scene, {0, 1, -7});
    GameObject* lantern = Resources::Load("prefabs/Lantern");
    if (!lantern) {
        Log::Error("assets: no prefabs/Lantern under the assets folder");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& copy = Instantiate(*lantern);
        copy.transform().SetPosition({-3.0f + 3.0f * static_cast<float>(i), 0, 0});
        Log::Info("assets: {} #{} with {} child(ren)", copy.name(), i, copy.transform().childCount());
    }
}
