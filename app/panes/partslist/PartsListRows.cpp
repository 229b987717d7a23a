/*
 * Keeps the object list's rows as object serials plus an optional trailing background row, and
 * maps objects to kind icons and names. Load rebuilds the rows from the card and Matches compares
 * them with a fresh load; Add, Remove and the Move functions edit rows in place; PartOf turns a
 * row back into an object by serial; DropRow turns a drag's y position into a gap index that Drop
 * then applies.
 */
#include "app/panes/partslist/PartsListRows.h"

#include "framework/parts/BackGround.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "pictures/ImageParts.h"
#include "shapes/FigParts.h"
#include "text/FrameParts.h"
#include "view/PartKinds.h"

#include <algorithm>

namespace parts_list {

// The first matching test decides, so a set low bit of the flag word beats every class test; null
// gets the default icon 0 and name, and a figure kind outside 0 to 6 gets icon 0 with an empty
// name.
KindOfPart KindOf(const CVxParts* part, bool photoMode)
{
    using part_kind::IsKindOf;
    if (!part)
        return {};
    if (part->GetFlagWord() & 1)
        return {7, "図形部品"};
    if (IsKindOf(part, "CVxLineParts"))
        return {1, "直線"};
    if (const auto* figure = dynamic_cast<const CVxFigParts*>(part)) {
        switch (figure->GetKind()) {
        case 0: case 1: return {2, "四角形"};
        case 2: return {3, "多角形"};
        case 3: return {4, "円形"};
        case 4: case 5: case 6: return {5, "扇形"};
        default: return {0, ""};
        }
    }
    if (IsKindOf(part, "CVxPolyParts"))
        return {6, "連続直線"};
    if (IsKindOf(part, "CVxBezierParts"))
        return {7, "図形部品"};
    if (IsKindOf(part, "CVxArtTextParts"))
        return {17, "アートテキスト"};
    if (IsKindOf(part, "CVxCalendarParts"))
        return {18, "カレンダー"};
    if (IsKindOf(part, "CVxStampParts"))
        return {19, "印鑑"};
    if (const auto* frame = dynamic_cast<const CVxFrameParts*>(part)) {
        // Content type picks picture, QR or text, and an item group other than frameFreeText picks
        // the merged variant.
        const bool merged = frame->GetItemGroup() != frameFreeText;
        if (frame->GetContentType() == contentPicture)
            return {21, "流し込みイメージ"};
        if (frame->GetContentType() == contentQr)
            return merged ? KindOfPart{22, "流し込み電話帳登録"} : KindOfPart{13, "QRコード"};
        return merged ? KindOfPart{20, "流し込み文字"} : KindOfPart{8, "文字"};
    }
    if (const auto* picture = dynamic_cast<const CVxImageParts*>(part))
        return picture->IsDecoFrame() ? KindOfPart{16, "飾り枠"} : KindOfPart{9, "イメージ"};
    if (IsKindOf(part, "CVxWmfParts"))
        return {23, "メタファイル"};
    if (IsKindOf(part, "CVxBarcodeParts"))
        return {10, "バーコード"};
    if (IsKindOf(part, "CVxOLEParts"))
        return {11, "オブジェクト"};
    if (IsKindOf(part, "CVxGroupParts"))
        return {12, "グループ"};
    if (IsKindOf(part, "CVxBackGround"))
        return photoMode ? KindOfPart{15, "写真"} : KindOfPart{14, "背景"};
    return {};
}

bool ListsBackground(const CVxPartsPage& card)
{
    const CVxBackGround* background = card.GetBackGround();
    if (!background)
        return false;
    const FILL_PARAM& fill = background->GetFill();
    // Only a solid fill with face colour 0xFFFFFF leaves the background out; any other mode or
    // colour lists it.
    return !(fill.mode == fillSolid && fill.faceColor == 0xFFFFFF);
}

void Rows::Load(const CVxPartsPage& card)
{
    m_rows.clear();
    for (const CVxParts* part : card.GetPartList())
        m_rows.push_back({part->GetSerial(), false});
    if (ListsBackground(card))
        m_rows.push_back({card.GetBackGround()->GetSerial(), true});
}

int32_t Rows::IndexOf(uint32_t serial) const
{
    if (serial == 0)
        return -1;
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [serial](const Row& row) { return row.serial == serial; });
    return it == m_rows.end() ? -1 : int32_t(it - m_rows.begin());
}

CVxParts* Rows::PartOf(const CVxPartsPage& card, int32_t row) const
{
    if (row < 0 || row >= Count() || m_rows[std::size_t(row)].serial == 0)
        return nullptr;
    const Row& entry = m_rows[std::size_t(row)];
    // A background row resolves only through the card's background and only while its serial still
    // matches; other rows search the object list.
    if (entry.background) {
        CVxBackGround* background = card.GetBackGround();
        return background && background->GetSerial() == entry.serial ? background : nullptr;
    }
    for (CVxParts* part : card.GetPartList())
        if (part->GetSerial() == entry.serial)
            return part;
    return nullptr;
}

