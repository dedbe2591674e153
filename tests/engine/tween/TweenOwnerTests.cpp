#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/engine/tween/TweenTestSupport.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using engine::testing::HeadlessWorld;
using engine::testing::kQuarter;

namespace {

// Rung from outside any object's code (here, the test body), so a tween started by a
// subscriber is owned only through the subscription.
struct Bell {
    Event<OwnedBy<Bell>> rung;
    void Ring() { rung.Invoke(); }
};

// A component that starts one tween of its own value from somewhere in its code. The
// callbacks write into the component, so one that ran after it was gone would show in
// the sanitizer builds; the counters outlive it.
struct Fader : Component {
    enum class From { Start, Update, EventHandler, Task, Routine, TweenCallback };
    static inline int updates = 0, endings = 0;

    From from = From::Start;
    Bell* bell = nullptr;
    float alpha = 0;
    int seen = 0;
    Tween fade;

    Tween Fade() {
        fade = Tweens::To([this] { return alpha; }, [this](float a) { alpha = a; }, 1.0f, 1.0f)
                   .SetEase(Ease::Linear)
                   .OnUpdate([this] { seen = ++updates; })
                   .OnComplete([this] { seen = ++endings; })
                   .OnKill([this] { seen = ++endings; });
        return fade;
    }
    Task<> FadeNextFrame() {
        co_await NextFrame();
        Fade();
    }
    Routine FadeAfterAWait() {
        co_await WaitForSeconds(0.1f);
        Fade();
    }

    void Start() override {
        switch (from) {
            case From::Start:
                Fade();
                break;
            case From::EventHandler:
                bell->rung.Subscribe(this, &Fader::Fade);
                break;
            case From::Task:
                FadeNextFrame().Forget();
                break;
            case From::Routine:
                StartCoroutine(FadeAfterAWait());
                break;
            case From::TweenCallback:
                Tweens::Sequence().AppendInterval(0.1f).AppendCallback([this] { Fade(); });
                break;
            case From::Update:
                break;
        }
    }
    void Update() override {
        if (from == From::Update && !fade.IsActive() && seen == 0) Fade();
    }
};

}  // namespace

class TweenOwners : public ::testing::Test {
protected:
    void SetUp() override { Fader::updates = Fader::endings = 0; }
    HeadlessWorld world;
};

