// The small animated widgets, each on the smallest UI that shows it, driven by frames and
// pointer taps.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/UI/Components/BounceButton.h"
#include "game/UI/Components/ClickAnimationComponent.h"
#include "game/UI/Components/CurrencyWidget.h"
#include "game/UI/Components/NoThanksButton.h"
#include "game/UI/Components/ProgressBar.h"
#include "game/UI/Components/RadialProgress.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "tests/engine/ui/UiTestWorld.h"

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using namespace UI::Components;

namespace {

class Widgets : public engine::ui::testing::UiTest {
protected:
    GameObject& canvas = MakeCanvas().gameObject();

    // An element whose components get their fields before they wake.
    GameObject& Inactive(const std::string& name, engine::Vector2 size = {300, 120}) {
        GameObject& go = MakeElement(canvas, name, size).gameObject();
        // Set inactive before components are added; each test fills the fields and then activates
        // the object, which wakes them.
        go.SetActive(false);
        return go;
    }
    float Scale(const RectTransform& rt) { return rt.transform().localScale().x; }
    engine::Vector2 Centre(GameObject& go) { return engine::ui::RectTransformOf(go).screenRect().center(); }
};

}  // namespace

TEST_F(Widgets, BounceButtonTakesAThirdOfItsTimePerStepAndLoopsUntilDestroyed) {
    GameObject& target = MakeElement(canvas, "Target", {200, 200}).gameObject();
    GameObject& owner = Inactive("Bouncer");
    auto& bounce = owner.AddComponent<BounceButton>();
    bounce.rect = &engine::ui::RectTransformOf(target);
    bounce.time = 0.6f;
    owner.SetActive(true);

    RectTransform& rt = engine::ui::RectTransformOf(target);
    world.Step(0.05);  // the first update plays time 0
    // Each step ends at a third of 0.6 s; the round starts again from its beginning.
    const float expected[] = {0.9f, 1.1f, 1.0f, 0.9f, 1.1f, 1.0f};
    for (float end : expected) {
        // Four frames of 0.05 s make 0.2 s, a third of 0.6.
        world.StepFrames(4, 0.05);
        EXPECT_NEAR(Scale(rt), end, 1e-4);
    }
    // 30 s are 50 whole rounds of 0.6 s, so the scale is back at a round's end; the further 0.1 s
    // is half of the first step, on the way down to 0.9.
    world.StepSeconds(30, 0.05);
    world.Step(0.1);
    EXPECT_LT(Scale(rt), 0.97f) << "still bouncing after 30 s";

    engine::Destroy(owner);
    world.Step(0.05);
    // Taken after the destroy has been carried out; any later change would come from a tween that
    // outlived its owner.
    const float stopped = Scale(rt);
    world.StepSeconds(0.5, 0.05);
    EXPECT_EQ(Scale(rt), stopped);
}

// The checks fit three legs of 0.1 s each: to 0.9, to 1.1 and back to 1. The first click is caught
// half-way through the second leg, so a restart from a fixed scale would show as a jump.
TEST_F(Widgets, ClickAnimationRestartsFromTheCurrentScaleOnASecondClick) {
    GameObject& go = Inactive("Button", {300, 300});
    go.AddComponent<Image>();
    auto& click = go.AddComponent<ClickAnimationComponent>();
    click.rect = &engine::ui::RectTransformOf(go);
    go.SetActive(true);
    RectTransform& rt = engine::ui::RectTransformOf(go);

    Down(Centre(go));
    Pointer(engine::input::InputEventType::PointerUp, Centre(go));  // the click; its first update plays 0
    world.StepFrames(3, 0.05);                                      // 0.15 s: on the way from 0.9 to 1.1
    const float between = Scale(rt);
    EXPECT_GT(between, 0.9f);
    EXPECT_LT(between, 1.1f);

    Down(Centre(go));  // stepped with the usual frame; the scale goes on meanwhile
    const float atSecond = Scale(rt);
    Pointer(engine::input::InputEventType::PointerUp, Centre(go));
    // The pointer event steps a frame itself, so the scale may move a little; the tolerance allows
    // that movement.
    EXPECT_NEAR(Scale(rt), atSecond, 0.03f) << "the second click does not jump";
    world.Step(0.05);
    EXPECT_LT(Scale(rt), atSecond) << "it heads for 0.9 again, from where it was";
    EXPECT_GT(Scale(rt), 0.9f);
    world.Step(0.05);
    EXPECT_NEAR(Scale(rt), 0.9f, 1e-4);
    world.StepFrames(4, 0.05);
    // Four more frames cover the remaining two legs, up to 1.1 and back to rest.
    EXPECT_NEAR(Scale(rt), 1.0f, 1e-4);
}

TEST_F(Widgets, ClickAnimationWithoutARectWarnsWithTheObjectsName) {
    GameObject& go = MakeImage(canvas, "Lonely", {300, 300}).gameObject();
    go.AddComponent<ClickAnimationComponent>();
    world.Step();  // laid out
    // The rect field is left unset; after the tap the log must hold a warning that names the
    // object.
    Tap(Centre(go));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "Not found RectTransform on : Lonely"));
}

