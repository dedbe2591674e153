/*
 * Checks, in headless worlds, how an application-wide container and a container per scene share
 * the work: which one makes an object, when components are injected, and when start, tick and
 * dispose hooks run. Most tests add installers to the application context first, then load a scene
 * whose build callback makes objects and adds the scene's installers, and then ask the scene's
 * container for results. Calls are traced in a journal of strings that lives as long as the
 * process, so a test that reads it clears it first, and again between phases to isolate one of
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneAsset.h"
#include "engine/di/Context.h"
#include "engine/di/Register.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using namespace engine::di;
using engine::testing::HeadlessWorld;

namespace ContextTestTypes {

// A function-local static is made on first use and outlives every world a test creates, so hooks
// that run in a world's destructor can still write here. Entries also carry over from one test to
// the next until somebody clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A service reaching every hook, writing what happens to the journal.
template <int N>
class Hooked : public IInitializable, public ITickable, public IDisposable, public ILateDisposable {
public:
    // The template number makes each alias a separate type with its own bindings and marks its
    // entries: Hooked<2> writes start2, tick2, dispose2 and late2.
    void Initialize() override { Journal().push_back("start" + std::to_string(N)); }
    void Tick() override { Journal().push_back("tick" + std::to_string(N)); }
    void Dispose() override { Journal().push_back("dispose" + std::to_string(N)); }
    void LateDispose() override { Journal().push_back("late" + std::to_string(N)); }
};
using First = Hooked<1>;
using Second = Hooked<2>;
using Plain = Hooked<3>;
using StartOnly = Hooked<4>;

// The exception's text ends up in the log line that the test compares, so changing "boom" means
// changing that test too.
class ThrowingStart : public IInitializable {
public:
    void Initialize() override { throw std::runtime_error("boom"); }
};

// Application-wide state that must survive scene reloads.
class Profile {
public:
    int level = 0;
};
// The profile is held by reference and must outlive the timer. Binding the profile in the
// application context and the timer in a scene gives that order.
class LevelTimer {
public:
    DI_INJECT(LevelTimer(Profile& source)) : profile(source) {}
    Profile& profile;
    float time = 0;
};

// A component getting its dependencies through Construct before it wakes.
class HeroView : public Component {
public:
    // Keeps the addresses so a test can compare them with what the container resolves, and counts
    // calls to show that injection happened exactly once.
    void Construct(LevelTimer& timer, Profile& profile) {
        _timer = &timer;
        _profile = &profile;
        ++constructs;
    }
    // The order has to be recorded at the moment of waking: once the load is over, a set _timer no
    // longer tells whether Construct or Awake came first.
    void Awake() override { injectedBeforeAwake = _timer != nullptr; }
    LevelTimer* _timer = nullptr;
    Profile* _profile = nullptr;
    bool injectedBeforeAwake = false;
    int constructs = 0;
};
DI_REGISTER(HeroView);

// Asks for a Profile just to have something to inject. The parameter is unused; what counts is the
// moment at which Construct writes the object's name.
class Order : public Component {
public:
    void Construct(Profile&) { Journal().push_back("construct " + gameObject().name()); }
};
DI_REGISTER(Order);

// The virtual destructor makes this type polymorphic, which the dynamic_cast from the interface to
// AnalyticsService in the tests depends on.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
};
class AnalyticsService : public Component, public IAnalyticsService {
public:
    void Construct(Profile& profile) { _profile = &profile; }
    void Awake() override { awokeInjected = _profile != nullptr; }
    Profile* _profile = nullptr;
    bool awokeInjected = false;
};
DI_REGISTER(AnalyticsService, IAnalyticsService);

// Both a component and a start hook, so that an object found in the scene can be seen to take part
// in the hooks.
class LoadingScreen : public Component, public IInitializable {
public:
    void Initialize() override { Journal().push_back("loading screen start"); }
};

class AppInstaller : public Installer {
public:
    // The service is bound under its interface and its own type. Binding makes no object yet: the
    // game object with this name appears when the service is first resolved.
    void InstallBindings(DiContainer& c) override {
        c.Bind<Profile>().AsSingle();
        c.Bind<IAnalyticsService, AnalyticsService>()
            .To<AnalyticsService>()
            .FromNewComponentOnNewGameObject()
            .WithGameObjectName("Analytics Service")
            .AsSingle();
    }
};

class GameInstaller : public Installer {
public:
    // LevelTimer needs a Profile that is not bound here, so the same context or its parent must
    // bind one, as AppInstaller does.
    void InstallBindings(DiContainer& c) override {
        c.Bind<LevelTimer>().AsSingle();
        c.BindInterfacesAndSelfTo<First>().AsSingle();
    }
};

}  // namespace ContextTestTypes

using namespace ContextTestTypes;

namespace {
// Loads a scene built by code whose context runs the given installer.
template <class InstallerT>
Scene& LoadWithContext(HeadlessWorld& world, const std::string& name,
                       std::function<void(Scene&)> build = {}) {
    // The build step runs before the installer is added, both inside the load callback. An empty
    // build is skipped, so a test without objects of its own can leave it out. The installer is
    // made without arguments and so needs a default constructor.
    return world.LoadScene(name, [build](Scene& scene) {
        if (build) build(scene);
        SceneContext::For(scene).AddInstaller<InstallerT>();
    });
}

// Binds the same kind of class in four ways, so the journal shows which way of binding, and not
// which base class, brings in the hooks.
struct HookInstaller : Installer {
    void InstallBindings(DiContainer& c) override {
        c.BindInterfacesAndSelfTo<Second>().AsSingle();
        c.Bind<Plain>().AsSingle().Eager();  // implements the hooks, but bound plainly
        // Gives the start hook alone: start4 is expected in the journal, but no tick4, dispose4 or
        // late4.
        c.Bind<StartOnly>().AsSingle().WithStartHook();
        // The application context in the test binds First as well. This is a second instance in
        // the scene, which is why the entries numbered 1 turn up twice.
        c.BindInterfacesTo<First>().AsSingle();
    }
};
}  // namespace

TEST(Contexts, HooksReachInterfaceBindingsInBindingOrderAndApplicationTicksFirst) {
    Journal().clear();
    {
        HeadlessWorld world;
        auto& app = ContextModule::Get().application();
        app.AddInstaller<GameInstaller>();  // First, with interfaces
        app.AddInstaller<AppInstaller>();
        LoadWithContext<HookInstaller>(world, "Game");
        // The first start1 comes from the application's First. The scene follows in binding order
        // with Second, StartOnly and its own First; Plain is made eagerly but leaves no start3.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"start1", "start2", "start4", "start1"}));
        Journal().clear();
        world.Step();
        // Again the application goes before the scene. StartOnly and Plain have no tick hook and
        // stay silent.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"tick1", "tick2", "tick1"}));
        Journal().clear();
        world.LoadScene("Other", [](Scene&) {});  // the frame ticks, then switches scenes
        // Both Dispose calls of the old scene come before its first LateDispose, so a LateDispose
        // may count on its neighbours having been disposed. The application's First ticks but is
        // not disposed, because its context outlives the scene.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"tick1", "tick2", "tick1", "dispose2", "dispose1",
                                                       "late2", "late1"}));
        // Cleared as the last step inside the block, so the check after it sees just what the
        // world's destructor causes.
        Journal().clear();
    }
    // Shutdown: the application context's hooks after every scene is gone.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"dispose1", "late1"}));
}

TEST(Contexts, AThrowingStartHookIsLoggedAndTheOthersStillRun) {
    HeadlessWorld world;
    Journal().clear();
    struct Installer_ : Installer {
        void InstallBindings(DiContainer& c) override {
            // Bound ahead of First on purpose: start1 can be written only if the remaining hooks
            // still run after this one has thrown.
            c.BindInterfacesTo<ThrowingStart>().AsSingle();
            c.BindInterfacesTo<First>().AsSingle();
        }
    };
    LoadWithContext<Installer_>(world, "Game");
    // The load itself must not throw. The exception is turned into an error entry that names the
    // type and carries the exception's text.
    EXPECT_TRUE(
        world.log().Contains(LogLevel::Error, "Start hook of 'ContextTestTypes::ThrowingStart' threw: boom"));
    EXPECT_EQ(Journal().front(), "start1");
}

TEST(Contexts, SceneComponentsAreInjectedInHierarchyOrderBeforeTheyWake) {
    HeadlessWorld world;
    Journal().clear();
    // The scene's components are injected during the load, so the Profile they need must be bound
    // in the application context before that.
    ContextModule::Get().application().AddInstaller<AppInstaller>();
    Scene& scene = LoadWithContext<GameInstaller>(world, "Game", [](Scene& s) {
        auto& root = s.CreateGameObject("root");
        root.AddComponent<Order>();
        auto& child = root.CreateChild("child");
        child.AddComponent<Order>();
        child.SetActive(false);  // inactive objects are injected too
        root.CreateChild("second").AddComponent<Order>();
        s.CreateGameObject("hero").AddComponent<HeroView>();
    });
    // Just the first three entries are compared, because the First bound by GameInstaller writes
    // start1 to the same journal. A parent comes before its children and siblings keep the order
    // in which they were made, with the inactive child in its normal place.
    std::vector<std::string> constructs(Journal().begin(), Journal().begin() + 3);
    EXPECT_EQ(constructs,
              (std::vector<std::string>{"construct root", "construct child", "construct second"}));
    auto* hero = scene.Find("hero")->GetComponent<HeroView>();
    EXPECT_TRUE(hero->injectedBeforeAwake);
    EXPECT_EQ(hero->constructs, 1);
    // The component got the scene's single timer, not one made specially for it.
    EXPECT_EQ(hero->_timer, &SceneContext::For(scene).container().Resolve<LevelTimer>());
}

TEST(Contexts, ApplicationObjectsGoToThePersistentSceneAndSurviveReloadsWhileSceneServicesAreFresh) {
    HeadlessWorld world;
    ContextModule::Get().application().AddInstaller<AppInstaller>();
    Scene& first = LoadWithContext<GameInstaller>(world, "Game");
    DiContainer& c1 = SceneContext::For(first).container();
    // Asked for lazily while the game scene is running, made in the persistent scene.
    auto& analytics = dynamic_cast<AnalyticsService&>(c1.Resolve<IAnalyticsService>());
    // The scene's container was asked, but the application context owns the binding, and the owner
    // decides where the new object goes.
    EXPECT_EQ(analytics.gameObject().scene(), &world.scenes().persistentScene());
    EXPECT_EQ(analytics.gameObject().name(), "Analytics Service");
    EXPECT_TRUE(analytics.awokeInjected);
    // The marks 12 and 4 tell new from old after the reload: a timer still at 12 would be the old
    // one, and a level back at 0 would be a new profile.
    LevelTimer* oldTimer = &c1.Resolve<LevelTimer>();
    oldTimer->time = 12;
    c1.Resolve<Profile>().level = 4;
    Ref<AnalyticsService> analyticsRef(&analytics);

    // Loading replaces the running scene even under the same name. From here on first, c1 and
    // oldTimer refer to things that went with it and are not used again.
    Scene& second = LoadWithContext<GameInstaller>(world, "Game");
    DiContainer& c2 = SceneContext::For(second).container();
    EXPECT_EQ(c2.Resolve<LevelTimer>().time, 0);
    // The new timer reads 0 where the old one had 12, yet it was given the same Profile, whose
    // level is still 4.
    EXPECT_EQ(c2.Resolve<LevelTimer>().profile.level, 4);
    EXPECT_TRUE(analyticsRef);
    // AnalyticsService has two bases, so its interface part can lie at another address than the
    // object itself. The cast makes both sides pointers to the interface, which compare correctly.
    EXPECT_EQ(&c2.Resolve<IAnalyticsService>(), static_cast<IAnalyticsService*>(analyticsRef.Get()));
}

TEST(Contexts, FoundInSceneIncludesInactiveObjectsAndReachesHooks) {
    HeadlessWorld world;
    Journal().clear();
    struct LoadingInstaller : Installer {
        void InstallBindings(DiContainer& c) override {
            // Both halves of the binding are used: the interfaces bring the component into the
            // start hooks, and its own type lets the test resolve it.
            c.BindInterfacesAndSelfTo<LoadingScreen>().FromComponentInHierarchy().AsSingle();
        }
    };
    Scene& scene = LoadWithContext<LoadingInstaller>(world, "Loading", [](Scene& s) {
        auto& canvas = s.CreateGameObject("Canvas");
        // Screen is itself active but lies under an inactive parent, so it is inactive in the
        // hierarchy.
        canvas.SetActive(false);
        canvas.CreateChild("Screen").AddComponent<LoadingScreen>();
    });
    EXPECT_EQ(&SceneContext::For(scene).container().Resolve<LoadingScreen>(),
              scene.Find("Canvas/Screen")->GetComponent<LoadingScreen>());
    // The start hook belongs to the container and not to the component's waking, so it runs once
    // even though the object is inactive.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"loading screen start"}));
}

TEST(Contexts, MissingSceneComponentFailsTheLoadWithAClearMessage) {
    HeadlessWorld world;
    struct LoadingInstaller : Installer {
        void InstallBindings(DiContainer& c) override {
            // Eager makes the load resolve the binding. Without it nothing here would ask for the
            // component, and the load would go through without an error.
            c.Bind<LoadingScreen>().FromComponentInHierarchy().AsSingle().Eager();
        }
    };
    try {
        LoadWithContext<LoadingInstaller>(world, "Loading");
        FAIL() << "expected a ResolveError";
    } catch (const ResolveError& e) {
        // The chain has a single link because no other type asked for the screen.
        EXPECT_STREQ(
            e.what(),
            "Unable to resolve 'ContextTestTypes::LoadingScreen': no 'ContextTestTypes::LoadingScreen' found "
            "in scene 'Loading' (inactive objects included). Resolution chain: "
            "ContextTestTypes::LoadingScreen");
    }
}

TEST(Contexts, HierarchyInjectionAndNewComponentsUseTheContextThatAsks) {
    HeadlessWorld world;
    ContextModule::Get().application().AddInstaller<AppInstaller>();
    Scene& scene = LoadWithContext<GameInstaller>(world, "Game");
    DiContainer& c = SceneContext::For(scene).container();
    // A level made outside the container, injected afterwards (late injection).
    auto& level = scene.CreateGameObject("Level");
    auto& hero = level.CreateChild("Hero").AddComponent<HeroView>();
    auto& hidden = level.CreateChild("Hidden");
    // Switched off before its component is added, so HeroView on this object is inactive when the
    // injection below goes through the level.
    hidden.SetActive(false);
    auto& hiddenHero = hidden.AddComponent<HeroView>();
    // Injection by hand can leave out inactive objects, unlike the injection at scene load. The
    // timer of hiddenHero therefore stays null.
    c.InjectGameObject(level, /*includeInactive=*/false);
    EXPECT_EQ(hero._timer, &c.Resolve<LevelTimer>());
    EXPECT_EQ(hiddenHero._timer, nullptr);

    // Here the container makes the object itself and can inject it before it wakes. It lands in
    // the scene whose container was asked, not in the persistent one.
    auto& made = c.InstantiateComponentOnNewGameObject<HeroView>("Made");
    EXPECT_TRUE(made.injectedBeforeAwake);
    EXPECT_EQ(made.gameObject().scene(), &scene);
}

