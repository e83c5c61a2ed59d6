/*
 * Checks how the lists of the script engine grow, shrink and answer requests outside their range,
 * and how named variables are found. No script runs; the lists are filled directly. Expected
 * capacities follow from the number of changes made so far, so the order of the calls within a
 * test matters.
 */
#include "script/engine/ifs_utl.h"
#include "script/engine/ifs_var.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::script {
namespace {

// Builds marker pointers that are compared but never followed. The 1 is added so that Item(0)
// differs from null, which Get returns for an index out of range.
void* Item(int i) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1));
}

TEST(TIfList, GrowsInStepsOfThirtyTwo) {
    TIfList list;
    EXPECT_EQ(list.Capacity(), 16u);
    for (int i = 0; i < 16; ++i)
        list.Add(Item(i));
    EXPECT_EQ(list.Capacity(), 16u);
    // The 17th item no longer fits into 16 slots, so one step of 32 is added.
    list.Add(Item(16));
    EXPECT_EQ(list.Capacity(), 48u);
    std::vector<void*> many(40, Item(0));
    list.AddMany(many.data(), 40); // 57 > 48: grows by 40 rounded up to 64
    EXPECT_EQ(list.Capacity(), 112u);
    EXPECT_EQ(list.Count(), 57u);
}

TEST(TIfList, CompactsAfterMoreThan128Changes) {
    TIfList list;
    // The capacity goes from 16 through 48 and 80 to 112. These 100 additions count as changes
    // too, so 28 deletions bring the total to exactly 128.
    for (int i = 0; i < 100; ++i)
        list.Add(Item(i));
    EXPECT_EQ(list.Capacity(), 112u);
    for (int i = 0; i < 28; ++i)
        list.Delete(list.Count() - 1); // 128 changes: not yet
    EXPECT_EQ(list.Capacity(), 112u);
    list.Delete(0); // the 129th change compacts to 71 rounded up to 96
    EXPECT_EQ(list.Count(), 71u);
    EXPECT_EQ(list.Capacity(), 96u);
    EXPECT_EQ(list.Get(0), Item(1));
    list.Clear(); // never below 64 slots
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Capacity(), 64u);
}

TEST(TIfList, OutOfRangeAccessIsHarmless) {
    TIfList list;
    list.Delete(0);
    // Writing past the end is ignored and does not extend the list, so the slot still reads as
    // null.
    list.Set(0, Item(0));
    EXPECT_EQ(list.Get(0), nullptr);
    list.Add(Item(1));
    list.Add(Item(2));
    list.Add(Item(1));
    list.Remove(Item(1)); // the first slot holding it
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Get(0), Item(2));
    EXPECT_EQ(list.Get(1), Item(1));
    list.Set(1, Item(5));
    EXPECT_EQ(list.Get(1), Item(5));
    list.Delete(7);
    EXPECT_EQ(list.Count(), 2u);
}

TEST(TIfStringList, AddGetSetDelete) {
    TIfStringList list;
    list.Add("a");
    list.Add("b");
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Get(1), "b");
    EXPECT_EQ(list.Get(5), "");
    // Index 5 does not exist, so this adds nothing.
    list.Set(5, "x");
    list.Set(0, "c");
    list.Delete(1);
    list.Delete(9);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Get(0), "c");
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(TIFNamedVariableList, FindsFirstMatchBeforeAndAfterIndexing) {
    TTypeList types;
    types.RegisterBuiltins();
    TIFNamedVariableList list;
    for (int i = 0; i < 40; ++i)
        list.Add(NewValue(types.LongIntType()), "V" + std::to_string(i));
    list.Add(NewValue(types.StringType()), "V3"); // a second V3 never wins
    EXPECT_EQ(list.Find("V3"), 3);
    EXPECT_EQ(list.Find("V39"), 39);
    EXPECT_EQ(list.Find("NONE"), -1);
    // With the first V3 renamed, the later one at index 40 has to be found. An index of names
    // built by the earlier lookups must not answer with the old position.
    list.Rename(3, "W");
    EXPECT_EQ(list.Find("V3"), 40);
    EXPECT_EQ(list.Find("W"), 3);
    // Delete hands the value over to the caller and moves the later entries down by one, so W goes
    // from 3 to 2.
    TIfVariantPtr taken = list.Delete(0);
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(list.Find("W"), 2);
    EXPECT_EQ(list.Value(500), nullptr);
    EXPECT_EQ(list.Name(500), "");
    list.Truncate(5);
    EXPECT_EQ(list.Count(), 5u);
    // V39 had moved to 38 and was cut off with the rest, so the lookup must forget it as well.
    EXPECT_EQ(list.Find("V39"), -1);
}

} // namespace
} // namespace corvane::script
