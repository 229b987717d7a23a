/*
 * MulDiv scales with a 64-bit product and rounds the result, and CrtSrand and CrtRand share one
 * process-wide CrtRandom.
 */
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
    // Adding half the divisor before dividing rounds half away from zero: MulDiv(3, 1, 2) gives (3
    // + 1) / 2 = 2, and MulDiv(-3, 1, 2) gives -2.
    const uint64_t quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > uint64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1u : 0u))
        return -1;
    return negative ? int32_t(-int64_t(quotient)) : int32_t(quotient);
}

namespace {
CrtRandom& ProcessRandom()
{
    // Seeded with 1, so CrtRand without a prior CrtSrand repeats one fixed sequence.
    static CrtRandom generator(1);
    return generator;
}
}

void CrtSrand(uint32_t seed) { ProcessRandom().Seed(seed); }
int32_t CrtRand() { return ProcessRandom().Next(); }
