/*
 * Checks EndlessList as a list with a current position: NextItem and PreviousItem move it, wrap at
 * either end and return the item they land on, while CurrentItem reads it without moving. The
 * tests also edit the public Items vector directly, so the position has to cope with contents that
 * change under it.
 */
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Utilities/EndlessList.h"

using TulverminkRemaster::Utilities::EndlessList;

namespace {

TEST(EndlessListTest, StepsWrapAroundBothEnds) {
    EndlessList<std::string> list{"a", "b", "c"};
    EXPECT_EQ(list.CurrentItem(), "a");
    EXPECT_EQ(list.NextItem(), "b");
    EXPECT_EQ(list.NextItem(), "c");
    EXPECT_EQ(list.NextItem(), "a");
    EXPECT_EQ(list.CurrentItem(), "a");

    EXPECT_EQ(list.PreviousItem(), "c");
    EXPECT_EQ(list.CurrentItem(), "c");
    EXPECT_EQ(list.PreviousItem(), "b");
    EXPECT_EQ(list.PreviousItem(), "a");
}

TEST(EndlessListTest, HoldsACopyOfTheSequence) {
    std::array<int, 2> source{4, 5};
    EndlessList<int> list(source);
    source[0] = 9;
    EXPECT_EQ(list.CurrentItem(), 4);
    // CurrentItem hands out a reference, so this write lands in Items, while the change to source
    // above did not.
    list.CurrentItem() = 6;
    EXPECT_EQ(list.Items, (std::vector<int>{6, 5}));
    EndlessList<int> single(std::vector<int>{1});
    EXPECT_EQ(single.NextItem(), 1);
    EXPECT_EQ(single.PreviousItem(), 1);
}

TEST(EndlessListTest, AnEmptyListThrowsInsteadOfReadingPastItsEnd) {
    EndlessList<int> empty;
    EXPECT_THROW(empty.CurrentItem(), std::out_of_range);
    EXPECT_THROW(empty.NextItem(), std::out_of_range);
    EXPECT_THROW(empty.PreviousItem(), std::out_of_range);
    // Nothing moved: the first item added is the current one.
    empty.Items.push_back(8);
    EXPECT_EQ(empty.CurrentItem(), 8);

    EndlessList<int> shortened{1, 2, 3};
    shortened.NextItem();
    shortened.NextItem();
    // Two steps left the position at index 2, beyond the one remaining item. Reading there throws,
    // but a step wraps to index 0 and recovers.
    shortened.Items.resize(1);
    EXPECT_THROW(shortened.CurrentItem(), std::out_of_range);
    EXPECT_EQ(shortened.NextItem(), 1);
}

}  // namespace
