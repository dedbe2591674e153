// The game's languages: the string tables as outside input, the language a start picks
// (locale, saved choice, forced), the real screens shown in Spanish and German, switching
// while a window is open, and the check that no shown text lacks a translation.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "devtools/Language/ShownTexts.h"
#include "devtools/Language/StringTablesCheck.h"
#include "engine/assets/AssetError.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/SourceTree.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/TextCatalog.h"
#include "game/Infrastructure/Localization/ILocalizationService.h"
#include "game/Infrastructure/Localization/LocalizationService.h"
#include "game/Infrastructure/Localization/PseudoLocale.h"
#include "game/Infrastructure/Localization/StringTable.h"
#include "game/UI/Windows/GameWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

namespace fs = std::filesystem;
using Infrastructure::Localization::ILocalizationService;
using Infrastructure::Localization::Languages;
using Infrastructure::Localization::LocalizationService;
using Infrastructure::Localization::PseudoLocale;
using Infrastructure::Localization::StringTable;
using Tools::Language::ShownTexts;
using Tools::Language::StringTablesCheck;

namespace {

// Sets the locale variables for one test and puts back what was there.
class LocaleGuard {
public:
    // A null argument removes the variable, while an empty string sets it to empty; the lookup
    // tests need both. The old value is copied into a string at once, because the pointer from
    // getenv may stop being valid when the environment changes.
    LocaleGuard(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i) {
            const char* old = std::getenv(kNames[i]);
            _saved[i] = old ? std::optional<std::string>(old) : std::nullopt;
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }
    // A variable that did not exist before is removed again and not left empty, so later tests
    // find the environment as it was.
    ~LocaleGuard() {
        for (int i = 0; i < 3; ++i)
            if (_saved[i])
                setenv(kNames[i], _saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
    }

private:
    // The order matches the constructor's arguments: one index ties together the name, the new
    // value and the saved one.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> _saved[3];
};

fs::path TempDir(const std::string& name) {
    // The process id keeps test processes that run side by side out of each other's folders.
    // Leftovers under the same name are cleared first, and the caller removes the folder when
    // done.
    fs::path dir = fs::temp_directory_path() / ("lanternfall-l10n-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read as soon as the function returns. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
}

// A whole game booted in a given language. An empty language forces none, so the saved choice or
// the locale decides; an explicit folder lets several games in a row share their saves.
struct LocalizedGame {
    flowtest::FlowWorld flow;
    explicit LocalizedGame(const std::string& language, const fs::path& dataDir = {})
        : flow(dataDir, language) {
        flow.Boot();
    }
    ILocalizationService& languages() { return flow.app().Resolve<ILocalizationService>(); }
    com::velmoor::windows::Runtime::Windows::WindowService& windows() {
        return flow.game().Resolve<com::velmoor::windows::Runtime::Windows::WindowService>();
    }
    // Valid only while the game window is on top, since a failed cast would be dereferenced. A
    // test that needs the window after OpenPause must take its reference before.
    UI::Windows::GameWindow& gameWindow() { return *dynamic_cast<UI::Windows::GameWindow*>(windows().Top()); }
    UI::Windows::PauseWindow& OpenPause() {
        // The opening is not awaited; the step after it lets the window come up, so that Top
        // returns it.
        windows().Show<UI::Windows::PauseWindow>().Forget();
        flow.world.Step();
        return *dynamic_cast<UI::Windows::PauseWindow*>(windows().Top());
    }
};

// The text a window's label shows, found by its English text.
std::string Shown(const engine::GameObject& root, const std::string& english) {
    // Compares the stored English text and not the shown one, so the same lookup works in whatever
    // language is active. The first match wins.
    for (auto* text : root.GetComponentsInChildren<engine::ui::Text>())
        if (text->text == english) return text->ShownText();
    // A missing label yields a readable text that makes the caller's comparison fail and names
    // what was looked for.
    return "(no label \"" + english + "\")";
}

}  // namespace

TEST(StringTable, ReadsTranslationsAndFillsFormats) {
    // The last two arguments are the file name used in errors and the language the table must
    // declare. The leading comment line shows that comments are accepted in a table.
    const StringTable table = StringTable::Parse(R"(// a comment
        { "language": "es", "texts": { "Paused": "Pausa", "Level {0}": "Nivel {0}", "{1} of {0}": "{0}: {1}" } })",
                                                 "strings/es.json", "es");
    ASSERT_NE(table.Find("Paused"), nullptr);
    EXPECT_EQ(*table.Find("Paused"), "Pausa");
    EXPECT_EQ(table.Find("Resume"), nullptr);
    EXPECT_EQ(engine::ui::FormatText(*table.Find("Level {0}"), {"7"}), "Nivel 7");
    // Placeholders are filled by number, not by position: {0} is "3" and {1} is "5", so the
    // translation is free to swap their order and gives "3: 5".
    EXPECT_EQ(engine::ui::FormatText(*table.Find("{1} of {0}"), {"3", "5"}), "3: 5");
    EXPECT_TRUE(table.Covers("Level 12")) << "the code fills the format";
    // "Level {0}" covers "Level 12" but not "Level up", so a placeholder matches a number and not
    // just any word.
    EXPECT_FALSE(table.Covers("Level up"));
    // A format never fails: a number with no argument, or a stray brace, stays as written.
    EXPECT_EQ(engine::ui::FormatText("{0} {2} {x} {", {"a"}), "a {2} {x} {");
}

TEST(StringTable, RefusesAHostileFileWholeAndNamesWhatIsWrong) {
    struct Case {
        std::string text, pointer, message;
    };
    // Ten nested arrays are valid JSON, so this text can be refused only for its depth.
    const std::string deep = std::string(10, '[') + std::string(10, ']');
    // An empty pointer means the fault concerns the document as a whole; otherwise it leads to the
    // entry. In such a pointer a slash inside a key is written ~1, so the key a/b appears as a~1b.
    // Placeholders must agree both ways: one missing from the translation is refused, and so is
    // one added to it. The bytes ff fe are not valid UTF-8, so that text already fails as JSON.
    const std::vector<Case> cases = {
        {"{ not json", "", "not valid JSON"},
        {deep, "", "nested deeper"},
        {R"([1, 2])", "", "is an object"},
        {R"({ "texts": {} })", "/language", "language's code"},
        {R"({ "language": "de", "texts": {} })", "/language", "says 'de'"},
        {R"({ "language": "es", "texts": [] })", "/texts", "needs an object"},
        {R"({ "language": "es", "texts": { "Paused": 3 } })", "/texts/Paused", "is a string"},
        {R"({ "language": "es", "texts": { "Paused": "" } })", "/texts/Paused", "never empty"},
        {R"({ "language": "es", "texts": { "a/b": "" } })", "/texts/a~1b", "never empty"},
        {R"({ "language": "es", "texts": { "Level {0}": "Nivel" } })", "/texts/Level {0}",
         "same placeholders"},
        {R"({ "language": "es", "texts": { "Level": "Nivel {0}" } })", "/texts/Level", "same placeholders"},
        {R"({ "language": "es", "texts": { "Paused": ")" + std::string(2000, 'x') + R"(" } })",
         "/texts/Paused", "at most 1024 bytes"},
        {"{ \"language\": \"es\", \"texts\": { \"Paused\": \"\xff\xfe\" } }", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            StringTable::Parse(c.text, "strings/es.json", "es");
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const engine::AssetError& e) {
            // One refused table gives exactly one problem. Its pointer is compared in full, its
            // message only by the telling part, so the wording around it may change.
            ASSERT_EQ(e.problems().size(), 1u);
            EXPECT_EQ(e.problems()[0].file, "strings/es.json");
            EXPECT_EQ(e.problems()[0].pointer, c.pointer) << c.text.substr(0, 80);
            EXPECT_NE(e.problems()[0].message.find(c.message), std::string::npos) << e.what();
        }
    }
    // On disk: too large, a folder in its place, a FIFO in its place (refused without blocking).
    const fs::path assets = TempDir("hostile");
    // One byte more than the loader accepts.
    Write(assets / "strings/es.json", std::string(StringTable::kMaxFileBytes + 1, ' '));
    EXPECT_THROW(StringTable::Load(assets, "es"), engine::AssetError);
    fs::remove(assets / "strings/es.json");
    fs::create_directories(assets / "strings/es.json");
    EXPECT_THROW(StringTable::Load(assets, "es"), engine::AssetError);
    fs::remove_all(assets / "strings/es.json");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A loader
    // that opened it like a plain file would hang this test instead of failing it.
    ASSERT_EQ(mkfifo((assets / "strings/es.json").c_str(), 0600), 0);
    EXPECT_THROW(StringTable::Load(assets, "es"), engine::AssetError);
    fs::remove_all(assets);
}

TEST(Languages, TheLocaleNamesTheLanguage) {
    // The language is the part before the first "_", "-", "." or "@", in upper or lower case, and
    // it must match a code as a whole. So "deutsch" and "esperanto" do not count as de and es, and
    // a language the game lacks ends in English.
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "es"},
        {"es", "es"},
        {"es-419", "es"},
        {"ES_mx", "es"},
        {"de_DE@euro", "de"},
        {"de-AT", "de"},
        {"de_CH.utf8", "de"},
        {"en_GB.UTF-8", "en"},
        {"fr_FR.UTF-8", "en"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"deutsch", "en"},
        {"esperanto", "en"},
    };
    for (auto [locale, language] : cases) EXPECT_EQ(Languages::ForLocale(locale), language) << locale;

    // POSIX's order: LC_ALL, then LC_MESSAGES, then LANG; an empty one does not count.
    {
        // Each guard lives in its own block, so the variables are put back before the next
        // combination is set.
        LocaleGuard guard("de_DE.UTF-8", "es_ES.UTF-8", "en_US.UTF-8");
        EXPECT_EQ(Languages::SystemLocale(), "de_DE.UTF-8");
    }
    {
        // LC_ALL is set but empty here, so the search has to go on to LC_MESSAGES and still stop
        // before LANG.
        LocaleGuard guard("", "es_ES.UTF-8", "de_DE.UTF-8");
        EXPECT_EQ(Languages::SystemLocale(), "es_ES.UTF-8");
    }
    {
        LocaleGuard guard(nullptr, nullptr, "de_AT.UTF-8");
        EXPECT_EQ(Languages::SystemLocale(), "de_AT.UTF-8");
    }
    EXPECT_EQ(Languages::OwnName("es"), "Espa\u00f1ol");
    EXPECT_EQ(Languages::OwnName("de"), "Deutsch");
    EXPECT_EQ(Languages::OwnName("en"), "English");
}