TEST(Contexts, DestroyedComponentInstanceIsReportedOnResolve) {
    HeadlessWorld world;
    ContextModule::Get().application().AddInstaller<AppInstaller>();
    Scene& scene = LoadWithContext<GameInstaller>(world, "Game");
    DiContainer& c = SceneContext::For(scene).container();
    auto& analytics = dynamic_cast<AnalyticsService&>(c.Resolve<IAnalyticsService>());
    Destroy(analytics.gameObject());
    // The step lets the destruction take effect before the container is asked again.
    world.Step();
    // A single whose object is gone is neither handed out nor quietly made anew: resolving it
    // throws.
    EXPECT_THROW(c.Resolve<IAnalyticsService>(), ResolveError);
}

namespace ContextTestTypes {
class NamedInstaller : public Installer {
public:
    // The fields are read when the installer is made, before any binding. Without a "level" field
    // the value is 0.
    explicit NamedInstaller(const engine::Json& fields) : level(fields.value("level", 0)) {}
    void InstallBindings(DiContainer& c) override {
        // The level is set before the profile is handed over, because FromInstance uses this
        // finished object instead of having the container make one.
        auto profile = std::make_shared<Profile>();
        profile->level = level;
        c.Bind<Profile>().FromInstance(profile);
    }
    int level;
};
// The name used for lookup is the bare "NamedInstaller", without the namespace the class lives in.
DI_INSTALLER(NamedInstaller);
}  // namespace ContextTestTypes

