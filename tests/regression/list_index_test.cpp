// Picking objects by index must follow every change of the list, also right after a pick
// (a pick may keep a lookup of the list's order for the next ones).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/list.h"

namespace {

struct Item : Object {};

// The list's objects as a walk sees them, and as picks by index see them.
std::vector<Object*> Walked(const TList& list) {
    std::vector<Object*> objects;
    for (const Ref<Object>& object : list) objects.push_back(object.get());
    return objects;
}

std::vector<Object*> Picked(const TList& list) {
    std::vector<Object*> objects;
    for (int i = 0; i < list.Count(); ++i) objects.push_back(list.ValueAtIndex(i).get());
    return objects;
}

TEST(ListIndexTest, PicksFollowEveryChangeMadeAfterAPick) {
    struct Change {
        const char* name;
        std::function<void(TList&, std::vector<Ref<Object>>&)> apply;
    };
    const std::vector<Change> changes = {
        {"add first", [](TList& list, auto& items) { list.AddFirst(items.emplace_back(std::make_shared<Item>())); }},
        {"add last", [](TList& list, auto& items) { list.AddLast(items.emplace_back(std::make_shared<Item>())); }},
        {"remove from the middle", [](TList& list, auto& items) { list.Remove(items[2]); }},
        {"remove the last", [](TList& list, auto& items) { list.Remove(items[4].get()); }},
        {"remove first", [](TList& list, auto&) { list.RemoveFirst(); }},
        {"clear, then add", [](TList& list, auto& items) {
             list.Clear();
             list.AddLast(items[1]);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TList list;
        std::vector<Ref<Object>> items;
        for (int i = 0; i < 5; ++i) list.AddLast(items.emplace_back(std::make_shared<Item>()));
        ASSERT_EQ(Picked(list), Walked(list));
        change.apply(list, items);
        EXPECT_EQ(Picked(list), Walked(list));
        EXPECT_EQ(list.ValueAtIndex(list.Count()), nullptr);
    }
}

}  // namespace