TEST(Languages, AStartTakesTheForcedThenTheSavedThenTheLocalesLanguage) {
    // The arguments are the forced language, the saved one and the locale, in falling priority.
    // Each line below takes away or spoils the one that won before, so the next has to step in.
    EXPECT_EQ(LocalizationService::StartLanguage("pseudo", "de", "es_ES"), "pseudo");
    EXPECT_EQ(LocalizationService::StartLanguage("", "de", "es_ES"), "de");
    EXPECT_EQ(LocalizationService::StartLanguage("", std::nullopt, "es_ES"), "es");
    // An unknown saved code falls through to the locale, not straight to English.
    EXPECT_EQ(LocalizationService::StartLanguage("", "xx", "de_DE"), "de") << "a saved code the game lacks";
    EXPECT_EQ(LocalizationService::StartLanguage("", std::nullopt, ""), "en");
}

TEST(PseudoLocale, AccentsLengthensAndBracketsButKeepsPlaceholdersAndNumbers) {
    // Vowels get accents and extra letters follow each run of text: two for the five letters of
    // "Level", placed before {0} so that the placeholder itself stays whole.
    EXPECT_EQ(PseudoLocale::Of("Level {0}"), "[L\u00e9v\u00e9l\u00e9\u00eb {0}]");
    // Without a letter there is nothing to translate, so not even the brackets are added.
    EXPECT_EQ(PseudoLocale::Of("+20"), "+20");
    // Each line is lengthened by itself, so the break stays where it was, while one pair of
    // brackets encloses the whole text.
    EXPECT_EQ(PseudoLocale::Of("A\nB"), "[\u00c5\u00e9\nB\u00eb]");
    const std::string english = "Deliver the marked objects to the yellow area";
    const std::string pseudo = PseudoLocale::Of(english);
    size_t characters = 0;
    // Counts characters and not bytes: in UTF-8 the bytes of the form 10xxxxxx only continue a
    // character, so an accented letter of two bytes counts once.
    for (char c : pseudo) characters += (c & 0xC0) != 0x80;
    // The sentence has 45 characters and 45 * 13 / 10 is 58 in whole numbers, so the result must
    // be at least that long, which is close to a third more than the English.
    EXPECT_GE(characters, english.size() * 13 / 10) << pseudo;
}