TEST(Contexts, InstallersAreFoundByNameWithTheirFields) {
    HeadlessWorld world;
    Scene& scene = world.LoadScene("Game", [](Scene& s) {
        SceneContext::For(s).AddInstaller("NamedInstaller", engine::Json{{"level", 7}});
    });
    EXPECT_EQ(SceneContext::For(scene).container().Resolve<Profile>().level, 7);
    // An unknown name fails right at this call and does not wait until bindings are installed.
    EXPECT_THROW(SceneContext::For(scene).AddInstaller("Nope"), DiError);
    try {
        InstallerRegistry::Create("Nope", {});
    } catch (const DiError& e) {
        EXPECT_STREQ(e.what(), "Unknown installer 'Nope': no installer is registered by that name");
    }
}

namespace ContextTestTypes {
// Reads the object's name while it is being destroyed, so the game object must still be usable
// when OnDestroy runs.
class DestroyNote : public Component {
public:
    void OnDestroy() override { Journal().push_back("destroy " + gameObject().name()); }
};
// The application and the scene bind different types here, so the number in an entry tells which
// context wrote it.
struct AppHooks : Installer {
    void InstallBindings(DiContainer& c) override { c.BindInterfacesTo<First>().AsSingle(); }
};
struct SceneHooks : Installer {
    void InstallBindings(DiContainer& c) override { c.BindInterfacesTo<Second>().AsSingle(); }
};
}  // namespace ContextTestTypes