// Wherever in its code a component starts a tween, the tween is its own: destroying the
// object (or only the component) mid-tween ends it with no update and no callback after.
TEST_F(TweenOwners, ATweenAComponentStartsEndsWithItMidTween) {
    struct Case {
        const char* name;
        Fader::From from;
        bool destroyOnlyTheComponent;
    };
    const Case cases[] = {
        {"Start", Fader::From::Start, false},
        {"Update", Fader::From::Update, false},
        {"an event it subscribed to", Fader::From::EventHandler, false},
        {"its task, resumed a frame later", Fader::From::Task, false},
        {"its routine, after a wait", Fader::From::Routine, false},
        {"the callback of a tween it started", Fader::From::TweenCallback, false},
        {"Start, the component alone destroyed", Fader::From::Start, true},
        {"its routine, the component alone destroyed", Fader::From::Routine, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fader::updates = Fader::endings = 0;
        auto& o = GameObject::Create("fader");
        auto& fader = o.AddComponent<Fader>();
        Bell bell;
        fader.from = c.from;
        fader.bell = &bell;
        world.Step(kQuarter);
        bell.Ring();
        world.StepSeconds(0.5, kQuarter);
        Tween fade = fader.fade;
        ASSERT_TRUE(fade.IsActive());
        ASSERT_GT(Fader::updates, 0);
        if (c.destroyOnlyTheComponent) {
            Destroy(fader);
        } else {
            Destroy(o);
        }
        world.Step(kQuarter);  // destroyed in this frame's destroy phase, after its tween phase
        const int updatesAtDestroy = Fader::updates;
        world.StepSeconds(2, kQuarter);
        EXPECT_FALSE(fade.IsActive());
        EXPECT_EQ(Fader::updates, updatesAtDestroy);
        EXPECT_EQ(Fader::endings, 0);
        if (c.destroyOnlyTheComponent) Destroy(o);
        world.Step(kQuarter);
    }
}

// A sequence a component builds is its own too, with the tweens and callbacks in it.
TEST_F(TweenOwners, ASequenceAComponentStartsEndsWithItsObject) {
    struct Pulser : Component {
        std::vector<std::string>* log = nullptr;
        Transform* target = nullptr;
        void Start() override {
            Tweens::Sequence()
                .AppendCallback([this] { log->push_back("grow"); })
                .Append(DOScale(*target, 2.0f, 0.5f))
                .AppendCallback([this] { log->push_back("shrink"); })
                .Append(DOScale(*target, 1.0f, 0.5f))
                .AppendCallback([this] { log->push_back("done"); })
                .OnKill([this] { log->push_back("killed"); });
        }
    };
    std::vector<std::string> log;
    auto& holder = GameObject::Create("holder");  // the scaled transform outlives the pulser
    auto& o = GameObject::Create("pulser");
    auto& pulser = o.AddComponent<Pulser>();
    pulser.log = &log;
    pulser.target = &holder.transform();
    world.StepSeconds(0.75, kQuarter);
    EXPECT_EQ(log, (std::vector<std::string>{"grow", "shrink"}));
    Destroy(o);
    world.StepSeconds(2, kQuarter);
    EXPECT_EQ(log, (std::vector<std::string>{"grow", "shrink"}));
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

namespace {

// A long-lived service that does not belong to the scene's objects: it lights a lamp
// when asked. Linked says how it names the owner of the tween it starts.
struct Spotlight {
    Transform* lamp = nullptr;
    bool linkToTheLamp = true;
    bool lit = false;
    Tween glow;
    void LightUp() {
        glow = DOScale(*lamp, 2.0f, 1.0f).OnComplete([this] { lit = true; });
        // Whoever asked, the glow is the lamp's: it ends with the lamp and nothing else.
        if (linkToTheLamp) glow.SetLink(lamp->gameObject());
    }
};

// The button's own script: it asks the service, as a hero switch button does.
struct LightButton : Component {
    Spotlight* service = nullptr;
    void Awake() override {
        gameObject().GetComponent<ui::Button>()->onClick.Subscribe(this, &LightButton::OnClick);
    }
    void OnClick() { service->LightUp(); }
};

class ServiceFromAButton : public ui::testing::UiTest {
protected:
    Spotlight service;
    GameObject* lamp = nullptr;
    ui::Button* button = nullptr;

    void SetUp() override {
        lamp = &GameObject::Create("lamp");
        service.lamp = &lamp->transform();
        auto& canvas = MakeCanvas();
        button =
            &MakeImage(canvas.gameObject(), "button", {200, 200}).gameObject().AddComponent<ui::Button>();
        world.Step();
    }
    // Clicks the button, then destroys it mid-glow and plays the glow out.
    void ClickThenDestroyTheButton() {
        Tap({540, 960});
        ASSERT_TRUE(service.glow.IsActive());
        world.StepSeconds(0.25, kQuarter);
        Destroy(button->gameObject());
        world.StepSeconds(1.5, kQuarter);
    }
};

}  // namespace

TEST_F(ServiceFromAButton, AServiceSubscribedToTheButtonOutlivesIt) {
    service.linkToTheLamp = false;  // a subscriber that is no object gets the scene, not the button
    button->onClick.Subscribe([this] { service.LightUp(); });
    ClickThenDestroyTheButton();
    EXPECT_TRUE(service.lit);
    EXPECT_EQ(lamp->transform().localScale(), Vector3(2.0f));
}

TEST_F(ServiceFromAButton, AServiceTheButtonsScriptCallsNamesTheOwnerOfWhatItStarts) {
    button->gameObject().AddComponent<LightButton>().service = &service;
    ClickThenDestroyTheButton();
    EXPECT_TRUE(service.lit);
    EXPECT_EQ(lamp->transform().localScale(), Vector3(2.0f));
}

TEST_F(ServiceFromAButton, UnnamedTheGlowWouldBeTheButtonScriptsAndEndWithIt) {
    service.linkToTheLamp = false;
    button->gameObject().AddComponent<LightButton>().service = &service;
    ClickThenDestroyTheButton();
    EXPECT_FALSE(service.lit);
    EXPECT_FALSE(service.glow.IsActive());
    EXPECT_LT(lamp->transform().localScale().x, 2.0f);
}