bool Rows::Matches(const CVxPartsPage& card) const
{
    // Comparing with a fresh load means a blanked row, an added or missing object or a changed
    // order all make this false.
    Rows fresh;
    fresh.Load(card);
    return std::equal(m_rows.begin(), m_rows.end(), fresh.m_rows.begin(), fresh.m_rows.end(),
                      [](const Row& a, const Row& b) { return a.serial == b.serial && a.background == b.background; });
}

bool Rows::Add(uint32_t serial, bool background)
{
    // Zero and already-listed serials are refused; objects go to row 0, a background to the end.
    if (serial == 0 || IndexOf(serial) >= 0)
        return false;
    if (background)
        m_rows.push_back({serial, true});
    else
        m_rows.insert(m_rows.begin(), Row{serial, false});
    return true;
}

void Rows::Remove(uint32_t serial, bool purge)
{
    if (const int32_t row = IndexOf(serial); row >= 0)
        m_rows[std::size_t(row)].serial = 0;
    // Purge deletes every blanked row, including ones blanked earlier without purge.
    if (purge)
        std::erase_if(m_rows, [](const Row& row) { return row.serial == 0; });
}

int32_t Rows::MoveToTop(uint32_t serial)
{
    const int32_t row = IndexOf(serial);
    if (row <= 0)
        return -1;
    // Rotating the row to the front shifts the rows above it down by one: A B C with C moved gives
    // C A B.
    std::rotate(m_rows.begin(), m_rows.begin() + row, m_rows.begin() + row + 1);
    return 0;
}

int32_t Rows::MoveUp(uint32_t serial)
{
    const int32_t row = IndexOf(serial);
    if (row <= 0)
        return -1;
    std::swap(m_rows[std::size_t(row)], m_rows[std::size_t(row - 1)]);
    return row - 1;
}

int32_t Rows::MoveDown(uint32_t serial)
{
    const int32_t row = IndexOf(serial);
    // Refuses when the next row is the background: with A B C plus background, C at row 2 has row
    // + 1 == 3 == Count() - 1.
    if (row < 0 || row + 1 >= Count() || (HasBackgroundRow() && row + 1 == Count() - 1))
        return -1;
    std::swap(m_rows[std::size_t(row)], m_rows[std::size_t(row + 1)]);
    return row + 1;
}

int32_t Rows::MoveToBottom(uint32_t serial)
{
    const int32_t row = IndexOf(serial);
    // last is the lowest object row; with A B C plus background, MoveToBottom(A) gives B C A plus
    // background and answers 2.
    const int32_t last = HasBackgroundRow() ? Count() - 2 : Count() - 1;
    if (row < 0 || row >= last)
        return -1;
    std::rotate(m_rows.begin() + row, m_rows.begin() + row + 1, m_rows.begin() + last + 1);
    return last;
}

std::vector<uint32_t> Rows::Order() const
{
    std::vector<uint32_t> order;
    for (const Row& row : m_rows)
        if (!row.background && row.serial != 0)
            order.push_back(row.serial);
    return order;
}

int32_t Rows::Drop(int32_t dragged, int32_t target)
{
    const int32_t count = Count();
    if (dragged < 0 || dragged >= count || target < 0 || target > count || m_rows[std::size_t(dragged)].background)
        return -1;
    int32_t index = 0;
    if (target == count) {
        index = count - 1;
    } else {
        // The gaps just above and below the dragged row change nothing; past it the index drops by
        // one because erasing shifts later rows: A B C D, dragged 0 to target 3 gives B C A D.
        if (target == dragged + 1)
            return -1;
        index = target > dragged ? target - 1 : target;
    }
    if (index == dragged)
        return -1;
    const Row moved = m_rows[std::size_t(dragged)];
    m_rows.erase(m_rows.begin() + dragged);
    m_rows.insert(m_rows.begin() + index, moved);
    // A background row always ends the list, wherever the drop put it.
    std::stable_partition(m_rows.begin(), m_rows.end(), [](const Row& row) { return !row.background; });
    const int32_t now = IndexOf(moved.serial);
    // A drop below the background is pulled back by the partition and may land where it started,
    // which counts as no move.
    return now == dragged ? -1 : now;
}

int32_t DropRow(int32_t y, const std::vector<int32_t>& rowTops)
{
    const int32_t rows = int32_t(rowTops.size()) - 1;
    if (rows <= 0)
        return 0;
    // With tops 0, 20, 40, 60 the middles are 10, 30, 50: y 5 gives 0, y 25 gives 1, y 55 gives 3.
    const auto middle = [&](int32_t row) { return (rowTops[std::size_t(row)] + rowTops[std::size_t(row + 1)]) / 2; };
    if (y <= middle(0))
        return 0;
    if (y > middle(rows - 1))
        return rows;
    for (int32_t k = 0; k + 1 < rows; ++k)
        if (y > middle(k) && y <= middle(k + 1))
            return k + 1;
    return rows;
}

} // namespace parts_list
