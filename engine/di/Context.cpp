/*
 * Drives the containers through the life of the engine and its scenes. ContextModule listens to
 * scene and engine events: when a scene with a context is created, it builds the application
 * context if needed, then the scene's context with the application container as parent. Install
 * fills a fresh container from the installers and creates the eager instances, and only then are
 * the scene's existing objects injected. Start, tick and dispose calls are passed on to the
 * containers, which keep the hook targets.
 */
#include "engine/di/Context.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace engine::di {

Context::~Context() = default;

Installer& Context::AddInstaller(std::unique_ptr<Installer> installer) {
    // Tests for the container rather than isBuilt(), so an installer that tries to add another one
    // while Install is looping over _installers is refused as well.
    if (_container) throw DiError("Cannot add an installer: the context is already built");
    if (!installer) throw DiError("Cannot add an empty installer");
    _installers.push_back(std::move(installer));
    return *_installers.back();
}

Installer& Context::AddInstaller(const std::string& name, const Json& fields) {
    return AddInstaller(InstallerRegistry::Create(name, fields));
}

Installer& Context::AddInstaller(const InstallerDescription& description) {
    return AddInstaller(InstallerRegistry::Create(description));
}

DiContainer& Context::container() {
    if (!_container) throw DiError("The context's container exists once the context is built");
    return *_container;
}

void Context::Install(DiContainer* parent, Scene* scene) {
    _container = std::make_unique<DiContainer>(parent, scene);
    for (auto& installer : _installers) installer->InstallBindings(*_container);
    _container->CreateEagerInstances();
}

void Context::Start() {
    if (_container) _container->RunStartHooks();
}

void Context::Tick() {
    if (_container) _container->RunTickHooks();
}

void Context::Dispose() {
    if (!_container) return;
    _container->RunDisposeHooks();
    _container->RunLateDisposeHooks();
}

SceneContext& SceneContext::For(Scene& scene) {
    ContextModule::Get();  // so that the load of this scene finds the module listening
    return scene.GetOrAddSystem<SceneContext>(scene);
}

void SceneContext::Build(DiContainer& parent) {
    // The scene's own objects; those the bindings make are injected as they are made.
    std::vector<Ref<GameObject>> roots;
    for (auto& root : _scene.rootObjects()) roots.emplace_back(root.get());
    Install(&parent, &_scene);
    // Runs after Install, so every installer has registered its bindings before the first
    // Construct asks for one. A reference that is null by now is skipped.
    for (auto& root : roots)
        if (root) container().InjectGameObject(*root);
}

ContextModule::ContextModule(Engine& engine) : _engine(engine) {
    auto& scenes = engine.scenes();
    scenes.sceneCreated.Subscribe(this, &ContextModule::OnSceneCreated);
    scenes.sceneStarted.Subscribe(this, &ContextModule::OnSceneStarted);
    scenes.sceneUnloading.Subscribe(this, &ContextModule::OnSceneUnloading);
    engine.shutdown.Subscribe(this, &ContextModule::OnShutdown);
    engine.AddHook(FramePhase::AfterUpdate, [this] { Tick(); });
}

ContextModule::~ContextModule() {
    auto& scenes = _engine.scenes();
    scenes.sceneCreated.UnsubscribeAll(this);
    scenes.sceneStarted.UnsubscribeAll(this);
    scenes.sceneUnloading.UnsubscribeAll(this);
    _engine.shutdown.UnsubscribeAll(this);
}

ContextModule& ContextModule::Get() {
    Engine* engine = Engine::Current();
    if (!engine) throw DiError("The contexts need a running engine");
    return engine->GetOrAddModule<ContextModule>(*engine);
}

ApplicationContext& ContextModule::application() {
    if (!_application) throw DiError("The application context is gone: the engine has shut down");
    return *_application;
}