TEST(LocalizedScreens, TheScenesTextsAndTheCodesFormatsShowInSpanish) {
    LocalizedGame game("es");
    EXPECT_EQ(game.languages().CurrentLanguage(), "es");
    EXPECT_EQ(game.gameWindow().levelLabel->ShownText(), "Nivel 1");
    // The English format serves as the key for the lookup. If the label stored the translation
    // instead, a later switch could not find its text again.
    EXPECT_EQ(game.gameWindow().levelLabel->text, "Level {0}") << "the label keeps the English format";
    auto& pause = game.OpenPause();
    EXPECT_EQ(Shown(pause.gameObject(), "Paused"), "Pausa");
    EXPECT_EQ(Shown(pause.gameObject(), "Resume"), "Continuar");
    EXPECT_EQ(pause.soundLabel->ShownText(), "Sonido: s\u00ed");
    EXPECT_EQ(game.languages().Format("Level {0}", {"3"}), "Nivel 3");
    // A text without an entry comes back unchanged, so a gap in a table shows English and not an
    // empty label.
    EXPECT_EQ(game.languages().Translate("no such text"), "no such text");
}

TEST(LocalizedScreens, SwitchingTheLanguageRedrawsEveryVisibleTextAtOnce) {
    LocalizedGame game("en");
    // Taken before the pause window opens, because gameWindow() works only while the game window
    // is on top. The reference stays good underneath, which lets the test watch a covered label
    // too.
    engine::ui::Text& levelLabel = *game.gameWindow().levelLabel;
    auto& pause = game.OpenPause();
    EXPECT_EQ(Shown(pause.gameObject(), "Paused"), "Paused");
    std::vector<std::string> changes;
    // Declared after the vector, so it ends first and the callback is gone before the list it
    // writes to.
    engine::Lifetime listening;
    game.languages().OnLanguageChanged.Subscribe(listening.Token(),
                                                 [&](std::string code) { changes.push_back(code); });

    // The pause window stays open through the switch: the texts checked below belong to objects
    // that were already on screen.
    game.languages().SetLanguage("de");
    game.flow.world.Step();
    EXPECT_EQ(changes, std::vector<std::string>{"de"});
    EXPECT_EQ(Shown(pause.gameObject(), "Paused"), "Pause");
    EXPECT_EQ(pause.soundLabel->ShownText(), "Ton: an");
    EXPECT_EQ(levelLabel.ShownText(), "Level 1");
    // The glyphs drawn are laid out again, not only the text looked up.
    engine::ui::Text* title = nullptr;
    for (auto* text : pause.gameObject().GetComponentsInChildren<engine::ui::Text>())
        if (text->text == "Resume") title = text;
    ASSERT_NE(title, nullptr);
    // The count is taken just before the next switch. A label that looked up the new text but kept
    // its old glyphs would pass the ShownText check and fail this one.
    const int layouts = title->layoutCount();
    game.languages().SetLanguage("es");
    game.flow.world.Step();
    title->UpdateLayout();
    EXPECT_GT(title->layoutCount(), layouts);
    EXPECT_EQ(title->ShownText(), "Continuar");
    EXPECT_EQ(levelLabel.ShownText(), "Nivel 1") << "a format the code filled follows too";

    // Neither call changes anything: the first names the current language, the second one the game
    // does not have. The current language stays Spanish and the list of events does not grow.
    game.languages().SetLanguage("es");
    game.languages().SetLanguage("xx");
    EXPECT_EQ(changes, (std::vector<std::string>{"de", "es"})) << "no event without a change";
    EXPECT_EQ(game.languages().CurrentLanguage(), "es");
}