TEST(Contexts, QuittingDisposesSceneContextsBeforeObjectsAndTheApplicationContextLast) {
    Journal().clear();
    {
        HeadlessWorld world;
        ContextModule::Get().application().AddInstaller<AppHooks>();
        LoadWithContext<SceneHooks>(
            world, "Game", [](Scene& s) { s.CreateGameObject("level").AddComponent<DestroyNote>(); });
        // Lives in the persistent scene, so its entry shows when that scene's objects go in
        // relation to those of the game scene.
        auto& keeper = world.scenes().persistentScene().CreateGameObject("keeper");
        keeper.AddComponent<DestroyNote>();
        Journal().clear();
        // Shut down explicitly, after which the world's destructor still runs at the end of the
        // block. The list below holds each entry once, so nothing may be disposed a second time.
        world.engine().Shutdown();
    }
    // The scene's hooks run while its objects still exist, and the application's hooks run after
    // even the persistent objects are gone.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"dispose2", "late2", "destroy level", "destroy keeper",
                                                   "dispose1", "late1"}));
}

namespace ContextTestTypes {
// A template's component: the copy must be injected before it wakes.
class Panel : public Component {
public:
    void Construct(Profile& profile) { _profile = &profile; }
    void Awake() override { injectedBeforeAwake = _profile != nullptr; }
    Profile* _profile = nullptr;
    bool injectedBeforeAwake = false;
};
DI_REGISTER(Panel);
const ComponentRegistration<Panel> kPanel("ContextTestsPanel", [](auto&) {});

// Builds a dormant template: never woken, never injected itself.
GameObject& MakeTemplate(Scene& scene) {
    // Must be alive while the objects and their components are added; it ends when the function
    // returns, after the template is complete.
    DormantScope dormant;
    auto& root = scene.CreateGameObject("Transition Panel");
    // Panel sits on a child and not on the root, so the binding and the tests have to search below
    // the copied root.
    root.CreateChild("Content").AddComponent<Panel>();
    return root;
}

struct TemplateInstaller : Installer {
    explicit TemplateInstaller(const GameObject& source) : prefab(source) {}
    void InstallBindings(DiContainer& c) override {
        c.Bind<Profile>().AsSingle();
        c.Bind<Panel>().FromComponentInNewPrefab(prefab).AsSingle();
    }
    // A reference, not a copy: the template must stay alive as long as this installer and its
    // binding can be used.
    const GameObject& prefab;
};
}  // namespace ContextTestTypes

