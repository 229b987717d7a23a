/*
 * Holds the start guide's hot areas as fixed client rectangles and tracks which one is
 * highlighted. Pointer moves, arrow steps and clicks all go through AreaAt or IsUsable, which pass
 * over the open-file area while it is unusable. Choose turns an area's code into the values read
 * after OK.
 */
#include "app/startup/StartGuideModel.h"

namespace {
// QRect's bottom-right corner is inclusive, so the exclusive right and bottom edges move in by
// one: 16..126 gives a width of 110.
QRect FromEdges(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
} // namespace

const std::array<StartGuideModel::Area, StartGuideModel::kAreaCount>& StartGuideModel::Areas()
{
    // From index 5 on, the choice code is the index plus one; no area carries code 5.
    static const std::array<Area, kAreaCount> areas = {{
        {FromEdges(16, 138, 126, 288), 379, 360, 0},
        {FromEdges(131, 138, 241, 288), 378, 361, 1},
        {FromEdges(246, 138, 356, 288), 382, 381, 2},
        {FromEdges(361, 138, 471, 288), 380, 383, 3},
        {FromEdges(476, 138, 586, 288), 385, 384, 4},
        {FromEdges(311, 309, 391, 379), 389, 388, 6},
        {FromEdges(398, 309, 478, 379), 391, 390, 7},
        {FromEdges(485, 309, 565, 379), 393, 392, 8},
    }};
    return areas;
}

int32_t StartGuideModel::AreaAt(const QPoint& point) const
{
    for (int32_t area = 0; area < kAreaCount; ++area)
        if (IsUsable(area) && Areas()[std::size_t(area)].rect.contains(point))
            return area;
    return -1;
}

uint32_t StartGuideModel::PictureOf(int32_t area) const
{
    if (area == kOpenFileArea && !m_openFileMode)
        return kOpenFileDisabledPicture;
    const Area& entry = Areas()[std::size_t(area)];
    return area == m_hot ? entry.highlighted : entry.normal;
}

int32_t StartGuideModel::MoveTo(const QPoint& point)
{
    const int32_t area = AreaAt(point);
    if (area < 0 || area == m_hot)
        return -1;
    const int32_t previous = m_hot;
    m_hot = area;
    return previous;
}

bool StartGuideModel::Step(int32_t direction)
{
    int32_t next = m_hot + direction;
    // Only area 5 can be unusable, so one extra step passes it; e.g. from 4 with +1 while
    // open-file is off, 6 becomes hot.
    if (!IsUsable(next))
        next += direction;
    if (next < 0 || next >= kAreaCount)
        return false;
    m_hot = next;
    return true;
}

StartGuideModel::Outcome StartGuideModel::ClickAt(const QPoint& point)
{
    const int32_t area = AreaAt(point);
    return area < 0 ? Outcome::stay : Choose(Areas()[std::size_t(area)].code);
}

StartGuideModel::Outcome StartGuideModel::Choose(int32_t code)
{
    switch (code) {
    case 0: case 1: case 2: case 3:
        // Code 2 or 3 means several persons, and an even code means one design for all; e.g. 3
        // gives several persons with a design per label.
        m_severalPersons = code >= 2 ? 1 : 0;
        m_sameDesign = code % 2 == 0 ? 1 : 0;
        m_withoutPersonData = 0;
        return Outcome::ok;
    case 4:
        m_withoutPersonData = 1;
        m_kind = kKindWithoutPersons;
        return Outcome::ok;
    case 6:
        m_kind = kKindOpenFile;
        return Outcome::ok;
    case 7:
        return Outcome::cancel;
    case 8:
        return Outcome::help;
    default:
        return Outcome::stay;
    }
}
