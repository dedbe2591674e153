#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"

namespace engine::di {

// Installers and the container they fill. Building runs the installers in order and
// creates the eager instances; the start hooks follow once everything is injected.
class Context {
public:
    Context() = default;
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    template <class T, class... A>
    T& AddInstaller(A&&... args) {
        auto installer = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *installer;
        AddInstaller(std::move(installer));
        return ref;
    }
    Installer& AddInstaller(std::unique_ptr<Installer> installer);
    // An installer registered by name (DI_INSTALLER), made from a scene file's fields.
    Installer& AddInstaller(const std::string& name, const Json& fields = Json::object());
    Installer& AddInstaller(const InstallerDescription& description);

    bool isBuilt() const { return _container && _container->isBuilt(); }
    // Exists once the context is built.
    DiContainer& container();

protected:
    void Install(DiContainer* parent, Scene* scene);
    void Start();
    void Tick();
    void Dispose();

private:
    friend class ContextModule;
    std::unique_ptr<DiContainer> _container;
    std::vector<std::unique_ptr<Installer>> _installers;
};

// Built before the first scene, kept until the engine shuts down. Its scene objects live
// in the persistent scene.
class ApplicationContext : public Context {
public:
    // The project settings' installers run first unless a context composed wholly in code
    // (a test of one module) turns them off.
    void UseProjectInstallers(bool use) { _useProjectInstallers = use; }
    bool usesProjectInstallers() const { return _useProjectInstallers; }
    // Leaves one of the project's installers out (a test putting a stand-in in its place).
    void SkipProjectInstaller(std::string name) { _skipped.push_back(std::move(name)); }
    bool skipsProjectInstaller(const std::string& name) const {
        return std::find(_skipped.begin(), _skipped.end(), name) != _skipped.end();
    }

private:
    bool _useProjectInstallers = true;
    std::vector<std::string> _skipped;
};

// One per scene that has installers; built when the scene loads, gone with it.
class SceneContext : public Context, public SceneSystem {
public:
    explicit SceneContext(Scene& scene) : _scene(scene) {}
    // The scene's context, added if it has none; a scene's build function adds its
    // installers here.
    static SceneContext& For(Scene& scene);
    Scene& scene() const { return _scene; }

private:
    friend class ContextModule;
    void Build(DiContainer& parent);
    Scene& _scene;
};

// Runs the contexts with the engine: the application context before the first scene, a
// scene's context while it loads (installers, eager instances, injection of its objects
// before they wake, then start hooks), per-frame hooks after Update (application first),
// dispose and late-dispose hooks before a scene's objects go and, for the application
// context, after every object is gone at shutdown.
class ContextModule : public EngineModule {
public:
    explicit ContextModule(Engine& engine);
    ~ContextModule() override;

    // The running engine's module, created on first use.
    static ContextModule& Get();

    // Throws DiError after shutdown, when it is gone.
    ApplicationContext& application();
    // Builds the application context and runs its start hooks; later calls do nothing.
    // Called on its own when the first scene with a context loads.
    // The project settings' application installers run first, then those added here.
    void BuildApplicationContext();
    SceneContext* FindSceneContext(const Scene& scene) const;

private:
    SceneContext* ContextFor(Scene& scene);
    void OnSceneCreated(Scene& scene);
    void OnSceneStarted(Scene& scene);
    void OnSceneUnloading(Scene& scene);
    void OnShutdown();
    void Tick();

    Engine& _engine;
    std::unique_ptr<ApplicationContext> _application = std::make_unique<ApplicationContext>();
    std::vector<SceneContext*> _sceneContexts;
};

}  // namespace engine::di