TEST(Contexts, TemplateCopiesAreInjectedBeforeTheyWakeAndApplicationCopiesPersist) {
    HeadlessWorld world;
    // Kept in the persistent scene, so the template is still there after a game scene has been
    // loaded.
    GameObject& prefab = MakeTemplate(world.scenes().persistentScene());
    ContextModule::Get().application().AddInstaller<TemplateInstaller>(prefab);
    Scene& scene = LoadWithContext<GameInstaller>(world, "Game");
    DiContainer& c = SceneContext::For(scene).container();

    Panel& panel = c.Resolve<Panel>();
    EXPECT_TRUE(panel.injectedBeforeAwake);
    EXPECT_NE(&panel, prefab.GetComponentInChildren<Panel>(true));
    // Panel is on the copied Content object, so its parent is the copied root, which keeps the
    // template's name.
    EXPECT_EQ(panel.gameObject().parent()->name(), "Transition Panel");
    EXPECT_EQ(panel.gameObject().scene(), &world.scenes().persistentScene());
    // AsSingle covers the copy too: a second resolve gives the same panel and makes no second
    // copy.
    EXPECT_EQ(&c.Resolve<Panel>(), &panel);

    // Calling the scene's container directly puts the copy into that scene, while the copy made
    // for the application's binding went to the persistent one.
    GameObject& copy = c.InstantiatePrefab(prefab);
    Panel* inScene = copy.GetComponentInChildren<Panel>();
    ASSERT_NE(inScene, nullptr);
    EXPECT_TRUE(inScene->injectedBeforeAwake);
    EXPECT_EQ(copy.scene(), &scene);
}

