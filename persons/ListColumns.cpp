/*
 * Keeps the person list's columns as three comma-joined number lists in the profile, falling back
 * to built-in defaults, and keeps the column dialog's choice of shown fields.
 * ListColumnSettings::Read loads the ids, widths and order lists independently, so their lengths
 * can differ. FieldOfColumn, WidthOfColumn and IdsInDisplayOrder therefore check every index
 * against the list it reads. Apply replaces the ids with the dialog's choice, carries each field's
 * old width over by field id and resets the order to identity. ColumnChoice keeps the shown ids
 * free of repeats and gives the remaining ids as available.
 */
#include "persons/ListColumns.h"

#include "persons/PersonFields.h"
#include "platform/core/Profile.h"

#include <algorithm>
#include <charconv>

namespace {

// The default shown field ids for "ItemList". Their count (7) also sizes the default widths (seven
// times kDefaultColumnWidth) and the default order (0 to 6).
const std::vector<int32_t> kDefaultIds{0, 7, 8, 9, 10, 22, 30};

int32_t FieldCount() { return int32_t(ListablePersonFields().size()); }

// The defaults are formatted as the fallback text and parsed the same way as a stored value.
std::vector<int32_t> ReadList(const Profile& profile, const char* key, const std::vector<int32_t>& defaults)
{
    return ParseIntList(profile.GetString("Config", key, FormatIntList(defaults)));
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

// Each comma-separated piece gives one value. Example: "3, x,,5" gives {3,0,0,5}, and "1," gives
// {1,0}, because the empty piece after the last comma reads as 0. Only a wholly empty text gives
// no values.
std::vector<int32_t> ParseIntList(std::string_view text)
{
    std::vector<int32_t> values;
    if (text.empty())
        return values;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        int32_t value = 0;
        const char* begin = piece.data();
        while (begin < piece.data() + piece.size() && *begin == ' ')
            ++begin;
        // from_chars stops at the first non-digit without failing, so "12x" reads as 12. Only a
        // piece that begins with no number reads as 0.
        if (std::from_chars(begin, piece.data() + piece.size(), value).ec != std::errc())
            value = 0;
        values.push_back(value);
        if (comma == std::string_view::npos)
            return values;
        text.remove_prefix(comma + 1);
    }
}

// Example: {0,7,8} gives "0,7,8"; an empty list gives "".
std::string FormatIntList(const std::vector<int32_t>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

ListColumnSettings ListColumnSettings::Read(const Profile& profile)
{
    ListColumnSettings settings;
    settings.ids = ReadList(profile, "ItemList", kDefaultIds);
    settings.widths = ReadList(profile, "ItemWidth", std::vector<int32_t>(kDefaultIds.size(), kDefaultColumnWidth));
    std::vector<int32_t> identity(kDefaultIds.size());
    for (std::size_t i = 0; i < identity.size(); ++i)
        identity[i] = int32_t(i);
    settings.order = ReadList(profile, "ItemOrder", identity);
    return settings;
}

void ListColumnSettings::Write(Profile& profile) const
{
    profile.WriteString("Config", "ItemList", FormatIntList(ids));
    profile.WriteString("Config", "ItemWidth", FormatIntList(widths));
    profile.WriteString("Config", "ItemOrder", FormatIntList(order));
}

int32_t ListColumnSettings::FieldOfColumn(std::size_t p) const
{
    // A repeated id yields -1 for every occurrence after the first. Example: with ids {3,5,3},
    // column 2 gives -1 and column 0 gives 3.
    if (p >= ids.size() || ids[p] < 0 || ids[p] >= FieldCount())
        return -1;
    return std::find(ids.begin(), ids.begin() + std::ptrdiff_t(p), ids[p]) == ids.begin() + std::ptrdiff_t(p) ? ids[p]
                                                                                                            : -1;
}

int32_t ListColumnSettings::WidthOfColumn(std::size_t p) const
{
    // A column past the stored widths gets the default, so a widths list shorter than ids is
    // tolerated.
    return p < widths.size() ? widths[p] : kDefaultColumnWidth;
}

std::vector<int32_t> ListColumnSettings::IdsInDisplayOrder() const
{
    std::vector<int32_t> shown;
    for (int32_t column : order)
        if (column >= 0 && std::size_t(column) < ids.size())
            shown.push_back(ids[std::size_t(column)]);
    return shown.size() == ids.size() ? shown : ids;
}

bool ListColumnSettings::Apply(const std::vector<int32_t>& chosen, bool equalise)
{
    const bool changed = chosen != ids;
    bool equaliseNow = false;
    // Checks the widths before the ids change, and only for the current columns. Equalising
    // happens only when at least one of them differs from the default.
    for (std::size_t p = 0; p < ids.size(); ++p)
        equaliseNow = equaliseNow || (equalise && WidthOfColumn(p) != kDefaultColumnWidth);
    if (changed) {
        std::vector<int32_t> newWidths;
        // Widths follow the field, not the position. Example: ids {0,7} with widths {100,120} and
        // chosen {7,9} give widths {120,75}.
        for (int32_t id : chosen) {
            const auto old = std::find(ids.begin(), ids.end(), id);
            newWidths.push_back(old != ids.end() ? WidthOfColumn(std::size_t(old - ids.begin())) : kDefaultColumnWidth);
        }
        ids = chosen;
        widths = std::move(newWidths);
        // After a new choice, the display order restarts as 0, 1, 2 and so on.
        order.resize(ids.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int32_t(i);
    }
    if (equaliseNow)
        widths.assign(ids.size(), kDefaultColumnWidth);
    return changed || equaliseNow;
}

std::vector<int32_t> ColumnChoice::Available() const
{
    // Gives every field id not shown, in ascending id order.
    std::vector<int32_t> available;
    for (int32_t id = 0; id < FieldCount(); ++id)
        if (!Contains(m_shown, id))
            available.push_back(id);
    return available;
}

void ColumnChoice::Add(int32_t id)
{
    // Ids outside the listable fields and ids already shown are ignored.
    if (id >= 0 && id < FieldCount() && !Contains(m_shown, id))
        m_shown.push_back(id);
}

void ColumnChoice::Remove(std::size_t place)
{
    if (place < m_shown.size())
        m_shown.erase(m_shown.begin() + std::ptrdiff_t(place));
}

void ColumnChoice::AddAll()
{
    m_shown.clear();
    for (int32_t id = 0; id < FieldCount(); ++id)
        m_shown.push_back(id);
}

void ColumnChoice::RemoveAll() { m_shown.clear(); }
