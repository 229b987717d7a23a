#pragma once
// The thumbnail-button grid of the photo and frame pages: a grey frame
// (control 1862) holding the 46 thumbnail buttons of the three sizes (30
// small from 1865, 12 standard from 2025, 4 large from 2037), of which the
// current size's set shows the entries from the first visible row, and the
// vertical scroll bar 1864 beside it. The wheel moves one row per message.
#include "library/AlbumObj.h"
#include "library/ThumbGrid.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CNewThumbNailButton;
class QFrame;
class QScrollBar;

class ThumbButtonGrid : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int { kGridFrame = 1862, kScrollBar = 1864 };
    static constexpr int32_t kButtonCount = 46;

    explicit ThumbButtonGrid(QWidget* parent = nullptr);

    // The entries shown (the owner's, kept alive by it) and the one marked
    // as selected (-1 none); the scroll position follows the selection.
    void SetEntries(std::vector<CAlbumObj*> entries, int32_t selected);
    // The entries again after some were replaced or left the list: the grid
    // stays scrolled where it was, as far as the rows reach.
    void UpdateEntries(std::vector<CAlbumObj*> entries, int32_t selected);
    // The entry at index was made anew in its place (its thumbnail came).
    void ReplaceEntry(int32_t index, CAlbumObj* entry);
    // The entries of an owner's list, in order.
    static std::vector<CAlbumObj*> EntriesOf(const AlbumObjList& list);
    // 0 small, 1 standard, 2 large.
    void SetSize(int32_t size);
    int32_t Size() const { return m_size; }
    // Marks another entry without moving the grid.
    void SetSelection(int32_t selected);
    // Moves to the scroll position (clamped) and shows its entries.
    void ScrollTo(int32_t position);
    const thumb_grid::Layout& GridLayout() const { return m_layout; }
    // The button showing entry index, or null when it is not shown.
    CNewThumbNailButton* ButtonOf(int32_t index) const;

signals:
    // A thumbnail button was clicked: the entry it shows.
    void entryClicked(int32_t index);
    // The grid was scrolled: it shows other entries.
    void scrolled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The layout for the entries at the position (the selection's row when
    // none is given).
    void Relayout(std::optional<int32_t> position = std::nullopt);
    void PlaceButtons();
    void ShowEntries();

    std::vector<CAlbumObj*> m_entries;
    int32_t m_selected = -1;
    int32_t m_size = 1;
    thumb_grid::Layout m_layout;
    QFrame* m_frame;
    QScrollBar* m_scroll;
    std::array<CNewThumbNailButton*, kButtonCount> m_buttons{};
};
