/*
 * Looks up resource texts by number in a table built from the included number/text pairs, and
 * hands them out as UTF-8, as CP932, or as CP932 with placeholders filled.
 */
#include "resources/StringTable.h"

#include "platform/core/Cp932.h"

#include <string_view>
#include <unordered_map>

namespace string_table {
namespace {
const std::unordered_map<uint32_t, std::string_view>& Table()
{
    static const std::unordered_map<uint32_t, std::string_view> table = {
#include "resources/strings.inc"
    };
    return table;
}
} // namespace

std::string LoadUtf8(uint32_t id)
{
    const auto it = Table().find(id);
    // An unknown number gives an empty string, and Load, LoadWith and LoadFormat then work on that
    // empty text.
    return it == Table().end() ? std::string() : std::string(it->second);
}

std::string Load(uint32_t id) { return cp932::FromUtf8(LoadUtf8(id)); }

std::string LoadWith(uint32_t id, const std::string& argument)
{
    std::string text = Load(id);
    const std::size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

std::string LoadFormat(uint32_t id, std::initializer_list<std::string> arguments)
{
    std::string text = Load(id);
    std::size_t from = 0;
    for (const std::string& argument : arguments) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, argument);
        // The search resumes after the inserted text, so a "%s" inside an argument is kept.
        // Surplus arguments are dropped and surplus "%s" stay. Example: "%s of %s" with {"3",
        // "10"} gives "3 of 10".
        from = at + argument.size();
    }
    return text;
}
} // namespace string_table
