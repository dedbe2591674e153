/*
 * Checks a list of item pointers that holds an item at most once, tells its subscribers about
 * changes and can be walked as a ring. The recorder writes all three events into one list of
 * strings, so their order relative to each other is tested, not just their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Tools/CustomList.h"

namespace {

struct Item {
    int id;
};

// The handlers capture this, so the recorder must not be copied or moved while the list can still
// raise events.
struct Recorder {
    std::vector<std::string> events;
    explicit Recorder(Tools::CustomList<Item>& list) {
        list.OnAddItem.Subscribe([this](Item* i) { events.push_back("add " + std::to_string(i->id)); });
        list.OnRemoveItem.Subscribe([this](Item* i) { events.push_back("remove " + std::to_string(i->id)); });
        list.OnCountChange.Subscribe([this](int n) { events.push_back("count " + std::to_string(n)); });
    }
};

}  // namespace

TEST(CustomList, AddingTwiceKeepsOneCopyAndRemovingAnAbsentItemRaisesNothing) {
    Tools::CustomList<Item> list;
    Recorder recorder(list);
    Item a{1}, b{2};
    list.Add(&a);
    list.Add(&a);
    list.Add(&b);
    list.Remove(&a);
    list.Remove(&a);
    // Five calls leave six entries: the second add and the second remove of item 1 raise nothing,
    // and the other three raise the item's event first and then the new count.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"add 1", "count 1", "add 2", "count 2", "remove 1", "count 1"}));
    EXPECT_EQ(list.Items(), std::vector<Item*>{&b});
}

TEST(CustomList, NextAndPreviousWrapAroundAndAreNullForAnAbsentItem) {
    Item a{1}, b{2}, c{3}, stranger{4};
    Tools::CustomList<Item> one;
    one.Add(&a);
    EXPECT_EQ(one.GetNext(&a), &a);
    EXPECT_EQ(one.GetPrevious(&a), &a);

    Tools::CustomList<Item> list;
    for (Item* i : {&a, &b, &c}) list.Add(i);
    EXPECT_EQ(list.GetNext(&a), &b);
    EXPECT_EQ(list.GetNext(&c), &a);
    EXPECT_EQ(list.GetPrevious(&a), &c);
    EXPECT_EQ(list.GetPrevious(&b), &a);
    EXPECT_EQ(list.GetNext(&stranger), nullptr);
    EXPECT_EQ(list.GetPrevious(&stranger), nullptr);
    // Get gives the first match in list order, GetAll gives the matches in that same order.
    EXPECT_EQ(list.Get([](Item* i) { return i->id > 1; }), &b);
    EXPECT_EQ(list.GetAll([](Item* i) { return i->id > 1; }), (std::vector<Item*>{&b, &c}));
}
