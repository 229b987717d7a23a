#include "platform/core/WinMath.h"

#include <cmath>
#include <limits>

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = int64_t(a) * int64_t(b);
    const bool negative = (product < 0) != (c < 0);
    const uint64_t magnitude = product < 0 ? uint64_t(-product) : uint64_t(product);
    const uint64_t divisor = c < 0 ? uint64_t(-int64_t(c)) : uint64_t(c);
    const uint64_t quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > uint64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1u : 0u))
        return -1;
    return negative ? int32_t(-int64_t(quotient)) : int32_t(quotient);
}

int32_t TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

int32_t RoundHalfAway(double value)
{
    return TruncToInt(value < 0 ? value - 0.5 : value + 0.5);
}

namespace {
CrtRandom& ProcessRandom()
{
    static CrtRandom generator(1);
    return generator;
}
}

void CrtSrand(uint32_t seed) { ProcessRandom().Seed(seed); }
int32_t CrtRand() { return ProcessRandom().Next(); }
