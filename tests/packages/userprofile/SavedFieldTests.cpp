/*
 * Checks single saved fields and the keyed containers that hold them. A field stores a value and
 * notifies its subscribers on each write, while a container creates fields by key, rejects bad
 * keys by exception and writes itself as type-tagged JSON. The tests pin exact messages and tag
 * strings, so changing either breaks them.
 */
#include <gtest/gtest.h>

#include "packages/userprofile/Runtime/Base/Fields/IntFieldsContainer.h"
#include "packages/userprofile/Runtime/Base/Fields/StringFieldsContainer.h"

using namespace com::velmoor::userprofile::Runtime::Base::Fields;

TEST(SavedField, EveryWriteRaisesOnValueChangedEvenWithTheSameValue) {
    IntField field(1);
    std::vector<int32_t> seen;
    field.OnValueChanged.Subscribe([&](int32_t v) { seen.push_back(v); });
    field.SetValue(5);
    field.SetValue(5);
    EXPECT_EQ(field.Value(), 5);
    // Two writes of 5 give two entries, so subscribers cannot take a call as proof that the value
    // changed.
    EXPECT_EQ(seen, (std::vector<int32_t>{5, 5}));
    StringField unobserved("a");
    unobserved.SetValue("b");  // no subscribers: harmless
    EXPECT_EQ(unobserved.Value(), "b");
}

TEST(FieldsContainer, DuplicateAddFailsAndKeepsTheFirstField) {
    IntFieldsContainer container;
    container.AddField("x", 1);
    // The exception is caught by hand because its exact text, with the key in it, is part of the
    // check.
    try {
        container.AddField("x", 2);
        FAIL() << "expected a failure";
    } catch (const FieldsContainerException& e) {
        EXPECT_STREQ(e.what(), "Container already have field : x");
    }
    // The failed add must leave the first value, 1, and not the 2 it was given.
    EXPECT_EQ(container.GetField("x").Value(), 1);
    EXPECT_TRUE(container.HasField("x"));
    EXPECT_FALSE(container.HasField("y"));
}

TEST(FieldsContainer, MissingFieldFailsWithItsKey) {
    StringFieldsContainer container;
    try {
        container.GetField("nickname");
        FAIL() << "expected a failure";
    } catch (const FieldsContainerException& e) {
        EXPECT_STREQ(e.what(), "Not found field : nickname");
    }
}

TEST(FieldsContainer, EmptyContainerIsWrittenAsATaggedObjectWithATaggedEmptyMap) {
    IntFieldsContainer container;
    auto json = container.ToJson();
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json.begin().key(), "$type");
    EXPECT_EQ(
        json["$type"],
        "com.velmoor.userprofile.Runtime.Base.Fields.IntFieldsContainer, com.velmoor.userprofile.runtime");
    // The one entry is the map's own type tag, so a reader of this JSON must not count it as a
    // field.
    ASSERT_EQ(json["fields"].size(), 1u);
    EXPECT_TRUE(json["fields"].contains("$type"));

    container.AddField("a", 3);
    auto field = container.ToJson()["fields"]["a"];
    EXPECT_EQ(field["$type"],
              "com.velmoor.userprofile.Runtime.Base.Fields.IntField, com.velmoor.userprofile.runtime");
    EXPECT_EQ(field["Value"], 3);
}
