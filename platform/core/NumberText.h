#pragma once
// Numbers in text as the C run time of the original reads and writes them,
// but never dependent on the locale: stored files and the size texts that
// are written and read back keep "." as the decimal point everywhere.
#include <cstdint>
#include <string>
#include <string_view>

namespace c_number {

// atoi / atof: leading white space, an optional sign, then a number; 0 when
// there is none.
int32_t ToInt(std::string_view text);
double ToDouble(std::string_view text);

// printf "%.<decimals>f".
std::string Fixed(double value, int decimals);

} // namespace c_number
