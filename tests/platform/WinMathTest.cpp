/*
 * Checks the integer helpers that imitate run-time library arithmetic. MulDiv rounds half away
 * from zero and returns -1 on a zero divisor or an int32 overflow. Truncation clamps instead of
 * overflowing. A seeded random sequence is reproduced both by a CrtRandom object and by the
 * CrtSrand/CrtRand pair.
 */
#include "platform/core/WinMath.h"

#include <gtest/gtest.h>
#include <limits>

TEST(WinMath, MulDivRoundsHalfAwayFromZeroAndFailsOnZeroDivisor)
{
    struct Case { int32_t a, b, c, expected; };
    const Case cases[] = {
        {10, 1, 4, 3},    // 2.5 -> 3
        {-10, 1, 4, -3},  // -2.5 -> -3
        {10, -1, -4, 3},
        {7, 1, 2, 4},
        {254, 100, 720, 35}, // 35.27
        {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},
        {0x7FFFFFFF, 4, 2, -1}, // overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(WinMath, TruncationNeverInvokesUndefinedBehaviour)
{
    EXPECT_EQ(TruncToInt(2.9), 2);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    // NaN maps to 0, and values beyond the int32 range saturate at its limits, so no out-of-range
    // cast is made.
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncToInt(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncToInt(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(2.5), 3);
}

TEST(WinMath, RandomSequenceIsTheRunTimeOne)
{
    CrtRandom random(1);
    // The first values of the run-time generator seeded with 1.
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(random.Next(), 18467);
    EXPECT_EQ(random.Next(), 6334);
    // Reseeding the shared CrtRand state with 1 restarts the same sequence, so its first value
    // equals the object's first value.
    CrtSrand(1);
    EXPECT_EQ(CrtRand(), 41);
}
