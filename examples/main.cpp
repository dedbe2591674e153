// lanternfall_examples: the engine's examples, one per module (docs/engine.md).
//   lanternfall_examples                         lists them
//   lanternfall_examples NAME                    runs one in a window until it is closed
//   lanternfall_examples NAME --headless [--frames N]   runs one without a window (default 120 frames)
// --assets DIR names the assets folder (default: the examples' own, examples/assets).
#include <cstdio>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlGpuBackend.h"
#include "engine/render/Renderer.h"
#include "examples/Example.h"

namespace examples {
// Keeps the one list that the rest of the program reads: Usage prints it and main picks an entry
// from it by name. The vector is a function-local static, built on the first call, so code that
// adds to it during static initialisation can't reach it before it exists. Callers get a
// reference, so an addition through it changes the shared list.
std::vector<Example>& All() {
    static std::vector<Example> all;
    return all;
}

void Stage(engine::Scene& scene, engine::Vector3 cameraPosition) {
    auto& camera = scene.CreateGameObject("Camera");
    camera.transform().SetPosition(cameraPosition);
    // A camera above 2 is pitched by 30 degrees, a lower one looks level: height 5 gives 30,
    // height 1 gives 0.
    camera.transform().SetEulerAngles({cameraPosition.y > 2 ? 30.0f : 0.0f, 0, 0});
    camera.AddComponent<engine::Camera>();
    auto& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<engine::DirectionalLight>();
}
}  // namespace examples

namespace {

// Returns 2 so that main can pass it on as the exit code, apart from the 1 for a window or
// renderer that can't be made.
int Usage() {
    std::printf("usage: lanternfall_examples NAME [--headless] [--frames N] [--assets DIR]\n\nexamples:\n");
    for (const auto& e : examples::All()) std::printf("  %-10s %s\n", e.name, e.shows);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string name, assets = "examples/assets";
    bool headless = false;
    long frames = 120;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option whose value is missing falls through to Usage: with --frames as the last
        // argument, i + 1 < argc fails and the leading dash keeps it from being taken as a name. A
        // second bare name ends there too.
        if (arg == "--headless")
            headless = true;
        else if (arg == "--frames" && i + 1 < argc)
            frames = std::stol(argv[++i]);
        else if (arg == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (arg[0] != '-' && name.empty())
            name = arg;
        else
            return Usage();
    }
    const examples::Example* example = nullptr;
    for (const auto& e : examples::All())
        if (name == e.name) example = &e;
    if (!example) return Usage();

    engine::EngineSettings settings;
    settings.headless = headless;
    settings.assetsPath = assets;
    settings.logToFile = false;
    // Declared before the engine, so that it is destroyed after it on every return below.
    std::unique_ptr<engine::Window> window;
    if (!headless) {
        std::string error;
        engine::WindowSettings place;
        place.width = 540;
        place.height = 960;
        window = engine::Window::Open(std::string("Example: ") + example->name, place, error);
        if (!window) {
            std::fprintf(stderr, "lanternfall_examples: no window (%s); try --headless\n", error.c_str());
            return 1;
        }
        // Takes the size the window really got to draw in, which can differ from the 540 by 960
        // asked for.
        settings.screenWidth = window->drawableWidth();
        settings.screenHeight = window->drawableHeight();
    }
    engine::Engine engine(settings);
    engine::AssetDatabase::Install(engine);
    if (window) {
        std::string error;
        auto backend = engine::GlGpuBackend::Create(error);
        if (!backend) {
            std::fprintf(stderr, "lanternfall_examples: no renderer: %s\n", error.c_str());
            return 1;
        }
        engine::Renderer::Install(std::move(backend));
    } else {
        engine::Renderer::Install(std::make_unique<engine::NullGpuBackend>());
    }
    engine.scenes().Register(example->name, engine::SceneDescription{nullptr, example->build});
    engine.scenes().LoadScene(example->name);
    // With a window only a close request ends the loop and the frame count is ignored. Headless,
    // 120 frames of 1/60 s pass 2 s to the engine, however long they really take.
    for (long frame = 0; window ? !window->closeRequested() : frame < frames; ++frame) {
        if (window) window->PollEvents(engine);
        engine.Frame(1.0 / 60.0);
        if (window) window->SwapBuffers();
    }
    engine.Shutdown();
    std::printf("example %s: ran\n", example->name);
    return 0;
}
