#pragma once
// The rows of the object list, apart from the widget: which object each row
// shows (by the object's serial, so that no row outlives its object), the
// kind name and icon of an object, the row moves that follow the card's
// z-order, and where a dragged row lands.
#include <cstdint>
#include <string>
#include <vector>

class CVxParts;
class CVxPartsPage;

namespace parts_list {

// The number of kind icons and the name and icon of an object.
constexpr int32_t kIconCount = 24;
struct KindOfPart {
    int32_t icon = 0;
    const char* name = "???"; // UTF-8
};
KindOfPart KindOf(const CVxParts* part, bool photoMode);

// A background that is anything but plain white gets a row.
bool ListsBackground(const CVxPartsPage& card);

struct Row {
    uint32_t serial = 0; // 0: a blanked row (its object went away)
    bool background = false;
};

class Rows {
public:
    // Every object of the card from the top of the z-order down, then the
    // background when it is listed.
    void Load(const CVxPartsPage& card);
    const std::vector<Row>& Get() const { return m_rows; }
    int32_t Count() const { return int32_t(m_rows.size()); }
    int32_t IndexOf(uint32_t serial) const;
    // The object of a row on the card (null when it is gone or blanked).
    CVxParts* PartOf(const CVxPartsPage& card, int32_t row) const;
    // Rows whose serials no longer match the card's objects, in order.
    bool Matches(const CVxPartsPage& card) const;

    // A new object on top (a background at the end); false when it is
    // listed already.
    bool Add(uint32_t serial, bool background);
    // Blanks the object's row; purge deletes every blanked row.
    void Remove(uint32_t serial, bool purge);
    // Each answers the object's new row, or -1 when nothing moved.
    int32_t MoveToTop(uint32_t serial);
    int32_t MoveUp(uint32_t serial);
    // Never below a background row at the end.
    int32_t MoveDown(uint32_t serial);
    int32_t MoveToBottom(uint32_t serial);

    // The serials of the objects in row order, the background left out.
    std::vector<uint32_t> Order() const;

    // Moves the dragged row to the drop target (a row index, or Count() for
    // the end) and keeps a background row last. Answers the dragged
    // object's new row, or -1 when the drop changes nothing.
    int32_t Drop(int32_t dragged, int32_t target);

private:
    bool HasBackgroundRow() const { return !m_rows.empty() && m_rows.back().background; }
    std::vector<Row> m_rows;
};

// The drop target of a dragged row whose centre is at y: rowTops holds the
// top of every row and, last, the bottom of the last row. 0 above the
// middle of row 0, the row count below the middle of the last row, else
// the row k + 1 when y lies between the middles of rows k and k + 1.
int32_t DropRow(int32_t y, const std::vector<int32_t>& rowTops);

} // namespace parts_list
