#include "game/level/ColorCodes.h"

#include <gtest/gtest.h>

#include <climits>

using namespace game;

namespace {

// Codes come from outside (level files, saves): every int is a code, none overflows the test.
TEST(ColorCodesTest, OnlyTheButterflyAndTheBallAreSpecial) {
    const std::pair<int, bool> cases[] = {{-2, true},           {-3, true},      {-1, false},
                                          {0, false},           {-4, false},     {INT_MAX, false},
                                          {INT_MAX - 2, false}, {INT_MIN, false}};
    for (auto [code, special] : cases) EXPECT_EQ(IsSpecialColor(code), special) << code;
}

}  // namespace
