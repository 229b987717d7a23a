#pragma once
// The columns of the person editor's list: which listable fields are shown
// (ids into ListablePersonFields()), their widths and display order, kept
// in the profile section "Config" as "ItemList", "ItemWidth", "ItemOrder";
// and the choice the column dialog edits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Profile;

constexpr int32_t kDefaultColumnWidth = 75;

// Decimal numbers joined by ","; a piece that is no number reads as 0, an
// empty text as no number.
std::vector<int32_t> ParseIntList(std::string_view text);
std::string FormatIntList(const std::vector<int32_t>& values);

struct ListColumnSettings {
    std::vector<int32_t> ids;    // the shown fields, in column index order
    std::vector<int32_t> widths; // per column index
    std::vector<int32_t> order;  // the display order of the column indexes

    static ListColumnSettings Read(const Profile& profile);
    void Write(Profile& profile) const;

    // The field of column p; -1 for an id outside the fields or a repeat
    // of an earlier column's id (such a column has no title and no texts).
    int32_t FieldOfColumn(std::size_t p) const;
    int32_t WidthOfColumn(std::size_t p) const;
    // The shown ids as the user sees them: ids[order[i]].
    std::vector<int32_t> IdsInDisplayOrder() const;
    // Takes the column dialog's choice; a new column keeps the width its
    // field had as a column, or gets the default. With equalise every width
    // becomes the default when some differs. True when the list's columns
    // must be built again.
    bool Apply(const std::vector<int32_t>& chosen, bool equalise);
};

// The column dialog's two lists: the shown ids in order, the rest available
// in id order.
class ColumnChoice {
public:
    explicit ColumnChoice(std::vector<int32_t> shown) : m_shown(std::move(shown)) {}
    const std::vector<int32_t>& Shown() const { return m_shown; }
    std::vector<int32_t> Available() const;
    void Add(int32_t id);           // to the end of the shown ids
    void Remove(std::size_t place); // the following ids move up
    void AddAll();                  // every id, in id order
    void RemoveAll();

private:
    std::vector<int32_t> m_shown;
};