void ContextModule::BuildApplicationContext() {
    // Install sets _container before it runs the installers, so one that calls back here returns
    // at once instead of starting a second build.
    if (!_application || _application->_container) return;
    try {
        auto* assets = _application->usesProjectInstallers() ? _engine.GetModule<AssetDatabase>() : nullptr;
        if (assets) {
            // The project's list runs first; an installer of the same class added in code
            // (tests, tools) takes the project's one's place.
            auto& own = _application->_installers;
            auto addedInCode = [&own](const Installer& candidate) {
                // Compares exact dynamic types: a subclass added in code does not replace the
                // project's installer, and both run.
                return std::any_of(own.begin(), own.end(),
                                   [&](const auto& i) { return typeid(*i) == typeid(candidate); });
            };
            auto& fromProject = assets->project().applicationInstallers;
            std::vector<std::unique_ptr<Installer>> installers;
            for (auto& description : fromProject) {
                // Checked by name before creation, so a skipped installer is never constructed.
                // The same-class test below needs an object to read its type from.
                if (_application->skipsProjectInstaller(description.type)) continue;
                auto installer = InstallerRegistry::Create(description);
                if (!addedInCode(*installer)) installers.push_back(std::move(installer));
            }
            // Goes in front of the installers added in code. With A and B in the project and B and
            // C in code, the project's B is dropped and the order becomes A, B, C.
            own.insert(own.begin(), std::make_move_iterator(installers.begin()),
                       std::make_move_iterator(installers.end()));
        }
        // No parent ends every lookup here; no scene makes the container place its objects in the
        // persistent scene.
        _application->Install(nullptr, nullptr);
    } catch (const std::exception& e) {
        Log::Error("Building the application context failed: {}", e.what());
        throw;
    }
    // The application's start hooks run here, before the scene that triggered the build gets its
    // own container.
    _application->Start();
}

SceneContext* ContextModule::FindSceneContext(const Scene& scene) const {
    for (SceneContext* c : _sceneContexts)
        if (&c->scene() == &scene) return c;
    return nullptr;
}

// The context a scene built by code was given, or one made from its scene file's installers.
SceneContext* ContextModule::ContextFor(Scene& scene) {
    if (auto* context = scene.GetSystem<SceneContext>()) return context;
    auto* file = scene.GetSystem<SceneFile>();
    if (!file || file->installers().empty()) return nullptr;
    auto& context = scene.GetOrAddSystem<SceneContext>(scene);
    for (auto& description : file->installers()) context.AddInstaller(description);
    return &context;
}

void ContextModule::OnSceneCreated(Scene& scene) {
    SceneContext* context = ContextFor(scene);
    // A scene without a context does not cause the application context to be built.
    if (!context) return;
    BuildApplicationContext();
    try {
        context->Build(_application->container());
    } catch (const std::exception& e) {
        Log::Error("Building the context of scene '{}' failed: {}", scene.name(), e.what());
        throw;
    }
    // Listed only after a successful build, so a context whose build threw gets no start, tick or
    // dispose calls.
    _sceneContexts.push_back(context);
}

void ContextModule::OnSceneStarted(Scene& scene) {
    if (SceneContext* context = FindSceneContext(scene)) context->Start();
}

void ContextModule::OnSceneUnloading(Scene& scene) {
    SceneContext* context = FindSceneContext(scene);
    if (!context) return;
    // Taken off the list first, so neither Tick nor FindSceneContext reaches the context while its
    // dispose hooks run.
    _sceneContexts.erase(std::find(_sceneContexts.begin(), _sceneContexts.end(), context));
    context->Dispose();
}

void ContextModule::OnShutdown() {
    if (!_application) return;
    _application->Dispose();
    // Destroys the container after both dispose passes; from here on application() throws.
    _application.reset();
}

void ContextModule::Tick() {
    if (_application) _application->Tick();
    // Goes by index because a hook that creates a scene may grow the vector. A context added this
    // way ignores Tick until its start hooks have run.
    for (size_t i = 0; i < _sceneContexts.size(); ++i) _sceneContexts[i]->Tick();
}

}  // namespace engine::di
