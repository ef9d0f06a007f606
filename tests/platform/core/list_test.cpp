/*
 * Tests the TList container and the As<> cast. Most tests walk a list with a range-for while the
 * loop body removes, appends or clears entries. Each walk test builds a fresh Fixture of
 * one-letter Named objects, walks it with Walk, and compares the visited letters with an expected
 * string. The rules these tests fix are these: the current entry may be removed, removed entries
 * not yet reached are skipped, and Clear ends the walk. An appended entry is visited only if the
 * entry being visited was not the last one at that moment. The other tests cover removal by
 * identity, indexing, shallow copies, ownership through shared references and teardown of a very
 * long list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/list.h"

namespace {

// An Object that carries one letter, so that a list's contents can be compared as a string.
struct Named : Object {
    explicit Named(char n) : name(n) {}
    char name;
};

// Each call makes a new object, so two items with the same letter are still different objects for
// Remove.
Ref<Named> Item(char name) { return std::make_shared<Named>(name); }

// Reads the list front to back without changing it; an empty list gives an empty string.
std::string Names(const TList& list) {
    std::string names;
    for (const Ref<Object>& o : list) names += As<Named>(o)->name;
    return names;
}

// Builds a list of the named items, walks it, and lets the body act at each visit.
// Returns the names visited in order.
std::string Walk(TList& list, const std::function<void(char)>& atVisit) {
    std::string visited;
    for (const Ref<Object>& o : list) {
        char name = As<Named>(o)->name;
        // The letter is recorded before the callback runs, so an object that removes itself at its
        // turn still counts as visited.
        visited += name;
        atVisit(name);
    }
    return visited;
}

// Keeps its own vector of the items, so an object removed from the list stays alive and can still
// be looked up by its letter.
struct Fixture {
    Ref<TList> list = CreateList();
    std::vector<Ref<Named>> items;
    explicit Fixture(const std::string& names) {
        for (char n : names) {
            items.push_back(Item(n));
            list->AddLast(items.back());
        }
    }
    // Searches the items made at construction, not the list; a letter that was never made here,
    // such as an appended 'X', gives null.
    Ref<Named> operator[](char name) const {
        for (const auto& item : items)
            if (item->name == name) return item;
        return nullptr;
    }
};

// Every visit removes the object being visited; all four are still reached, and the list ends
// empty.
TEST(ListWalk, RemovingTheCurrentObjectIsSafe) {
    Fixture f("ABCD");
    std::string visited = Walk(*f.list, [&](char n) { f.list->Remove(f[n]); });
    EXPECT_EQ(visited, "ABCD");
    EXPECT_EQ(f.list->Count(), 0);
}

// At the visit of `at`, every letter in `removed` is taken out. For example, at B removing B and
// C: B is already recorded, C is skipped, and D still follows, giving "ABD".
TEST(ListWalk, ObjectsRemovedBeforeTheirTurnAreSkipped) {
    struct Case {
        const char* name;
        char at;
        std::string removed;
        std::string visited;
    } cases[] = {
        {"the next one", 'A', "B", "ACD"},
        {"a later one", 'A', "C", "ABD"},
        {"the next two", 'B', "CD", "AB"},
        {"the current and the next", 'B', "BC", "ABD"},
        {"the last", 'C', "D", "ABC"},
    };
    for (const Case& c : cases) {
        Fixture f("ABCD");
        std::string visited = Walk(*f.list, [&](char n) {
            if (n != c.at) return;
            for (char r : c.removed) f.list->Remove(f[r]);
        });
        EXPECT_EQ(visited, c.visited) << c.name;
    }
}

// X always ends up in the list after C. It is visited when appended at A or B of ABC, but not when
// appended while at the last object or the only one.
TEST(ListWalk, AppendedObjectsAreVisitedUnlessAppendedAtTheLastObject) {
    struct Case {
        const char* name;
        std::string list;
        char at;
        std::string visited;
    } cases[] = {
        {"appended at the first of three", "ABC", 'A', "ABCX"},
        {"appended at the second of three", "ABC", 'B', "ABCX"},
        {"appended at the last", "ABC", 'C', "ABC"},
        {"appended at the only object", "A", 'A', "A"},
    };
    for (const Case& c : cases) {
        Fixture f(c.list);
        std::string visited = Walk(*f.list, [&](char n) {
            if (n == c.at) f.list->AddLast(Item('X'));
        });
        EXPECT_EQ(visited, c.visited) << c.name;
        EXPECT_EQ(Names(*f.list), c.list + "X") << c.name;
    }
}

TEST(ListWalk, ReplacingTheCurrentObjectFollowsTheAppendRule) {
    // An object that removes itself and appends its replacement: the replacement is
    // visited in the same walk only when something followed the object at its turn.
    Fixture middle("ABC");
    EXPECT_EQ(Walk(*middle.list,
                   [&](char n) {
                       if (n == 'B') {
                           middle.list->Remove(middle['B']);
                           middle.list->AddLast(Item('X'));
                       }
                   }),
              "ABCX");
    // Removing C makes B the last entry, so X, appended right after, waits for the next walk; the
    // list ends as A, B, X.
    Fixture last("ABC");
    EXPECT_EQ(Walk(*last.list,
                   [&](char n) {
                       if (n == 'C') {
                           last.list->Remove(last['C']);
                           last.list->AddLast(Item('X'));
                       }
                   }),
              "ABC");
    EXPECT_EQ(Names(*last.list), "ABX");
}

TEST(ListWalk, NextObjectRemovedThenAppendAtTheNewLast) {
    // Walking A of [A, B]: B goes, so A is now last; an object appended then is not visited.
    Fixture f("AB");
    std::string visited = Walk(*f.list, [&](char n) {
        if (n != 'A') return;
        f.list->Remove(f['B']);
        f.list->AddLast(Item('X'));
    });
    EXPECT_EQ(visited, "A");
    EXPECT_EQ(Names(*f.list), "AX");
}

// Clearing while at A means B and C are never visited, and the emptied list reports no first
// entry.
TEST(ListWalk, ClearDuringAWalkEndsIt) {
    Fixture f("ABC");
    EXPECT_EQ(Walk(*f.list, [&](char n) { if (n == 'A') f.list->Clear(); }), "A");
    EXPECT_EQ(f.list->Count(), 0);
    EXPECT_EQ(f.list->First(), nullptr);
}

// Remove matches the very object, not the letter. With a, twin, a it drops the first a and keeps
// the order twin, a; after the second a is gone, a third Remove finds nothing and returns false.
TEST(ListOperations, RemoveTakesTheFirstEntryHoldingThatVeryObject) {
    auto a = Item('A');
    auto twin = Item('A');  // equal name, other object
    auto list = CreateList();
    list->AddLast(a);
    list->AddLast(twin);
    list->AddLast(a);
    EXPECT_TRUE(list->Remove(a));
    EXPECT_EQ(list->ValueAtIndex(0), twin);
    EXPECT_EQ(list->ValueAtIndex(1), a);
    EXPECT_TRUE(list->Remove(a));
    EXPECT_FALSE(list->Remove(a));
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->First(), twin);
}

TEST(ListOperations, FrontBackIndexAndCopy) {
    Fixture f("BC");
    f.list->AddFirst(Item('A'));
    EXPECT_EQ(Names(*f.list), "ABC");
    EXPECT_EQ(As<Named>(f.list->ValueAtIndex(2))->name, 'C');
    // Indices outside 0 to Count-1 give null, whether past the end or negative.
    EXPECT_EQ(f.list->ValueAtIndex(3), nullptr);
    EXPECT_EQ(f.list->ValueAtIndex(-1), nullptr);

    // The copy holds the same objects in a list of its own, so removing A from the original leaves
    // the copy with all three.
    Ref<TList> copy = f.list->Copy();
    EXPECT_EQ(copy->ValueAtIndex(1), f.list->ValueAtIndex(1));  // same objects
    EXPECT_EQ(As<Named>(f.list->RemoveFirst())->name, 'A');
    EXPECT_EQ(Names(*f.list), "BC");
    EXPECT_EQ(Names(*copy), "ABC");  // a shallow copy, not a view
    EXPECT_EQ(f.list->Count(), 2);

    auto empty = CreateList();
    // RemoveFirst and First on an empty list give null rather than failing.
    EXPECT_EQ(empty->RemoveFirst(), nullptr);
    EXPECT_EQ(empty->First(), nullptr);
    EXPECT_EQ(Names(*empty), "");
}

// The list holds a shared reference. The object outlives the reset of the local reference and dies
// only when the list lets it go.
TEST(ListOperations, ObjectsLiveWhileReferenced) {
    std::weak_ptr<Named> watch;
    {
        auto list = CreateList();
        auto item = Item('A');
        watch = item;
        list->AddLast(item);
        item.reset();
        EXPECT_FALSE(watch.expired());  // the list keeps it
        // The pointer from lock() is a temporary, so once this statement ends nothing owns the
        // object.
        list->Remove(watch.lock());
        EXPECT_TRUE(watch.expired());
    }
}

// A million entries are released when the last reference to the list goes; the test passes only if
// that teardown finishes without exhausting the stack.
TEST(ListOperations, ALongListIsFreedWithoutDeepRecursion) {
    auto list = CreateList();
    for (int i = 0; i < 1000000; ++i) list->AddLast(Item('x'));
    list.reset();  // must not overflow the stack
    SUCCEED();
}

// As<T> gives the object for its own class and any base. It gives null for an unrelated class, for
// a base object asked for as derived, and for an empty reference.
TEST(ClassTest, AsGivesTheObjectOnlyForItsClassAndBases) {
    struct Base : Object {};
    struct Derived : Base {};
    struct Other : Object {};
    Ref<Object> derived = std::make_shared<Derived>();
    EXPECT_NE(As<Base>(derived), nullptr);
    EXPECT_NE(As<Derived>(derived), nullptr);
    EXPECT_EQ(As<Other>(derived), nullptr);
    EXPECT_EQ(As<Derived>(Ref<Object>(std::make_shared<Base>())), nullptr);
    EXPECT_EQ(As<Base>(Ref<Object>()), nullptr);
}

}  // namespace
