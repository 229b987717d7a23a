#pragma once
// The system's reason for a failed file operation (an errno value) as the
// program's messages tell it, in CP932.
#include <string>
#include <system_error>

// The text of the error number; one the program has no text of is told by
// its number and the C library's own text.
std::string SystemErrorText(int error);
// The same for an error code of the system's category; any other code is
// told by its own message.
std::string SystemErrorText(const std::error_code& error);
