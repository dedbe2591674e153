/*
 * Checks the JSON helpers that save records are written and read with, from typed arrays and
 * floats to error texts and repeated keys. Values are mostly taken through text and back, which
 * holds writer and reader to each other, while a few exact strings fix the written form itself.
 * The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "packages/savesystem/Runtime/Base/SaveJson.h"
#include "packages/userprofile/PlayerData.h"

using com::velmoor::savesystem::Runtime::Base::Json;
using com::velmoor::savesystem::Runtime::Base::SaveFormatError;
using com::velmoor::savesystem::Runtime::Base::SaveJson;

TEST(SaveJson, ArraysAreWrappedWithTheirTypeAndReadBackOnlyUnderIt) {
    Json wrapped = SaveJson::TaggedArray("List, m", Json::array({1, 2}));
    EXPECT_EQ(SaveJson::Dump(wrapped),
              "{\n  \"$type\": \"List, m\",\n  \"$values\": [\n    1,\n    2\n  ]\n}");
    EXPECT_EQ(SaveJson::ExpectArray(wrapped, "List, m", "/a").size(), 2u);
    EXPECT_THROW(SaveJson::ExpectArray(wrapped, "Other, m", "/a"), SaveFormatError);
    // The right type without "$values" is refused too, not read as an empty array.
    EXPECT_THROW(SaveJson::ExpectArray(Json::parse(R"({"$type": "List, m"})"), "List, m", "/a"),
                 SaveFormatError);
}

TEST(SaveJson, FloatsRoundTripIncludingValuesJsonCannotHold) {
    const float values[] = {0.1f,
                            1.0f,
                            -2.5e-8f,
                            3.4e38f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        Json written = SaveJson::WriteFloat(v);
        // Compares exactly after a trip through text, so a digit lost in printing would show.
        EXPECT_EQ(SaveJson::ReadFloat(Json::parse(written.dump()), "/f"), v) << written.dump();
    }
    // Widened to a double, 0.1f would print as 0.10000000149011612; the short text shows that the
    // digits are chosen for a float.
    EXPECT_EQ(SaveJson::WriteFloat(0.1f).dump(), "0.1");
    EXPECT_EQ(SaveJson::WriteFloat(1.0f).dump(), "1.0");
    // NaN is unequal even to itself, so it cannot join the list above and needs isnan.
    EXPECT_TRUE(std::isnan(SaveJson::ReadFloat(SaveJson::WriteFloat(std::nanf("")), "/f")));

    // A record holding NaN still writes a file that reads back.
    com::velmoor::userprofile::PlayerData player;
    player.SetLastLevelProgress(std::nanf(""));
    com::velmoor::userprofile::PlayerData read;
    read.PopulateFrom(player.SerializeData());
    EXPECT_TRUE(std::isnan(read.LastLevelProgress()));
}

TEST(SaveJson, ErrorsNameTheMemberAndWhatIsWrong) {
    try {
        SaveJson::ReadInt32(Json(2.5), "/level");
        FAIL();
    } catch (const SaveFormatError& e) {
        EXPECT_STREQ(e.what(), "/level: expected a 32-bit integer, found a number with a fraction");
    }
    try {
        SaveJson::ExpectObject(Json::parse(R"({"$type": 5})"), "T, m", "");
        FAIL();
    } catch (const SaveFormatError& e) {
        EXPECT_STREQ(e.what(), "/$type: expected a string, found an integer");
    }
    // The path escapes keys as JSON Pointer does: "~" becomes "~0" and "/" becomes "~1", so a
    // slash inside a key is not taken for another step.
    EXPECT_EQ(SaveJson::Child("/a", "x/y~z"), "/a/x~1y~0z");
}

// A repeated key keeps its first place and its last value, in small objects and in ones
// wide enough to be indexed.
TEST(SaveJson, ParseKeepsMemberOrderAndTheLastOfARepeatedKey) {
    for (int members : {3, 31, 32, 33, 1000}) {
        std::string text = R"({"$type": "T, m")";
        for (int i = 0; i < members; ++i) text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
        // Repeats the first two keys at the end. With 3 members the object still has 4 entries,
        // "$type" and k0 to k2, and its last value is 2.
        text += R"(, "k0": -1, "$type": "U, m"})";
        const Json parsed = SaveJson::Parse(text);
        ASSERT_EQ(parsed.size(), static_cast<size_t>(members) + 1) << members;
        EXPECT_EQ(parsed.begin().key(), "$type");
        EXPECT_EQ(parsed["$type"], "U, m");
        EXPECT_EQ(std::next(parsed.begin()).key(), "k0");
        EXPECT_EQ(parsed["k0"], -1);
        EXPECT_EQ(parsed.back(), members - 1);
    }
}
