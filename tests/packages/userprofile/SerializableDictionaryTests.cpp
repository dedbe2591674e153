/*
 * Checks a dictionary that keeps insertion order and turns itself into two parallel arrays for
 * serialization. OnBeforeSerialize fills the key and value arrays from the map, and
 * OnAfterDeserialize rebuilds the map from them and then drops them. Values can be stored directly
 * or wrapped in a storage type with a data member, and both forms are exercised. The last test
 * covers the ordinary map operations.
 */
#include <gtest/gtest.h>

#include <string>

#include "packages/userprofile/SerializableDictionary.h"

using com::velmoor::userprofile::SerializableDictionary;

namespace {
using Boxed = SerializableDictionary<>::Storage<int>;
// A named type derived from the boxed storage, passed as the third template argument so that the
// value array holds these objects and not plain ints.
struct IntStorage : Boxed {};
using Plain = SerializableDictionary<std::string, int>;
using Stored = SerializableDictionary<std::string, int, IntStorage>;
}  // namespace

TEST(SerializableDictionary, BeforeWritingTheEntriesBecomeParallelArraysInOrder) {
    Plain plain;
    Stored stored;
    for (auto [key, value] : {std::pair{"c", 3}, {"a", 1}, {"b", 2}}) {
        plain.Add(key, value);
        stored.Add(key, value);
    }
    plain.OnBeforeSerialize();
    stored.OnBeforeSerialize();
    // Insertion order is expected, not sorted order: c, a, b.
    const std::vector<std::string> keys{"c", "a", "b"};
    EXPECT_EQ(*plain.m_Keys, keys);
    EXPECT_EQ(*plain.m_Values, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(*stored.m_Keys, keys);
    ASSERT_EQ(stored.m_Values->size(), 3u);
    EXPECT_EQ((*stored.m_Values)[1].data, 1);
}

TEST(SerializableDictionary, AfterReadingArraysBecomeTheMapAndAreDropped) {
    Stored stored;
    stored.Add("old", 9);
    stored.m_Keys = std::vector<std::string>{"x", "y", "x"};
    // Creates three default storage elements inside the optional, which the loop then fills with
    // 1, 2 and 3.
    stored.m_Values.emplace(3);
    for (int i = 0; i < 3; ++i) (*stored.m_Values)[i].data = i + 1;
    stored.OnAfterDeserialize();
    // The pairs are x=1, y=2, x=3, so two keys remain and x ends as 3. The earlier "old" entry is
    // gone because reading replaces the map.
    EXPECT_EQ(stored.Count(), 2u);
    EXPECT_FALSE(stored.ContainsKey("old"));
    EXPECT_EQ(stored.Get("x"), 3) << "a repeated key keeps its last value";
    EXPECT_EQ(stored.Get("y"), 2);
    EXPECT_FALSE(stored.m_Keys.has_value());
    EXPECT_FALSE(stored.m_Values.has_value());
}

TEST(SerializableDictionary, MismatchedOrMissingArraysLeaveTheMapAsItWas) {
    Plain plain;
    plain.Add("keep", 1);
    // Three keys against two values cannot be paired, so nothing is applied, not even the first
    // two pairs.
    plain.m_Keys = std::vector<std::string>{"a", "b", "c"};
    plain.m_Values = std::vector<int>{1, 2};
    plain.OnAfterDeserialize();
    EXPECT_EQ(plain.Keys(), std::vector<std::string>{"keep"});
    EXPECT_EQ(plain.m_Keys->size(), 3u) << "arrays stay as read";

    plain.m_Values.reset();
    plain.OnAfterDeserialize();
    EXPECT_EQ(plain.Count(), 1u);
}

TEST(SerializableDictionary, MapOperationsKeepTheirUsualMeaning) {
    Plain plain;
    plain.Add("a", 1);
    EXPECT_THROW(plain.Add("a", 2), std::invalid_argument);
    EXPECT_THROW(plain.Get("missing"), std::out_of_range);
    plain.Set("a", 5);
    int value = 0;
    EXPECT_TRUE(plain.TryGetValue("a", value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(plain.TryGetValue("b", value));

    // CopyFrom replaces the contents, so "a" disappears. The repeated z keeps its first position
    // but takes its last value, 3.
    plain.CopyFrom(std::vector<std::pair<std::string, int>>{{"z", 1}, {"y", 2}, {"z", 3}});
    EXPECT_EQ(plain.Keys(), (std::vector<std::string>{"z", "y"}));
    EXPECT_EQ(plain.Get("z"), 3);
    EXPECT_TRUE(plain.Remove("z"));
    EXPECT_FALSE(plain.Remove("z"));
    EXPECT_EQ(plain.Get("y"), 2);

    std::vector<std::pair<std::string, int>> array(2);
    // One entry is left, so it just fits at index 1 of a two-element array; starting at index 2
    // leaves no room and throws.
    plain.CopyTo(array, 1);
    EXPECT_EQ(array[1], (std::pair<std::string, int>{"y", 2}));
    EXPECT_THROW(plain.CopyTo(array, 2), std::out_of_range);
    plain.Clear();
    EXPECT_EQ(plain.Count(), 0u);
}