TEST(LocalizedScreens, TheSavedChoiceBeatsTheLocaleOnTheNextStart) {
    // The four starts below share this folder, and each game lives in its own block, so it has
    // shut down before the next one reads the saves.
    const fs::path data = TempDir("choice");
    LocaleGuard guard(nullptr, nullptr, "es_ES.UTF-8");
    {
        LocalizedGame first("", data);
        EXPECT_EQ(first.languages().CurrentLanguage(), "es") << "the first start follows the locale";
        first.languages().SetLanguage("de");
    }
    // Looks into the file itself, so the choice is known to be on disk before the second start.
    // The limit of 1 << 16 allows for 65536 bytes.
    const std::string saved = engine::ReadBoundedFile(data / "Saves/LanguageSettings.sav", 1 << 16);
    EXPECT_NE(saved.find("\"language\": \"de\""), std::string::npos) << saved;
    {
        LocalizedGame second("", data);
        EXPECT_EQ(second.languages().CurrentLanguage(), "de");
        EXPECT_EQ(Shown(second.OpenPause().gameObject(), "Paused"), "Pause");
    }
    {
        // Placed between two plain starts over the same saves: the one after it must still find
        // "de", which shows that the forced language did not replace the choice.
        LocalizedGame forced("pseudo", data);
        EXPECT_EQ(forced.languages().CurrentLanguage(), "pseudo");
    }
    {
        LocalizedGame again("", data);
        EXPECT_EQ(again.languages().CurrentLanguage(), "de") << "a forced language is never saved";
    }
    fs::remove_all(data);
}

