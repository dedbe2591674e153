/*
 * Writes small broken asset files into a scratch folder and checks the problems that loading or
 * validating them reports. A problem carries the file, a JSON pointer to the faulty value and a
 * message, and its text joins them as "file: pointer: message". The table-driven test covers one
 * mistake per prefab; the others cover nesting depth, sprite paths, several mistakes in one file,
 * prefab cycles, configuration files and oversized navigation meshes. Files must be written before
 * the load that reads them. Depending on the entry point, a failure arrives as a list of problems,
 * as an AssetError or as a logged error.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assets_test;

namespace {

// One row of the table: a prefab with a single mistake and the report it must produce.
struct ErrorCase {
    // Label printed when the row fails; it plays no part in the check.
    const char* what;
    const char* prefab;  // resources/p.json
    // Compared in full with the reported pointer.
    const char* pointer;
    // Compared with the start of the reported message, so the real message may go on after it.
    const char* message;
};

// Fillers so a TestGrip has what its required references need.
#define GRIP_HOME R"({ "type": "TestRoot" }, { "type": "TestHand" }, )"

// GRIP_HOME is pasted in by joining adjacent string literals and puts TestRoot and TestHand at
// indices 0 and 1, so the TestGrip after it is /components/2. The row for the missing required
// reference leaves it out, because a TestHand on the object would satisfy that reference. Many
// rows misspell a name that exists by a letter or two, so that the message must also suggest the
// right one.
const ErrorCase kCases[] = {
    {"unknown component", R"({ "components": [ { "type": "TestHnd" } ] })", "/components/0/type",
     "unknown component 'TestHnd' (did you mean 'TestHand'?)"},
    {"abstract component", R"({ "components": [ { "type": "TestBase" } ] })", "/components/0/type",
     "component 'TestBase' is abstract and cannot be placed"},
    {"unknown field", R"({ "components": [ { "type": "TestRoot", "fields": { "sped": 1 } } ] })",
     "/components/0/fields/sped", "unknown field 'sped' of TestRoot (did you mean 'speed'?)"},
    {"unknown object key", R"({ "chidren": [] })", "/chidren",
     "unknown key 'chidren' in an object (did you mean 'children'?)"},
    {"wrong type", R"({ "components": [ { "type": "TestRoot", "fields": { "lives": "many" } } ] })",
     "/components/0/fields/lives", "expected a whole number, found a string"},
    {"unknown layer", R"({ "layer": "IgnoreHeros" })", "/layer",
     "unknown layer 'IgnoreHeros' (did you mean 'IgnoreHero'?)"},
    {"dangling reference",
     R"({ "components": [ )" GRIP_HOME R"({ "type": "TestGrip", "fields": { "target": "Bdy" } } ],
                              "children": [ { "name": "Body" } ] })",
     "/components/2/fields/target",
     "dangling reference 'Bdy': 'p' has no child 'Bdy' (did you mean 'Body'?)"},
    {"reference to an object without the type", R"({ "components": [ )" GRIP_HOME R"({ "type": "TestGrip",
                              "fields": { "hand": "Body" } } ], "children": [ { "name": "Body" } ] })",
     "/components/2/fields/hand", "object 'Body' has no TestHand"},
    {"missing required reference", R"({ "components": [ { "type": "TestRoot" }, { "type": "TestGrip" } ] })",
     "/components/1", "missing required reference 'hand': no TestHand on this object or its descendants"},
    {"required reference set to null",
     R"({ "components": [ )" GRIP_HOME R"({ "type": "TestGrip", "fields": { "hand": null } } ] })",
     "/components/2/fields/hand", "reference 'hand' is required and cannot be null"},
    {"path above the root",
     R"({ "components": [ )" GRIP_HOME R"({ "type": "TestGrip", "fields": { "target": ".." } } ] })",
     "/components/2/fields/target", "dangling reference '..': '..' goes above the root of the file"},
    {"unknown prefab", R"({ "children": [ { "prefab": "prefabs/Hadn" } ] })", "/children/0/prefab",
     "no prefab 'prefabs/Hadn' (did you mean 'prefabs/Hand'?)"},
    {"unknown override path",
     R"({ "children": [ { "prefab": "prefabs/Hand", "overrides": { "Fnger": {} } } ] })",
     "/children/0/overrides/Fnger",
     "no object 'Fnger' in prefab 'prefabs/Hand': 'Hand' has no child 'Fnger' (did you mean 'Finger'?)"},
    {"unknown override component", R"({ "children": [ { "prefab": "prefabs/Hand",
                              "overrides": { "": { "components": { "TestRoot": {} } } } } ] })",
     "/children/0/overrides//components/TestRoot", "no component 'TestRoot' on 'Hand'"},
    {"unknown configuration",
     R"({ "components": [ )" GRIP_HOME R"({ "type": "TestGrip", "fields": { "config": "Rewrd" } } ] })",
     "/components/2/fields/config", "no configuration 'Rewrd' (did you mean 'Reward'?)"},
    {"configuration of another type",
     R"({ "components": [ )" GRIP_HOME R"({ "type": "TestGrip", "fields": { "config": "Other" } } ] })",
     "/components/2/fields/config", "configuration 'Other' is a OtherConfig, not a TestConfig"},
    {"unknown template",
     R"({ "components": [ )" GRIP_HOME R"({ "type": "TestGrip", "fields": { "spawn": "prefabs/Hnd" } } ] })",
     "/components/2/fields/spawn", "no resource 'prefabs/Hnd' (did you mean 'prefabs/Hand'?)"},
    {"invalid JSON", R"({ "name": )", "",
     "invalid JSON: parse error at line 1, column 11: syntax error while parsing value - unexpected end of "
     "input; expected '[', '{', or a literal"},
    {"number beyond a double", R"({ "name": "p", "layer": 1e920 })", "",
     "invalid JSON: number overflow parsing '1e920'"},
};

TEST(AssetErrors, EachProblemNamesTheFileThePointerAndWhatIsWrong) {
    for (const ErrorCase& c : kCases) {
        // A new world and folder for each row, so that one row's files cannot affect the next.
        AssetWorld w;
        // These three files supply the names the rows refer to or nearly hit: 'prefabs/Hand' with
        // its child 'Finger', and the configurations 'Reward' and 'Other', the latter of another
        // type than TestGrip expects.
        w.Write("resources/prefabs/Hand.json", R"({ "name": "Hand", "children": [ { "name": "Finger" } ] })");
        w.Write("configs/Reward.json", R"({ "type": "TestConfig" })");
        w.Write("configs/Other.json", R"({ "type": "OtherConfig" })");
        w.Write("resources/p.json", c.prefab);
        auto problems = w.ProblemsOf("p");
        // Exactly one problem: a mistake must not set off follow-up reports. ASSERT ends the test
        // on any other count, because problems[0] is read below, and the message itself checks for
        // an empty list before it quotes the first entry.
        ASSERT_EQ(problems.size(), 1u) << c.what << (problems.empty() ? "" : ": " + problems[0].ToString());
        EXPECT_EQ(problems[0].file, "resources/p.json") << c.what;
        EXPECT_EQ(problems[0].pointer, c.pointer) << c.what;
        // rfind with position 0 can match only at the very start, which makes this a "starts with"
        // test.
        EXPECT_EQ(problems[0].message.rfind(c.message, 0), 0u) << c.what << ": " << problems[0].message;
    }
}

// Nesting is bounded where the file is read, so the validator and the game refuse the same
// files, before anything walks the tree (20,000 children deep used to overflow the stack).
TEST(AssetErrors, AFileNestedTooDeepIsRefusedWithTheLimit) {
    AssetWorld w;
    std::string deep;
    // Each round opens an object and an array, so 20,000 rounds nest 40,000 levels deep, far
    // beyond the limit of 256.
    for (int i = 0; i < 20000; ++i) deep += R"({ "name": "c", "children": [ )";
    deep += "{}";
    // Closes exactly what was opened, so the text is well-formed JSON and its depth is the sole
    // reason to refuse it.
    for (int i = 0; i < 20000; ++i) deep += " ] }";
    w.Write("resources/p.json", deep);
    auto problems = w.ProblemsOf("p");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "resources/p.json");
    EXPECT_EQ(problems[0].message,
              "invalid JSON: objects and arrays are nested deeper than the limit of 256");
}

// Sprite paths follow the rule of every other asset path: relative, inside the assets folder.
TEST(AssetErrors, SpritePathsOutsideTheAssetsFolderAreRefused) {
    AssetWorld w;
    // The last path starts inside a subfolder but climbs two levels, so it too ends above the
    // assets folder.
    for (const char* path : {"/etc/passwd", "../../etc/passwd", "sprites/../../x.png"}) {
        SCOPED_TRACE(path);
        // Created anew for each path, so an error logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture capture;
        const engine::ui::Sprite sprite = engine::ui::SpriteLibrary::Get().Load(path);
        // A refused path does not throw: Load still returns a sprite, with a shape other than
        // Sprite, and logs the error.
        EXPECT_FALSE(sprite.shape == engine::ui::UiShape::Sprite);
        EXPECT_TRUE(
            capture.Contains(engine::LogLevel::Error, std::string("Cannot load sprite '") + path + "'"));
    }
}

TEST(AssetErrors, OneLoadReportsEveryProblemOfTheFile) {
    AssetWorld w;
    // Four mistakes: the layer, the type of component 0, a bool for speed and a fraction for the
    // whole number lives. The unknown component must not stop the check of the one after it.
    w.Write("resources/p.json", R"({ "layer": "Nope", "components": [ { "type": "Nope" },
        { "type": "TestRoot", "fields": { "speed": true, "lives": 1.5 } } ] })");
    auto problems = w.ProblemsOf("p");
    ASSERT_EQ(problems.size(), 4u);
    // The first and last entries pin the order of the list: the object's own layer comes before
    // its components.
    EXPECT_EQ(problems[0].pointer, "/layer");
    EXPECT_EQ(problems[3].pointer, "/components/1/fields/lives");
    try {
        Resources::Load("p");
    } catch (const AssetError& e) {
        // This is not the first problem in the list, so the exception's text has to carry more
        // than the first one.
        EXPECT_NE(
            std::string(e.what()).find("resources/p.json: /components/0/type: unknown component 'Nope'"),
            std::string::npos)
            << e.what();
    }
}

TEST(AssetErrors, CyclesInNestedPrefabsAreReported) {
    AssetWorld w;
    // Two files that nest each other: loading a needs b, and b needs a again.
    w.Write("resources/a.json", R"({ "children": [ { "prefab": "b" } ] })");
    w.Write("resources/b.json", R"({ "children": [ { "prefab": "a" } ] })");
    auto problems = w.ProblemsOf("a");
    // The loop is reported once, at the place where a refers to b, and not once for each file on
    // it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, "/children/0/prefab");
    // b is where the loop closes; a sees b as invalid because of it.
    EXPECT_NE(problems[0].message.find(
                  "cycle in nested prefabs: resources/a.json -> resources/b.json -> resources/a.json"),
              std::string::npos)
        << problems[0].message;
    // The shortest loop, a prefab based on itself; its chain names the same file twice.
    w.Write("resources/self.json", R"({ "prefab": "self" })");
    auto self = w.ProblemsOf("self");
    ASSERT_EQ(self.size(), 1u);
    EXPECT_EQ(self[0].message, "cycle in nested prefabs: resources/self.json -> resources/self.json");
}

TEST(AssetErrors, ConfigurationFilesAreCheckedToo) {
    AssetWorld w;
    // c.json misspells its type, while d.json has a valid type but a number in a list of strings.
    w.Write("configs/c.json", R"({ "type": "TestConfg", "fields": {} })");
    w.Write("configs/d.json", R"({ "type": "TestConfig", "fields": { "names": [1] } })");
    try {
        Resources::LoadConfig("c");
        // Reached only when LoadConfig returns, which means the broken file was accepted.
        ADD_FAILURE();
    } catch (const AssetError& e) {
        EXPECT_EQ(
            e.problems()[0].ToString(),
            "configs/c.json: /type: unknown configuration type 'TestConfg' (did you mean 'TestConfig'?)");
    }
    try {
        Resources::LoadConfig("d");
        ADD_FAILURE();
    } catch (const AssetError& e) {
        // The pointer goes down to the list element, /fields/names/0, not just to the field.
        EXPECT_EQ(e.problems()[0].ToString(),
                  "configs/d.json: /fields/names/0: expected a string, found a number");
    }
}

}  // namespace

// A level too large to bake fails the validator with the limit in the message, and the
// game refuses the bake the same way instead of spending minutes and gigabytes on it.
TEST(AssetErrors, ALevelTooLargeToBakeFailsTheValidatorAndIsNotBaked) {
    AssetWorld w;
    // A floor of 1000 m at 6667 cells a side means cells of about 0.15 m. 6667 x 6667 is about 44
    // million cells, some 42 times the limit of 1048576.
    w.Write("resources/levels/Huge.json", R"({ "name": "Huge", "components": [ { "type": "NavMeshSurface" } ],
        "children": [ { "name": "Floor", "components": [ { "type": "BoxCollider",
            "fields": { "size": [1000, 1, 1000] } } ] } ] })");
    // The counterpart within the limit: 40 m at the same cell size is about 267 cells a side,
    // roughly 71,000 in total.
    w.Write("resources/levels/Small.json",
            R"({ "name": "Small", "components": [ { "type": "NavMeshSurface" } ],
        "children": [ { "name": "Floor", "components": [ { "type": "BoxCollider",
            "fields": { "size": [40, 1, 40] } } ] } ] })");
    EXPECT_TRUE(engine::ValidateResource(w.db(), "levels/Small").problems.empty());
    auto problems = engine::ValidateResource(w.db(), "levels/Huge").problems;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "resources/levels/Huge.json");
    EXPECT_NE(problems[0].message.find("1000 x 1000 m, 6667 x 6667 navigation cells, more than the limit of "
                                       "1048576 cells"),
              std::string::npos)
        << problems[0].message;

    // Starts after the validator has run, so what it catches comes from loading and instantiating
    // the level.
    engine::LogCapture capture;
    engine::GameObject* level = Resources::Load("levels/Huge");
    // The level itself still loads. Only the bake is refused, and that is logged, not thrown.
    // ASSERT also guards the dereference below.
    ASSERT_NE(level, nullptr);
    engine::Instantiate(*level);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Navigation mesh for 'Huge' is not baked"));
}
