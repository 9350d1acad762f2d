/*
 * Checks the list helpers by properties that hold whatever the random draw gives: no element is
 * lost or added, picks are members of the list, and a pair swaps about half the time. The last
 * case checks that a type's name comes without its namespace.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/ListShuffler.h"
#include "frame/SimpleTypeName.h"

namespace frametest {

using Quorlin::Casual::SDK::ListShuffler;

TEST(ListShufflerTest, ShuffleKeepsTheElementsAndSwapsPairsHalfTheTime) {
    std::vector<int> empty;
    ListShuffler::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{5};
    ListShuffler::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});

    int swapped = 0;
    const int TRIALS = 4000;
    for (int i = 0; i < TRIALS; ++i) {
        std::vector<int> pair{1, 2};
        ListShuffler::Shuffle(pair);
        swapped += pair[0] == 2 ? 1 : 0;
    }
    // For a fair shuffle the standard deviation of this share is sqrt(0.25 / 4000), about 0.008,
    // so the 0.05 margin (1800 to 2200 swaps) is some six deviations wide.
    EXPECT_NEAR(swapped / double(TRIALS), 0.5, 0.05);

    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    ListShuffler::Shuffle(many);
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ListShufflerTest, RandomPicksComeFromTheList) {
    std::vector<int> list{3, 4, 5};
    for (int i = 0; i < 50; ++i) {
        int v = ListShuffler::GetRandomFromList(list);
        EXPECT_TRUE(v >= 3 && v <= 5);
    }
    int picked = ListShuffler::GetRandomFromShuffled(list);
    EXPECT_NE(std::find(list.begin(), list.end(), picked), list.end());
}

namespace inner {
struct Named {};
}  // namespace inner

TEST(SimpleTypeNameTest, StripsNamespaces) {
    EXPECT_EQ(Quorlin::AppSDK::Core::SimpleTypeName<inner::Named>(), "Named");
}

}  // namespace frametest
