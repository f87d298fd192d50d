#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/InlineFunction.h"

namespace {

using Engine::InlineFunction;

// Small and large callables (the large one lands in a recycled block) behave like std::function:
// copies are independent, a move leaves the source empty, what they hold is destroyed exactly once.
TEST(InlineFunctionTest, SmallAndLargeCallablesCopyMoveAndDestroyLikeStdFunction) {
    auto counter = std::make_shared<int>(0);
    std::array<int, 40> big{};
    big[39] = 5;
    const std::vector<InlineFunction<int(int)>> made = {
        InlineFunction<int(int)>([counter](int x) { return x + ++*counter; }),
        InlineFunction<int(int)>([counter, big](int x) { return x + big[39] + ++*counter; }),
    };
    EXPECT_EQ(counter.use_count(), 3);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        InlineFunction<int(int)> copy = made[i];
        EXPECT_EQ(counter.use_count(), 4);
        InlineFunction<int(int)> moved = std::move(copy);
        EXPECT_FALSE(copy);
        ASSERT_TRUE(moved);
        EXPECT_GT(moved(10), 10);
        moved = nullptr;
        EXPECT_EQ(counter.use_count(), 3);
    }
}

TEST(InlineFunctionTest, AnEmptyStdFunctionStaysEmptyAndCallingNothingThrows) {
    const std::function<void()> none;
    InlineFunction<void()> f = none;
    EXPECT_FALSE(f);
    EXPECT_THROW(f(), std::bad_function_call);
    int calls = 0;
    const std::function<void()> some = [&calls] { ++calls; };
    f = some;
    f();
    EXPECT_EQ(calls, 1);
}

}  // namespace
