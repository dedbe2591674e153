/*
 * Checks how the registry turns JSON values into component fields. A component with one field of
 * each supported kind is registered at start-up, and ReadField looks a field up by name and runs
 * its reader on a given piece of JSON. The tests then compare the component and the problems
 * gathered in the ReadContext, for good values and for bad ones.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
enum class Mood { Calm, Angry };
// Objects in one source file are initialised in the order of their definition, so the names of
// Mood are registered before the component that has a Mood field.
const EnumRegistration<Mood> kMood("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});

// Several defaults differ from zero, so a failed read that cleared a field would show up.
struct Typed : Component {
    bool flag = false;
    int32_t count = 3;
    float speed = 1.5f;
    std::string label = "x";
    Mood mood = Mood::Calm;
    Vector3 offset{0, 0, 0};
    // The first number is w, so this is the identity rotation.
    Quaternion turn{1, 0, 0, 0};
    Color tint;
    std::vector<int32_t> steps;
};
const ComponentRegistration<Typed> kTyped("RegistryTyped", [](auto& type) {
    type.Field("flag", &Typed::flag);
    type.Field("count", &Typed::count);
    type.Field("speed", &Typed::speed);
    type.Field("label", &Typed::label);
    type.Field("mood", &Typed::mood);
    type.Field("offset", &Typed::offset);
    type.Field("turn", &Typed::turn);
    type.Field("tint", &Typed::tint);
    type.Field("steps", &Typed::steps);
});

// Returns what the reader returns: true if the value was taken, false if a problem was added to
// ctx. The field must be one of the names registered above, because the lookup result is used
// without a check.
bool ReadField(Typed& t, const char* field, const char* json, ReadContext& ctx) {
    const FieldInfo* f = ComponentRegistry::Instance().FindComponent("RegistryTyped")->FindField(field);
    Component* c = &t;
    return f->read(c, Json::parse(json), ctx);
}
}  // namespace

// The engine's own registrations live in files nothing references; the whole-archive
// link must keep them.
TEST(ComponentRegistry, EngineRegistrationsSurviveStaticLinking) {
    const TypeInfo* transform = ComponentRegistry::Instance().FindComponent("Transform");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->FieldNames(), (std::vector<std::string>{"position", "rotation", "scale"}));
}

TEST(ComponentRegistry, ReadsEveryValueType) {
    Typed t;
    // One context serves all the reads, so a single check that it holds no problems covers them
    // all.
    ReadContext ctx("test.json");
    EXPECT_TRUE(ReadField(t, "flag", "true", ctx));
    EXPECT_TRUE(ReadField(t, "count", "7", ctx));
    EXPECT_TRUE(ReadField(t, "speed", "2", ctx));
    EXPECT_TRUE(ReadField(t, "label", "\"hi\"", ctx));
    EXPECT_TRUE(ReadField(t, "mood", "\"Angry\"", ctx));
    EXPECT_TRUE(ReadField(t, "offset", "[1, 2, 3]", ctx));
    // A rotation is written as three angles in degrees and stored as a quaternion. 90 degrees
    // about y turns Forward towards +x, which is checked below through forward.x.
    EXPECT_TRUE(ReadField(t, "turn", "[0, 90, 0]", ctx));
    EXPECT_TRUE(ReadField(t, "tint", "\"#FF000080\"", ctx));
    EXPECT_TRUE(ReadField(t, "steps", "[1, 2]", ctx));
    EXPECT_TRUE(ctx.problems().empty());
    EXPECT_TRUE(t.flag);
    EXPECT_EQ(t.count, 7);
    EXPECT_FLOAT_EQ(t.speed, 2);
    EXPECT_EQ(t.label, "hi");
    EXPECT_EQ(t.mood, Mood::Angry);
    EXPECT_EQ(t.offset, Vector3(1, 2, 3));
    Vector3 forward = t.turn * math::Forward;
    EXPECT_NEAR(forward.x, 1, 1e-5);
    EXPECT_FLOAT_EQ(t.tint.r, 1);
    EXPECT_FLOAT_EQ(t.tint.g, 0);
    // The last pair of digits is alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(t.tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(t.steps, (std::vector<int32_t>{1, 2}));
}

TEST(ComponentRegistry, WrongValuesAreReportedAndLeaveTheDefault) {
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    };
    // The values for count probe different limits: 99999999999 fits 64 bits but not int32_t,
    // 18446744073709551615 is 2^64 - 1 and too large for a signed 64-bit number, and -9.3e18 lies
    // just below the smallest one. The message repeats the number as it was read, so 5e111 comes
    // back as 5e+111.
    const Case cases[] = {
        {"flag", "1", "expected true or false, found a number"},
        {"count", "1.5", "expected a whole number, found a number"},
        {"count", "99999999999", "number 99999999999 is out of range"},
        // Too large even for a 64-bit whole number, as an integer and as a whole float.
        {"count", "18446744073709551615", "number 18446744073709551615 is out of range"},
        {"count", "5e111", "number 5e+111 is out of range"},
        {"count", "-9.3e18", "number -9.3e+18 is out of range"},
        {"speed", "1e39", "number 1e+39 is out of range"},
        {"speed", "\"fast\"", "expected a number, found a string"},
        {"mood", "\"Angri\"", "unknown Mood value 'Angri' (did you mean 'Angry'?)"},
        {"offset", "[1, 2]", "expected [x, y, z], found [1,2]"},
        {"tint", "\"#GG0000\"", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"#GG0000\""},
        {"steps", "[1, \"two\"]", "expected a whole number, found a string"},
    };
    for (const Case& c : cases) {
        // A new component and context for each case, so the defaults and the count of one problem
        // hold every time.
        Typed t;
        ReadContext ctx("test.json");
        EXPECT_FALSE(ReadField(t, c.field, c.json, ctx)) << c.field;
        ASSERT_EQ(ctx.problems().size(), 1u) << c.field;
        EXPECT_EQ(ctx.problems()[0].message, c.message);
        EXPECT_EQ(t.count, 3);
        // In the case [1, "two"] the first element is valid, yet the list stays empty: a list is
        // taken as a whole or not at all.
        EXPECT_TRUE(t.steps.empty());
    }
}

TEST(ComponentRegistry, DuplicateNamesAreRejected) {
    // The static registration above already holds this name, so a second one throws from its
    // constructor.
    EXPECT_THROW(ComponentRegistration<Typed>("RegistryTyped"), std::logic_error);
}
