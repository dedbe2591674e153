// Every label of every screen fits its box, in every language and on the phones' shapes:
// the loading screen, the level's HUD with its onboarding, and every window under
// assets/resources/windows/ (so a window added there is checked without a word here), at
// 9:16, 9:20 and 3:4, in English, Spanish, German and the pseudo-locale, whose texts are
// 40 % longer than English. Laid out by the engine's own Text, as drawing does.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/SourceTree.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Infrastructure/Localization/ILocalizationService.h"
#include "game/UI/Windows/SettingsWindow.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/game/UI/LabelFit.h"

namespace {

struct ScreenSize {
    const char* shape;
    int width, height;
};
constexpr ScreenSize kSizes[] = {{"9:16", 1080, 1920}, {"9:20", 1080, 2400}, {"3:4", 1440, 1920}};
constexpr const char* kLanguages[] = {"en", "es", "de", "pseudo"};

std::vector<std::string> WindowPrefabs() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(engine::SourceAssetsDir()) / "resources/windows"))
        if (entry.path().extension() == ".json") names.push_back("windows/" + entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The real game in one language on one screen, from its loading screen on.
struct LocalizedGame {
    flowtest::FlowWorld flow;
    LocalizedGame(const char* language, const ScreenSize& size) : flow({}, language) {
        engine::Screen::SetSize(size.width, size.height);
    }
};

class LabelFit : public ::testing::TestWithParam<const char*> {};

TEST_P(LabelFit, EveryLabelOfEveryScreenFitsItsBoxOnEveryShape) {
    const char* language = GetParam();
    std::vector<std::string> problems;
    for (const ScreenSize& size : kSizes) {
        LocalizedGame game(language, size);
        const labelfit::Where where{language, size.shape, size.width, size.height};
        game.flow.world.scenes().LoadScene("Loading");
        for (int i = 0; i < 10 && game.flow.world.activeScene().name() != "Loading"; ++i)
            game.flow.world.Step();
        game.flow.world.Step();
        labelfit::CheckScene(game.flow.world.activeScene(), "loading screen", where, problems);

        game.flow.StepUntilGameScene(nullptr);
        game.flow.world.Step();
        labelfit::CheckScene(game.flow.scene(), "in level (HUD, onboarding, game window)", where, problems);

        for (const std::string& path : WindowPrefabs()) {
            engine::GameObject* prefab = engine::Resources::Load(path);
            ASSERT_NE(prefab, nullptr) << path;
            engine::GameObject& window = game.flow.game().InstantiatePrefab(*prefab);
            for (auto* canvas : window.GetComponentsInChildren<engine::ui::Canvas>(true))
                canvas->SetEnabled(true);
            game.flow.world.StepFrames(2);
            labelfit::CheckTree(window, path, where, problems);
            engine::Destroy(&window);
            game.flow.world.Step();
        }
    }
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " label(s) do not fit:" << all;
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFit, ::testing::ValuesIn(kLanguages),
                         [](const auto& param) { return std::string(param.param); });

// The check itself: a label made too small for its text is named with its screen and sizes.
TEST(LabelFitCheck, NamesALabelTooSmallForItsText) {
    LocalizedGame game("de", kSizes[0]);
    game.flow.Boot();
    engine::GameObject* prefab = engine::Resources::Load("windows/pause_window");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& window = game.flow.game().InstantiatePrefab(*prefab);
    for (auto* canvas : window.GetComponentsInChildren<engine::ui::Canvas>(true)) canvas->SetEnabled(true);
    engine::ui::Text* resume = nullptr;
    for (auto* text : window.GetComponentsInChildren<engine::ui::Text>())
        if (text->text == "Resume") resume = text;
    ASSERT_NE(resume, nullptr);
    auto& box = engine::ui::RectTransformOf(resume->gameObject());
    box.anchorMin = box.anchorMax = {0.5f, 0.5f};
    box.sizeDelta = {120, 60};
    game.flow.world.StepFrames(2);

    std::vector<std::string> problems;
    labelfit::CheckTree(window, "windows/pause_window", {"de", "9:16", 1080, 1920}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("windows/pause_window"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("\"Weiter\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("1080x1920"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("box 120x60"), std::string::npos) << problems[0];
}

// The language button's name comes from the code when the window shows, so the prefab
// cannot tell its width: the shown window is checked with each language's name on it.
TEST(LabelFitCheck, TheSettingsWindowFitsWithEveryLanguagesNameOnItsButton) {
    std::vector<std::string> problems;
    for (const ScreenSize& size : kSizes) {
        LocalizedGame game("en", size);
        game.flow.Boot();
        auto& windows = game.flow.game().Resolve<com::velmoor::windows::Runtime::Windows::WindowService>();
        windows.Show<UI::Windows::SettingsWindow>().Forget();
        game.flow.world.Step();
        auto* window = dynamic_cast<UI::Windows::SettingsWindow*>(windows.Top());
        ASSERT_NE(window, nullptr);
        auto& languages = game.flow.app().Resolve<Infrastructure::Localization::ILocalizationService>();
        for (const auto& language : languages.AvailableLanguages()) {
            languages.SetLanguage(language.code);
            game.flow.world.StepFrames(2);
            ASSERT_EQ(window->languageLabel->ShownText(), language.ownName);
            const std::string code(language.code);
            labelfit::CheckTree(window->gameObject(), "shown settings window",
                                {code.c_str(), size.shape, size.width, size.height}, problems);
        }
    }
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " label(s) do not fit:" << all;
}

}  // namespace
