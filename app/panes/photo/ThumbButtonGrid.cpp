/*
 * Shows a list of album entries as pages of thumbnail buttons with a scroll bar. All 46 buttons of
 * the three sizes exist from construction and are placed together in the frame; only the current
 * size's buttons show entries. thumb_grid's layout gives the first visible entry, scroll range and
 * page step. Relayout rebuilds that layout when the entries or size change, ScrollTo moves it, and
 * ShowEntries fills the buttons from it. Entries are raw pointers the owner keeps alive.
 */
#include "app/panes/photo/ThumbButtonGrid.h"

#include "app/ui/controls/ThumbNailButton.h"
#include "platform/ui/ControlId.h"

#include <QFrame>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int kScrollWidth = 16;
// Button i of all 46: the size it belongs to and its place in that set.
struct ButtonPlace {
    int32_t size;
    int32_t index;
};
// Walks the sets in size order. With counts of 30, 12 and 4, button 35 is past the 30 small
// buttons and gives {1, 5}; a button past all sets gives {-1, -1}.
ButtonPlace PlaceOf(int32_t button)
{
    for (int32_t size = 0, first = 0; size < 3; ++size) {
        const int32_t count = thumb_grid::ButtonGridOf(size).Buttons();
        if (button < first + count)
            return {size, button - first};
        first += count;
    }
    return {-1, -1};
}
} // namespace

ThumbButtonGrid::ThumbButtonGrid(QWidget* parent)
    : QWidget(parent), m_frame(control_id::Set(new QFrame(this), kGridFrame)),
      m_scroll(control_id::Set(new QScrollBar(Qt::Vertical, this), kScrollBar))
{
    m_frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_frame->setAutoFillBackground(true);
    QPalette grey = m_frame->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    m_frame->setPalette(grey);
    // Each button is made once and hidden; its id is its set's first id plus its place, which is
    // how ReplaceEntry and ButtonOf find it.
    for (int32_t button = 0; button < kButtonCount; ++button) {
        const ButtonPlace place = PlaceOf(button);
        auto* thumb = new CNewThumbNailButton(m_frame);
        control_id::Set(thumb, thumb_grid::ButtonGridOf(place.size).firstId + place.index);
        thumb->hide();
        connect(thumb, &QPushButton::clicked, this, [this, place] {
            // Hidden buttons of other sizes are still tested, so a click counts only for the
            // current size; the entry index is offset by the first visible entry.
            if (place.size == m_size)
                emit entryClicked(m_layout.firstVisible + place.index);
        });
        m_buttons[std::size_t(button)] = thumb;
    }
    // Bar moves go through ScrollTo; code that sets the bar itself blocks its signals, so this
    // never loops.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) { ScrollTo(value); });
    Relayout();
}

void ThumbButtonGrid::SetEntries(std::vector<CAlbumObj*> entries, int32_t selected)
{
    m_entries = std::move(entries);
    m_selected = selected;
    // No position is given, so the selection's row is brought into view.
    Relayout();
}

void ThumbButtonGrid::UpdateEntries(std::vector<CAlbumObj*> entries, int32_t selected)
{
    m_entries = std::move(entries);
    m_selected = selected;
    // The old scroll position is reused and clamped by thumb_grid::Scrolled to the new number of
    // rows.
    Relayout(m_layout.scrollPosition);
}

void ThumbButtonGrid::ReplaceEntry(int32_t index, CAlbumObj* entry)
{
    // Out-of-range indexes are ignored; an entry off screen is only stored and appears at the next
    // ShowEntries.
    if (index < 0 || index >= int32_t(m_entries.size()))
        return;
    m_entries[std::size_t(index)] = entry;
    const int32_t visible = index - m_layout.firstVisible;
    const thumb_grid::ButtonGrid grid = thumb_grid::ButtonGridOf(m_size);
    if (visible < 0 || visible >= grid.Buttons())
        return;
    if (auto* button = control_id::Find<CNewThumbNailButton>(this, grid.firstId + visible)) {
        button->m_entry = entry;
        button->update();
    }
}

std::vector<CAlbumObj*> ThumbButtonGrid::EntriesOf(const AlbumObjList& list)
{
    std::vector<CAlbumObj*> entries;
    // The grid keeps only these pointers, so list must hold its entries for as long as the grid
    // shows them.
    entries.reserve(list.size());
    for (const auto& entry : list)
        entries.push_back(entry.get());
    return entries;
}

void ThumbButtonGrid::SetSize(int32_t size)
{
    // Buttons are placed before the layout is rebuilt, since each size has its own rows per page.
    m_size = std::clamp(size, 0, 2);
    PlaceButtons();
    Relayout();
}

