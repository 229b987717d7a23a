#pragma once
// The arithmetic of the Windows run time that stored results depend on.
#include <cmath>
#include <cstdint>
#include <limits>

// a * b / c with a 64-bit product, rounded half away from zero; -1 when c is 0
// or the result does not fit 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// Truncation toward zero that never invokes undefined behaviour: NaN gives 0,
// values beyond the int range saturate. Inline: layout and drawing call
// these for every character and point.
inline int32_t TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// Rounds half away from zero, saturating like TruncToInt.
inline int32_t RoundHalfAway(double value)
{
    return TruncToInt(value < 0 ? value - 0.5 : value + 0.5);
}

// The C run-time random generator of the original: seed * 214013 + 2531011,
// 15-bit results. One instance per use keeps results repeatable.
class CrtRandom {
public:
    explicit CrtRandom(uint32_t seed = 1) : m_state(seed) {}
    void Seed(uint32_t seed) { m_state = seed; }
    int32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int32_t((m_state >> 16) & 0x7FFF);
    }
    static constexpr int32_t kMax = 0x7FFF;

private:
    uint32_t m_state;
};

// The process-wide generator, as srand/rand of the run time.
void CrtSrand(uint32_t seed);
int32_t CrtRand();
