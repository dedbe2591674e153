/*
 * Exercises the dependency container: lifetimes, bindings with several contracts, consumer
 * conditions, lists, parent containers and the exact text of resolve errors. The types in
 * ContainerTestTypes request one another through DI_INJECT constructors or a Construct method.
 * Each test binds some of them in a fresh container, resolves, and compares addresses or names to
 * see which instance answered. Expected error messages contain qualified type names, so renaming a
 * type or its namespace changes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/Register.h"

using namespace engine::di;

namespace ContainerTestTypes {

class IProfile {
public:
    virtual ~IProfile() = default;
    virtual int Level() const = 0;
};
class Profile : public IProfile {
public:
    int Level() const override { return level; }
    int level = 3;
};
// Adds no behaviour; being a separate type is enough for a cast to show which class a binding
// built.
class ExtendedProfile : public Profile {};

class ILoader {
public:
    virtual ~ILoader() = default;
};
class IAnalyticsData {
public:
    virtual ~IAnalyticsData() = default;
    virtual int Number() const = 0;
};
class Loader : public ILoader, public IAnalyticsData {
public:
    // Marks the constructor whose parameters the container resolves, so building a Loader requires
    // a binding for IProfile.
    DI_INJECT(Loader(IProfile& source)) : profile(source) {}
    int Number() const override { return profile.Level(); }
    // Held by reference, so the profile must outlive the loader. Its address also reveals which
    // container supplied it.
    IProfile& profile;
};
// Declares the interfaces that BindInterfacesTo and BindInterfacesAndSelfTo will answer for; those
// calls name only Loader.
DI_REGISTER(Loader, ILoader, IAnalyticsData);

class Counter {
public:
    Counter() { id = ++made; }
    // Shared by all tests and never reset, so a test compares against the value it read
    // beforehand.
    static inline int made = 0;
    int id;
};

class IPayload {
public:
    virtual ~IPayload() = default;
    virtual std::string Name() const = 0;
};
class StartPayload : public IPayload {
public:
    std::string Name() const override { return "start"; }
};
class FinishPayload : public IPayload {
public:
    std::string Name() const override { return "finish"; }
};
class StartCommand {
public:
    // Asks for the same interface as FinishCommand, which leaves the consumer's type as the only
    // thing a conditional binding can go by.
    DI_INJECT(StartCommand(IPayload& given)) : payload(given) {}
    IPayload& payload;
};
class FinishCommand {
public:
    DI_INJECT(FinishCommand(IPayload& given)) : payload(given) {}
    IPayload& payload;
};

class INetwork {
public:
    virtual ~INetwork() = default;
    virtual std::string Name() const = 0;
};
class MetricsNetwork : public INetwork {
public:
    std::string Name() const override { return "metrics"; }
};
class SocialNetwork : public INetwork {
public:
    std::string Name() const override { return "social"; }
};
// Ranks put the metrics network first although its name sorts after the social one.
DI_REGISTER_ORDERED(SocialNetwork, 2, INetwork);
DI_REGISTER_ORDERED(MetricsNetwork, 1, INetwork);

class Analytics {
public:
    // The vector collects an instance from every matching binding. The pointer makes its
    // dependency optional: null if nothing is bound, where a reference would raise an error.
    DI_INJECT(Analytics(std::vector<std::shared_ptr<INetwork>> all, Profile* maybe))
        : networks(std::move(all)), optional(maybe) {}
    std::vector<std::shared_ptr<INetwork>> networks;
    Profile* optional;
};

// Needed because the CycleA constructor names CycleB before its definition.
class CycleB;
class CycleA {
public:
    DI_INJECT(CycleA(CycleB& other)) : b(other) {}
    CycleB& b;
};
class CycleB {
public:
    DI_INJECT(CycleB(CycleA& other)) : a(other) {}
    CycleA& a;
};

class NeedsLoader {
public:
    DI_INJECT(NeedsLoader(ILoader& given)) : loader(given) {}
    ILoader& loader;
};
// Adds a link above NeedsLoader, so that an error about ILoader has a chain of three to report.
class Top {
public:
    DI_INJECT(Top(NeedsLoader& given)) : needs(given) {}
    NeedsLoader& needs;
};

// Plain classes may take their dependencies through Construct too.
class WithConstruct {
public:
    // Called by the container on an object built with its default constructor, with the arguments
    // resolved as constructor parameters are. A DiContainer parameter receives the container doing
    // the work.
    void Construct(IProfile& givenProfile, DiContainer& givenContainer) {
        profile = &givenProfile;
        container = &givenContainer;
    }
    IProfile* profile = nullptr;
    DiContainer* container = nullptr;
};

class ProfileInstaller : public Installer {
public:
    void InstallBindings(DiContainer& c) override {
        // One binding with two contracts: IProfile and Profile both lead to the same
        // ExtendedProfile.
        c.Bind<IProfile, Profile>().To<ExtendedProfile>().AsSingle();
    }
};
class AppInstaller : public Installer {
public:
    void InstallBindings(DiContainer& c) override {
        // Installs into the same container, which gives Loader the IProfile its constructor needs.
        c.Install<ProfileInstaller>();
        c.Bind<ILoader, IAnalyticsData>().To<Loader>().AsSingle();
    }
};

}  // namespace ContainerTestTypes

using namespace ContainerTestTypes;

TEST(DiContainer, SingleIsSharedAndTransientIsNewPerRequest) {
    DiContainer c;
    c.Bind<Counter>().AsSingle();
    c.Bind<Profile>().AsTransient();
    int before = Counter::made;
    EXPECT_EQ(&c.Resolve<Counter>(), &c.Resolve<Counter>());
    EXPECT_EQ(Counter::made, before + 1);
    // Distinct addresses prove two objects only while both are alive; had the first been freed,
    // the second could reuse its memory.
    EXPECT_NE(&c.Resolve<Profile>(), &c.Resolve<Profile>());
}

TEST(DiContainer, SingleIsLazyUnlessEager) {
    DiContainer c;
    c.Bind<Counter>().AsSingle();
    int before = Counter::made;
    // Builds only bindings marked Eager, so the count must not move for this one.
    c.CreateEagerInstances();
    EXPECT_EQ(Counter::made, before);

    DiContainer eager;
    eager.Bind<Counter>().AsSingle().Eager();
    eager.CreateEagerInstances();
    EXPECT_EQ(Counter::made, before + 1);
    // Takes the instance built above; a second one would raise the count again.
    eager.Resolve<Counter>();
    EXPECT_EQ(Counter::made, before + 1);
}

TEST(DiContainer, OneInstanceAnswersSeveralContractsAndInstallersNest) {
    DiContainer c;
    c.Install<AppInstaller>();
    auto& loader = c.Resolve<ILoader>();
    auto& data = c.Resolve<IAnalyticsData>();
    // The two interfaces are different base subobjects of Loader with different addresses, so both
    // are cast back to Loader before comparing.
    EXPECT_EQ(dynamic_cast<Loader*>(&loader), dynamic_cast<Loader*>(&data));
    // The profile installer answered both of its contracts with the extended profile.
    EXPECT_NE(dynamic_cast<ExtendedProfile*>(&c.Resolve<Profile>()), nullptr);
    EXPECT_EQ(&c.Resolve<Profile>(), &c.Resolve<IProfile>());
    // Profile's default level of 3, read through the loader.
    EXPECT_EQ(data.Number(), 3);
}

TEST(DiContainer, WithInterfacesAnswersDeclaredInterfacesAndItself) {
    DiContainer c;
    // Needed by Loader's constructor; the test would otherwise fail on this dependency instead of
    // checking the interfaces.
    c.Bind<IProfile>().To<Profile>();
    c.BindInterfacesAndSelfTo<Loader>().AsSingle();
    Loader& self = c.Resolve<Loader>();
    EXPECT_EQ(dynamic_cast<Loader*>(&c.Resolve<ILoader>()), &self);
    EXPECT_EQ(dynamic_cast<Loader*>(&c.Resolve<IAnalyticsData>()), &self);

    DiContainer onlyInterfaces;
    onlyInterfaces.Bind<IProfile>().To<Profile>();
    // Leaves Loader itself without a binding. TryResolve answers that with null, where Resolve
    // would throw.
    onlyInterfaces.BindInterfacesTo<Loader>();
    EXPECT_NE(onlyInterfaces.TryResolve<ILoader>(), nullptr);
    EXPECT_EQ(onlyInterfaces.TryResolve<Loader>(), nullptr);
}

TEST(DiContainer, FromInstanceAnswersWithTheGivenObject) {
    DiContainer c;
    auto owned = std::make_shared<Profile>();
    Profile config;
    config.level = 9;
    c.Bind<IProfile>().FromInstance(owned);
    // Given by reference and answered with that very object, not a copy, so config must stay alive
    // as long as the container hands it out.
    c.Bind<Profile>().FromInstance(config);
    EXPECT_EQ(&c.Resolve<IProfile>(), owned.get());
    EXPECT_EQ(&c.Resolve<Profile>(), &config);
    EXPECT_EQ(c.ResolveShared<IProfile>().get(), owned.get());
}

TEST(DiContainer, ConsumerConditionsGiveEachConsumerItsOwnBinding) {
    DiContainer c;
    // The condition limits the binding to what StartCommand asks for. A direct request has no
    // consumer, so neither conditional binding answers it, and the error lists both consumers in
    // binding order.
    c.Bind<IPayload>().To<StartPayload>().AsTransient().WhenInjectedInto<StartCommand>();
    c.Bind<StartCommand>().AsSingle();
    c.Bind<IPayload>().To<FinishPayload>().AsTransient().WhenInjectedInto<FinishCommand>();
    c.Bind<FinishCommand>().AsSingle();
    EXPECT_EQ(c.Resolve<StartCommand>().payload.Name(), "start");
    EXPECT_EQ(c.Resolve<FinishCommand>().payload.Name(), "finish");
    // Nobody else gets a payload.
    try {
        c.Resolve<IPayload>();
        FAIL() << "expected a ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_STREQ(e.what(),
                     "Unable to resolve 'ContainerTestTypes::IPayload': no binding found (bindings for other "
                     "consumers only: ContainerTestTypes::StartCommand, ContainerTestTypes::FinishCommand). "
                     "Resolution chain: ContainerTestTypes::IPayload");
    }
}

TEST(DiContainer, BindingForTheConsumerWinsOverAGeneralOne) {
    DiContainer c;
    c.Bind<IPayload>().To<FinishPayload>();
    // Two bindings now fit StartCommand. Between equals that would be an ambiguity error, but the
    // one naming the consumer is preferred.
    c.Bind<IPayload>().To<StartPayload>().WhenInjectedInto<StartCommand>();
    c.Bind<StartCommand>();
    EXPECT_EQ(c.Resolve<StartCommand>().payload.Name(), "start");
    EXPECT_EQ(c.Resolve<IPayload>().Name(), "finish");
}

TEST(DiContainer, EveryImplementationIsInjectedAsAListInRegistrationRank) {
    DiContainer c;
    // Counts the bindings made, one for each registered INetwork class, so registering another
    // changes this number and the list below.
    EXPECT_EQ(c.BindAllImplementationsOf<INetwork>().AsSingle().count(), 2u);
    c.Bind<Analytics>();
    auto& analytics = c.Resolve<Analytics>();
    ASSERT_EQ(analytics.networks.size(), 2u);
    EXPECT_EQ(analytics.networks[0]->Name(), "metrics");
    EXPECT_EQ(analytics.networks[1]->Name(), "social");
    // Profile has no binding here, so the optional pointer stays null and Analytics is still
    // built.
    EXPECT_EQ(analytics.optional, nullptr);
    // Singles: the list shares its instances with later requests.
    EXPECT_EQ(c.ResolveAll<INetwork>()[0], analytics.networks[0].get());
}

TEST(DiContainer, ListsTakeParentBindingsFirstThenOwnInBindingOrder) {
    DiContainer parent;
    parent.Bind<INetwork>().To<SocialNetwork>();
    DiContainer child(&parent);
    child.Bind<INetwork>().To<MetricsNetwork>();
    child.Bind<INetwork>().To<SocialNetwork>();
    std::vector<std::string> names;
    for (INetwork* n : child.ResolveAll<INetwork>()) names.push_back(n->Name());
    // Each binding gives one entry, even when its class repeats: the parent's social first, then
    // the child's metrics and social.
    EXPECT_EQ(names, (std::vector<std::string>{"social", "metrics", "social"}));
}

TEST(DiContainer, UnansweredRequestsGoToTheParentAndItsSinglesAreBuiltThere) {
    DiContainer app;
    app.Bind<IProfile>().To<Profile>().AsSingle();
    app.Bind<ILoader>().To<Loader>().AsSingle();
    DiContainer scene(&app);
    // Answers requests made to the scene, but stays invisible to singles built in app. Otherwise
    // the loader shared by the whole application would refer to an object of a container that is
    // destroyed before it.
    scene.Bind<IProfile>().To<ExtendedProfile>().AsSingle();
    auto* loader = dynamic_cast<Loader*>(&scene.Resolve<ILoader>());
    ASSERT_NE(loader, nullptr);
    // The loader lives in the application container, so it took that container's profile.
    EXPECT_EQ(&loader->profile, &app.Resolve<IProfile>());
    EXPECT_NE(&scene.Resolve<IProfile>(), &app.Resolve<IProfile>());
}

TEST(DiContainer, ConstructIsCalledOnPlainClassesToo) {
    DiContainer c;
    c.Bind<IProfile>().To<Profile>();
    // WithConstruct itself is not bound; only the arguments of its Construct come from the
    // container.
    auto made = c.Instantiate<WithConstruct>();
    // The addresses match although the binding states no lifetime: without AsTransient an instance
    // is shared.
    EXPECT_EQ(made->profile, &c.Resolve<IProfile>());
    EXPECT_EQ(made->container, &c);
}

// One failing request: setup makes the bindings, request must throw, and message is compared in
// full. The members are plain function pointers, so their lambdas can't capture and work only on
// the container passed in. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct ErrorCase {
    const char* name;
    void (*setup)(DiContainer&);
    void (*request)(DiContainer&);
    const char* message;
};

class DiContainerErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DiContainerErrors, NameTheRequestTheConsumerAndTheChain) {
    DiContainer c;
    GetParam().setup(c);
    try {
        GetParam().request(c);
        FAIL() << "expected a ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// In the last case IAnalyticsData is requested but the message names ILoader, the first contract
// of the binding they share.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiContainerErrors,
    ::testing::Values(
        ErrorCase{"Missing",
                  [](DiContainer& c) {
                      // ILoader is left unbound two levels down. The error names the direct
                      // consumer, NeedsLoader, and the chain still starts at Top.
                      c.Bind<Top>();
                      c.Bind<NeedsLoader>();
                  },
                  [](DiContainer& c) { c.Resolve<Top>(); },
                  "Unable to resolve 'ContainerTestTypes::ILoader' while building "
                  "'ContainerTestTypes::NeedsLoader': "
                  "no binding found. Resolution chain: ContainerTestTypes::Top -> "
                  "ContainerTestTypes::NeedsLoader -> "
                  "ContainerTestTypes::ILoader"},
        ErrorCase{
            "Ambiguous",
            [](DiContainer& c) {
                c.Bind<NeedsLoader>();
                c.Bind<IProfile>().To<Profile>();
                c.Bind<ILoader>().To<Loader>();
                // Binds ILoader a second time through the registered interfaces. Both bindings
                // lead to Loader, so the message shows that name twice; sharing a class doesn't
                // make them one.
                c.BindInterfacesTo<Loader>();
            },
            [](DiContainer& c) { c.Resolve<NeedsLoader>(); },
            "Unable to resolve 'ContainerTestTypes::ILoader' while building "
            "'ContainerTestTypes::NeedsLoader': "
            "2 bindings match (ContainerTestTypes::Loader, ContainerTestTypes::Loader). Resolution chain: "
            "ContainerTestTypes::NeedsLoader -> ContainerTestTypes::ILoader"},
        ErrorCase{
            "Cycle",
            [](DiContainer& c) {
                // Binding both classes succeeds, as the cycle appears only on resolving: CycleA
                // needs CycleB, which asks for CycleA while that is still being built. The chain
                // therefore ends with the name it began with.
                c.Bind<CycleA>();
                c.Bind<CycleB>();
            },
            [](DiContainer& c) { c.Resolve<CycleA>(); },
            "Unable to resolve 'ContainerTestTypes::CycleA' while building 'ContainerTestTypes::CycleB': "
            "dependency cycle. Resolution chain: ContainerTestTypes::CycleA -> ContainerTestTypes::CycleB -> "
            "ContainerTestTypes::CycleA"},
        ErrorCase{
            "NoConcreteClass", [](DiContainer& c) { c.Bind<ILoader, IAnalyticsData>(); },
            [](DiContainer& c) { c.Resolve<IAnalyticsData>(); },
            "Unable to resolve 'ContainerTestTypes::ILoader': its binding names no class implementing every "
            "contract (use To<...>()). Resolution chain: ContainerTestTypes::ILoader"}),
    [](const ::testing::TestParamInfo<ErrorCase>& test) { return std::string(test.param.name); });

TEST(DiContainer, NoBindingsAfterTheContextIsBuilt) {
    DiContainer c;
    // Closes the container to new bindings even when there is nothing to create, so installers
    // have to run before it. A late Bind throws at once instead of waiting for a request.
    c.CreateEagerInstances();
    EXPECT_THROW(c.Bind<Counter>(), DiError);
}