TEST(Contexts, SceneFilesNameTheirInstallers) {
    HeadlessWorld world;
    SceneAsset asset;
    asset.file = "scenes/Game.json";
    // The last two values say where the entry came from; they return as the prefix
    // "scenes/Game.json /installers/0" in the error below.
    asset.installers.push_back(
        InstallerDescription{"NamedInstaller", Json{{"level", 2}}, asset.file, "/installers/0"});
    Scene& scene = world.LoadScene("Game", [&](Scene& s) { s.GetOrAddSystem<SceneFile>(asset); });
    // Nothing in this test calls SceneContext::For, so the context can come only from the asset's
    // installer list.
    ASSERT_NE(scene.GetSystem<SceneContext>(), nullptr);
    EXPECT_EQ(scene.GetSystem<SceneContext>()->container().Resolve<Profile>().level, 2);

    // Both load callbacks take the asset by reference, so changing the type here is enough for the
    // next load to meet an unknown installer.
    asset.installers[0].type = "Missing";
    try {
        world.LoadScene("Broken", [&](Scene& s) { s.GetOrAddSystem<SceneFile>(asset); });
        FAIL() << "expected a DiError";
    } catch (const DiError& e) {
        EXPECT_STREQ(e.what(),
                     "scenes/Game.json /installers/0: Unknown installer 'Missing': no installer is "
                     "registered by that name");
    }
}