TEST_F(Widgets, NoThanksHiddenDuringItsDelayNeverBecomesClickable) {
    GameObject& go = Inactive("NoThanks");
    auto& text = go.AddComponent<engine::ui::Text>();
    text.text = "No, thanks";
    auto& button = go.AddComponent<NoThanksButton>();
    button.label = &text;
    go.SetActive(true);
    int clicks = 0;
    engine::Lifetime listening;
    button.OnClick.Subscribe(listening.Token(), [&] { ++clicks; });

    button.Hide();
    button.Show(3);
    world.StepSeconds(1);
    // Hides while the 3 s delay is still running; the 5 s that follow run past the moment it would
    // have ended, so a delay left pending would show the button.
    button.Hide();
    world.StepSeconds(5);
    EXPECT_FALSE(button.IsShowed());
    EXPECT_EQ(text.color.a, 0);
    Tap(Centre(go));
    EXPECT_EQ(clicks, 0);

    // Shown again it counts its delay afresh, and then takes the click.
    button.Show(3);
    world.StepSeconds(3.4);
    ASSERT_TRUE(button.IsShowed());
    Tap(Centre(go));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, CurrencyWidgetFollowsOneProfileOnceAndLetsGoWhenDisabled) {
    com::velmoor::savesystem::Runtime::Base::DataContainer container;
    com::velmoor::userprofile::UserProfile profile{container};
    GameObject& go = Inactive("Coins");
    auto& text = go.AddComponent<engine::ui::Text>();
    auto& widget = go.AddComponent<CurrencyWidget>();
    widget.label = &text;
    go.SetActive(true);

    // Counted relative to what is already subscribed, so handlers the profile may have of its own
    // do not matter.
    const size_t before = profile.OnWalletUpdate.Count();
    widget.SetUserProfile(profile);
    // The repeated call must not add a second handler, or each wallet change would redraw the
    // label twice.
    widget.SetUserProfile(profile);
    EXPECT_EQ(profile.OnWalletUpdate.Count(), before + 1) << "one redraw per wallet change";
    EXPECT_EQ(text.text, "0");
    profile.TryUpdateWallet("Coins", 120);
    EXPECT_EQ(text.text, "120");

    // Disabling drops the widget's handler, so the wallet change that follows leaves the label at
    // 120.
    go.SetActive(false);
    EXPECT_EQ(profile.OnWalletUpdate.Count(), before);
    profile.TryUpdateWallet("Coins", 5);
    EXPECT_EQ(text.text, "120");
}

TEST_F(Widgets, RadialProgressClampsAtOnceAndResetStopsARunningFill) {
    GameObject& go = Inactive("Ring", {200, 200});
    Image& main = MakeImage(go, "Main", {200, 200});
    Image& fill = MakeImage(go, "Fill", {200, 200});
    auto& ring = go.AddComponent<RadialProgress>();
    ring.mainPart = &main;
    ring.fill = &fill;
    go.SetActive(true);
    EXPECT_EQ(fill.type, engine::ui::ImageType::Filled);
    EXPECT_EQ(fill.fillMethod, engine::ui::FillMethod::Radial360);

    // Without a duration the value is applied at once, held between 0 and 1: 1.5 shows as 1 and
    // -0.5 as 0.
    const struct { float progress, shown; } cases[] = {{1.5f, 1}, {-0.5f, 0}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        ring.SetProgress(c.progress);
        EXPECT_EQ(fill.fillAmount, c.shown) << c.progress;
    }

    ring.SetProgress(0);
    engine::Tween running = ring.SetProgress(1, 1);
    world.StepSeconds(0.5);
    // Makes sure the fill is really under way, so that Reset has a running tween to stop.
    ASSERT_GT(fill.fillAmount, 0.1f);
    ring.Reset();
    EXPECT_FALSE(running.IsActive());
    // A tween still alive would write to the fill amount during this second.
    world.StepSeconds(1);
    EXPECT_EQ(fill.fillAmount, 0);

    ring.Enable(false);
    EXPECT_FALSE(main.enabled());
    EXPECT_FALSE(fill.enabled());
}

TEST_F(Widgets, ProgressBarStartsEmptyFollowsItsSourceUnclampedUntilDisposed) {
    // A minimal source that lets the test raise the progress event by hand.
    struct Source : ILevelProgressMediator {
        void Report(float progress) { Raise(OnUpdateProgress, progress); }
    } source;
    GameObject& go = Inactive("Bar");
    Image& fill = MakeImage(go, "Fill", {300, 40});
    auto& bar = go.AddComponent<ProgressBar>();
    bar.fill = &fill;
    go.SetActive(true);

    bar.Initialize(source);
    EXPECT_EQ(fill.fillAmount, 0);
    // Unlike RadialProgress, the bar passes the value on as it is, above 1 included.
    source.Report(1.25f);
    EXPECT_EQ(fill.fillAmount, 1.25f);
    bar.Dispose();
    source.Report(0.5f);
    EXPECT_EQ(fill.fillAmount, 1.25f);

    // Subscribed again after Dispose, so that the destroy has a handler to remove.
    bar.Initialize(source);
    engine::Destroy(go);
    world.Step();
    EXPECT_TRUE(source.OnUpdateProgress.Empty()) << "a destroyed bar leaves no handler behind";
}