void ThumbButtonGrid::SetSelection(int32_t selected)
{
    m_selected = selected;
    // Only the buttons are refreshed; the scroll position stays even when the selection is off
    // screen.
    ShowEntries();
}

void ThumbButtonGrid::ScrollTo(int32_t position)
{
    const thumb_grid::Layout moved = thumb_grid::Scrolled(m_layout, position);
    // Scrolled clamps the position; an unchanged result does nothing and emits no scrolled signal,
    // which also stops the wheel at either end.
    if (moved.scrollPosition == m_layout.scrollPosition)
        return;
    m_layout = moved;
    // Blocks valueChanged so that setValue does not call ScrollTo again.
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setValue(m_layout.scrollPosition);
    ShowEntries();
    emit scrolled();
}

CNewThumbNailButton* ThumbButtonGrid::ButtonOf(int32_t index) const
{
    const int32_t visible = index - m_layout.firstVisible;
    const thumb_grid::ButtonGrid grid = thumb_grid::ButtonGridOf(m_size);
    if (visible < 0 || visible >= grid.Buttons())
        return nullptr;
    CNewThumbNailButton* button = control_id::Find<CNewThumbNailButton>(this, grid.firstId + visible);
    // A current-size button past the end of the list has no entry and also gives null.
    return button && button->m_entry ? button : nullptr;
}

void ThumbButtonGrid::resizeEvent(QResizeEvent*)
{
    // The frame keeps at least 40 pixels and leaves a 2-pixel gap before the 16-pixel bar at the
    // right edge; a width of 200 gives a frame 182 wide.
    m_frame->setGeometry(0, 0, std::max(40, width() - kScrollWidth - 2), height());
    m_scroll->setGeometry(width() - kScrollWidth, 0, kScrollWidth, height());
    // Button cells depend on the frame's contents rectangle, so they are placed again after every
    // resize.
    PlaceButtons();
}

void ThumbButtonGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // One row per event whatever the delta's size: a positive y (turned away from the user) moves
    // up, a negative one moves down.
    if (delta != 0)
        ScrollTo(m_layout.scrollPosition + (delta < 0 ? 1 : -1));
    // Accepted even when the delta is zero, so the wheel never reaches the parent.
    event->accept();
}

void ThumbButtonGrid::Relayout(std::optional<int32_t> position)
{
    const int32_t count = int32_t(m_entries.size());
    // With a position, the layout is built as if nothing were selected and then scrolled there;
    // without one, it follows m_selected.
    m_layout = position ? thumb_grid::Scrolled(thumb_grid::ButtonLayout(m_size, count, -1), *position)
                        : thumb_grid::ButtonLayout(m_size, count, m_selected);
    // Blocked so that range and value changes do not re-enter ScrollTo.
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setRange(0, m_layout.scrollMaximum);
    m_scroll->setPageStep(m_layout.rowsPerPage);
    m_scroll->setValue(m_layout.scrollPosition);
    m_scroll->setVisible(m_layout.scrollNeeded);
    ShowEntries();
}

void ThumbButtonGrid::PlaceButtons()
{
    // Each set divides the inside (the frame less a 2-pixel margin) into cells by integer
    // division, so spare pixels stay empty at right and bottom; for instance, 301 pixels over 3
    // columns gives cells of 100.
    const QRect inside = m_frame->contentsRect().adjusted(2, 2, -2, -2);
    for (int32_t button = 0; button < kButtonCount; ++button) {
        const ButtonPlace place = PlaceOf(button);
        const thumb_grid::ButtonGrid grid = thumb_grid::ButtonGridOf(place.size);
        const int cellWidth = inside.width() / grid.columns, cellHeight = inside.height() / grid.rows;
        const int column = place.index % grid.columns, row = place.index / grid.columns;
        m_buttons[std::size_t(button)]->setGeometry(inside.left() + column * cellWidth, inside.top() + row * cellHeight,
                                                    cellWidth, cellHeight);
    }
}

void ThumbButtonGrid::ShowEntries()
{
    const int32_t count = int32_t(m_entries.size());
    for (int32_t button = 0; button < kButtonCount; ++button) {
        const ButtonPlace place = PlaceOf(button);
        CNewThumbNailButton* thumb = m_buttons[std::size_t(button)];
        const int32_t index = m_layout.firstVisible + place.index;
        // A button shows an entry only when it belongs to the current size and its index is inside
        // the list; every other button is cleared and hidden.
        const bool shown = place.size == m_size && index < count;
        thumb->m_entry = shown ? m_entries[std::size_t(index)] : nullptr;
        thumb->m_selected = shown && index == m_selected ? 1 : 0;
        thumb->setVisible(shown);
        thumb->update();
    }
}