TEST(LanguageSettings, ANewRecordHoldsNoChoiceAndAChoiceReadsBack) {
    engine::testing::HeadlessWorld world;
    {
        // The first container lives only in this block; the one after it starts empty and has to
        // get the choice from the disk.
        com::velmoor::savesystem::Runtime::Base::DataContainer saves;
        auto& settings = saves.Get<Infrastructure::Localization::LanguageSettings>();
        EXPECT_FALSE(settings.Language().has_value());
        // Save has not been called yet, so asking for a record that does not exist is enough to
        // write its file, with no choice in it.
        EXPECT_EQ(savetest::ReadText(savetest::SavesDir() / "LanguageSettings.sav"),
                  savetest::Golden("LanguageSettings.new.sav"));
        settings.SetLanguage("de");
        ASSERT_TRUE(saves.Save());
    }
    com::velmoor::savesystem::Runtime::Base::DataContainer saves;
    EXPECT_EQ(saves.Get<Infrastructure::Localization::LanguageSettings>().Language(), "de");
}

// A table that lacks a text, or does not read: the text shows in English, and the check
// (the asset validator's) names what is missing.
TEST(LocalizedScreens, AMissingTextShowsInEnglishAndTheCheckNamesIt) {
    const fs::path assets = TempDir("assets");
    // Works on a copy, since the test damages the Spanish table and the source assets must stay as
    // they are.
    fs::copy(engine::SourceAssetsDir(), assets, fs::copy_options::recursive);
    std::string table = engine::ReadBoundedFile(assets / "strings/es.json", 1 << 20);
    const std::string line = "    \"Paused\": \"Pausa\",\n";
    // The line has to match the shipped table to the letter, including indent and comma. Without
    // this check a changed table would make erase throw, with no hint at the reason.
    ASSERT_NE(table.find(line), std::string::npos);
    table.erase(table.find(line), line.size());
    Write(assets / "strings/es.json", table);

    // Exactly one problem: the other entries are still complete, and the message gives both the
    // English text and the file that shows it.
    const auto problems = StringTablesCheck::Problems(assets, "es");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "strings/es.json");
    EXPECT_NE(problems[0].message.find("\"Paused\" (resources/windows/pause_window.json)"), std::string::npos)
        << problems[0].message;
    EXPECT_EQ(StringTablesCheck::Problems(assets, "fr").size(), 1u) << "a table of a language the game lacks";

    engine::EngineSettings settings;
    settings.assetsPath = assets;
    settings.dataPath = assets / "data";
    engine::testing::HeadlessWorld world(settings);
    com::velmoor::savesystem::Runtime::Base::DataContainer saves;
    // Both services below get a pointer to this object, so it is declared before them and outlives
    // them.
    const Infrastructure::Localization::ForcedLanguage spanish{"es"};
    LocalizationService service(saves, &spanish);
    service.Initialize();
    // A gap costs only its own text: "Paused" falls back to English while "Resume" still comes
    // from the Spanish table.
    EXPECT_EQ(service.Translate("Paused"), "Paused");
    EXPECT_EQ(service.Translate("Resume"), "Continuar");

    // A broken table: English throughout, and one error line that says why.
    Write(assets / "strings/es.json", "{ \"language\": \"es\", \"texts\": { \"Paused\": 1 } }");
    // Created only now, so it counts the errors of the broken table and nothing the first service
    // may have logged.
    engine::LogCapture log;
    LocalizationService broken(saves, &spanish);
    broken.Initialize();
    // Spanish was forced, yet the service reports English, so the reported language agrees with
    // what is shown.
    EXPECT_EQ(broken.CurrentLanguage(), "en");
    EXPECT_EQ(broken.Translate("Resume"), "Resume");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/texts/Paused"));
    // The labels read their translations through this shared catalog. It holds no table now,
    // although the first service, which loaded a good one, has not been disposed yet.
    EXPECT_EQ(engine::ui::TextCatalog::Get().table(), nullptr);
    broken.Dispose();
    service.Dispose();
    fs::remove_all(assets);
}

// The shipped tables: each has every text of the scenes, the resources and the code.
TEST(StringTables, EveryShownTextHasASpanishAndAGermanText) {
    const fs::path assets = engine::SourceAssetsDir();
    const auto shown = ShownTexts::Collect(assets);
    // The checks with this helper show that the collector reaches windows, scenes and formats in
    // the code, and that it leaves out a text without words.
    auto has = [&](const std::string& text) {
        for (const auto& s : shown)
            if (s.text == text) return true;
        return false;
    };
    EXPECT_TRUE(has("Paused")) << "a window's text";
    EXPECT_TRUE(has("Drag to start")) << "a scene's text";
    EXPECT_TRUE(has("Level {0}")) << "a format the code declares";
    EXPECT_FALSE(has("+0")) << "no words, no translation";
    for (const auto& language : Languages::All()) {
        // English needs no table, because its texts are the keys of the others.
        if (language.code == Languages::kEnglish) continue;
        // Each problem is added as a failure that does not end the test, so one run lists the
        // missing texts of both languages.
        for (const auto& problem : StringTablesCheck::Problems(assets, language.code))
            ADD_FAILURE() << problem.ToString();
    }
}
