#pragma once
// The resource string table, keyed by resource number. Texts are kept as
// UTF-8 in the source and handed out as CP932; an unknown number gives "".
#include <cstdint>
#include <initializer_list>
#include <string>

namespace string_table {
std::string Load(uint32_t id);        // CP932
std::string LoadUtf8(uint32_t id);
// The text with its first "%1" replaced by the (CP932) argument.
std::string LoadWith(uint32_t id, const std::string& argument);
// The text with its "%s" replaced, in order, by the (CP932) arguments.
std::string LoadFormat(uint32_t id, std::initializer_list<std::string> arguments);
} // namespace string_table

// Resource numbers used by name in the code.
namespace string_id {
constexpr uint32_t kApplicationTitle = 57344;
constexpr uint32_t kUntitled = 57345; // the title of a new document
}
