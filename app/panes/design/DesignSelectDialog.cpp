/*
 * Lets the user pick a design template from a grid of thumbnails and applies the picked one to the
 * view's current card. The constructor builds radio groups for category, orientation and thumbnail
 * size, a genre combo, the grid area with its scroll bar, a file name label and a favourite
 * button, then restores the choices from the user profile. The list itself is filled by Refresh or
 * by a change of category, orientation or genre, each of which ends in RebuildList. DesignGridArea
 * forwards painting, left clicks and wheel steps to PaintArea, ClickAt and ScrollRows. The scroll
 * bar counts rows, and OnScroll turns a row into m_firstVisible, the entry in the top-left cell,
 * by multiplying it by the column count.
 */
#include "app/panes/design/DesignSelectDialog.h"

#include "app/document/Kadri7Doc.h"
#include "app/ui/controls/ButtonFaceRules.h"
#include "framework/bitmap/Dib.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"
#include "view/Kadri7View.h"
#include "platform/core/PathText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace dt = design_templates;

namespace {
const char* const kSection = "DesignSelectDialog";

// Reads an integer from this page's section of the user profile, with fallback when the key is
// absent; callers clamp the result themselves.
int32_t Setting(const char* key, int32_t fallback) { return Profile::User().GetInt(kSection, key, fallback); }
} // namespace

// The list area: draws the page's grid and hands it clicks and the wheel.
class DesignGridArea : public QFrame {
public:
    explicit DesignGridArea(CDesignSelectDialog& page) : QFrame(&page), m_page(page)
    {
        setFrameStyle(QFrame::Sunken | QFrame::StyledPanel);
        // Click focus lets OnScroll and ClickAt move the keyboard focus here after the user
        // touches the grid or the scroll bar.
        setFocusPolicy(Qt::ClickFocus);
        setMinimumSize(180, 200);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The frame is drawn first so that the page's grid is painted over its inside.
        QFrame::paintEvent(event);
        QPainter painter(this);
        m_page.PaintArea(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_page.ClickAt(event->position().toPoint());
    }
    // Each wheel event with a nonzero vertical delta moves exactly one row, whatever its size:
    // downward (negative) steps forward, upward steps back.
    void wheelEvent(QWheelEvent* event) override
    {
        const int delta = event->angleDelta().y();
        if (delta != 0)
            m_page.ScrollRows(delta < 0 ? 1 : -1);
    }

private:
    CDesignSelectDialog& m_page;
};

CDesignSelectDialog::CDesignSelectDialog(CKadri7View& view, Host host, QWidget* parent)
    : QWidget(parent), m_view(view), m_host(std::move(host))
{
    setObjectName(QStringLiteral("CDesignSelectDialog"));
    auto* layout = new QVBoxLayout(this);
    // Adds one row of radio buttons whose ids inside the group are their positions 0, 1, 2 and so
    // on; the control id is a separate tag. So the group id matches the stored category,
    // orientation or size number, and button(m_category) finds the right radio.
    const auto radioRow = [this, layout](QButtonGroup*& group, std::initializer_list<std::pair<const char*, int>> items) {
        group = new QButtonGroup(this);
        auto* row = new QHBoxLayout;
        int value = 0;
        for (const auto& [text, id] : items) {
            auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(text), this), id);
            group->addButton(radio, value++);
            row->addWidget(radio);
        }
        row->addStretch(1);
        layout->addLayout(row);
    };
    radioRow(m_categories, {{"個人", kPersonal}, {"会社", kCompany}, {"ユーザー", kUser}});
    radioRow(m_orientations, {{"横長", kLandscape}, {"縦長", kPortrait}});
    m_genreCombo = control_id::Set(new QComboBox(this), kGenre);
    layout->addWidget(m_genreCombo);
    auto* gridRow = new QHBoxLayout;
    m_area = control_id::Set(new DesignGridArea(*this), kListArea);
    m_scroll = control_id::Set(new QScrollBar(Qt::Vertical, this), kScrollBar);
    gridRow->addWidget(m_area, 1);
    gridRow->addWidget(m_scroll);
    layout->addLayout(gridRow, 1);
    m_fileName = control_id::Set(new QLabel(this), kFileName);
    layout->addWidget(m_fileName);
    radioRow(m_sizes, {{"小さく", kSmall}, {"標準", kStandard}, {"大きく", kLarge}});
    m_favorite = control_id::Set(new QPushButton(QStringLiteral("お気に入りに追加"), this), kAddFavorite);
    layout->addWidget(m_favorite);

    // The settings and the controls; the list is built by the first Refresh.
    ReadSettings();
    // The user category has no genres, so its genre starts at 0; the others start from the genre
    // remembered for their category and orientation.
    m_genre = m_category == dt::user ? 0 : RememberedGenre();
    m_thumbSize = std::clamp(Setting("ThumbSize", 1), 0, 2);
    m_grid = dt::GridOf(m_thumbSize, m_orientation);
    FillGenres();
    m_categories->button(m_category)->setChecked(true);
    m_orientations->button(m_orientation)->setChecked(true);
    m_sizes->button(m_thumbSize)->setChecked(true);
    // The scroll bar stays hidden until UpdateScrollBar finds more entries than one screen holds.
    m_scroll->hide();
    UpdateButtons();

    connect(m_categories, &QButtonGroup::idClicked, this, &CDesignSelectDialog::OnCategory);
    connect(m_orientations, &QButtonGroup::idClicked, this, &CDesignSelectDialog::OnOrientation);
    connect(m_sizes, &QButtonGroup::idClicked, this, &CDesignSelectDialog::OnThumbSize);
    connect(m_genreCombo, &QComboBox::activated, this, &CDesignSelectDialog::OnGenre);
    connect(m_scroll, &QScrollBar::valueChanged, this, &CDesignSelectDialog::OnScroll);
    connect(m_favorite, &QPushButton::clicked, this, [this] {
        // The favourite button only acts on a real selection and when the host supplied a
        // callback; UpdateButtons disables it otherwise.
        if (m_selection >= 0 && m_host.addFavorite)
            m_host.addFavorite(*m_entries[std::size_t(m_selection)]);
    });
}

// Of all the settings, only the thumbnail size is written back here.
CDesignSelectDialog::~CDesignSelectDialog() { Profile::User().WriteInt(kSection, "ThumbSize", m_thumbSize); }

void CDesignSelectDialog::ReadSettings()
{
    // Stored values are clamped to the valid radio positions, so a damaged profile cannot pick a
    // missing button.
    m_category = std::clamp(Setting("Bunrui", 0), 0, 2);
    m_orientation = std::clamp(Setting("Houkou", 0), 0, 1);
    const char* keys[] = {"Genre0", "Genre1", "Genre2", "Genre3"};
    for (int i = 0; i < 4; ++i)
        m_remembered[i] = std::max(0, Setting(keys[i], 0));
}

int32_t& CDesignSelectDialog::RememberedGenre()
{
    // Four slots, one per category and orientation pair: category 1 with orientation 0 uses slot
    // 2.
    return m_remembered[m_category * 2 + m_orientation];
}

// The category's genres; the user's own designs have none, so the combo
// stays empty and off.
void CDesignSelectDialog::FillGenres()
{
    // Signals are blocked while the combo is cleared and refilled, so no handler sees the
    // intermediate indices.
    const QSignalBlocker block(m_genreCombo);
    m_genreCombo->clear();
    const bool user = m_category == dt::user;
    m_genreCombo->setEnabled(!user);
    if (user) {
        m_genre = 0;
        return;
    }
    const std::vector<dt::Genre> genres = dt::GenresOf(m_category, m_orientation);
    for (const dt::Genre& genre : genres)
        m_genreCombo->addItem(QString::fromUtf8(genre.display));
    // A remembered genre past the end is pulled back: with 5 genres, a stored 7 becomes 4.
    m_genre = std::clamp(m_genre, 0, int32_t(genres.size()) - 1);
    m_genreCombo->setCurrentIndex(m_genre);
}

void CDesignSelectDialog::RebuildList()
{
    // The template root is searched only once, under a wait cursor, and only when a category other
    // than the user one needs it.
    if (m_templateRoot.empty() && m_category != dt::user) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_templateRoot = dt::FindTemplateRoot();
        QApplication::restoreOverrideCursor();
    }
    m_entries = dt::ListTemplates(
        dt::BuildFolder(m_templateRoot, ProgramFolders::UserDataFolder(), m_category, m_orientation, m_genre));
    // A new list always starts unselected and scrolled to the top.
    m_selection = -1;
    m_firstVisible = 0;
    UpdateScrollBar();
    UpdateButtons();
    m_area->update();
}

void CDesignSelectDialog::UpdateScrollBar()
{
    const int32_t largest = dt::LargestPosition(int32_t(m_entries.size()), m_grid);
    const QSignalBlocker block(m_scroll);
    // Example: when every entry fits on one screen, largest is 0, so the bar hides. Otherwise its
    // value is the first visible row, firstVisible divided by the column count.
    m_scroll->setVisible(largest > 0);
    m_scroll->setRange(0, largest);
    m_scroll->setPageStep(m_grid.rows);
    m_scroll->setValue(m_firstVisible / m_grid.columns);
}

void CDesignSelectDialog::UpdateButtons() { m_favorite->setEnabled(m_selection >= 0 && bool(m_host.addFavorite)); }

void CDesignSelectDialog::Refresh()
{
    ReadSettings();
    // The radio checks are set from the profile with the groups' signals blocked, so OnCategory
    // and OnOrientation do not run a second rebuild.
    const QSignalBlocker blockCategories(m_categories), blockOrientations(m_orientations);
    m_categories->button(m_category)->setChecked(true);
    m_orientations->button(m_orientation)->setChecked(true);
    if (m_category != dt::user)
        m_genre = RememberedGenre();
    m_grid = dt::GridOf(m_thumbSize, m_orientation);
    FillGenres();
    // The selection index survives the rebuild only when it still lies inside the new list; in
    // that case the design is applied to the card again.
    const int32_t selected = m_selection;
    RebuildList();
    if (selected >= 0 && selected < int32_t(m_entries.size())) {
        m_selection = selected;
        ApplySelected(selected);
    }
}

void CDesignSelectDialog::ApplySelected(int32_t index)
{
    // Returns at once for -1 or any index past the list, so callers may pass an empty selection.
    if (index < 0 || index >= int32_t(m_entries.size()))
        return;
    CVxPartsPage* card = m_view.GetCurrentCard();
    // The host is told only when the document actually applied the design file.
    if (!m_view.Document().ApplyDesignFile(std::filesystem::path(m_entries[std::size_t(index)]->Path()), card,
                                           m_view.IsFrontSideShown()))
        return;
    if (m_host.designApplied)
        m_host.designApplied();
}

void CDesignSelectDialog::OnCategory(int32_t category)
{
    if (category == m_category)
        return;
    m_category = category;
    if (m_category != dt::user)
        m_genre = RememberedGenre();
    FillGenres();
    RebuildList();
}

void CDesignSelectDialog::OnOrientation(int32_t orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // Only orientation and thumbnail size shape the grid, so a category change does not recompute
    // it.
    m_grid = dt::GridOf(m_thumbSize, m_orientation);
    if (m_category != dt::user)
        m_genre = RememberedGenre();
    FillGenres();
    RebuildList();
}

void CDesignSelectDialog::OnGenre(int32_t genre)
{
    if (genre == m_genre)
        return;
    m_genre = genre;
    // The new genre is remembered for the current category and orientation pair.
    if (m_category != dt::user)
        RememberedGenre() = genre;
    RebuildList();
}

void CDesignSelectDialog::OnThumbSize(int32_t size)
{
    m_thumbSize = size;
    m_grid = dt::GridOf(m_thumbSize, m_orientation);
    // The first visible entry is recomputed from the selection and the entry count for the new
    // grid.
    m_firstVisible = dt::FirstVisibleFor(m_selection, int32_t(m_entries.size()), m_grid);
    UpdateScrollBar();
    m_area->update();
}

void CDesignSelectDialog::OnScroll(int32_t position)
{
    const int32_t first = position * m_grid.columns;
    // Only a changed first entry repaints; the focus goes back to the grid either way.
    if (first != m_firstVisible) {
        m_firstVisible = first;
        m_area->update();
    }
    m_area->setFocus();
}

void CDesignSelectDialog::ScrollRows(int32_t rows)
{
    // QScrollBar clamps the new value to its range, and the change reaches OnScroll through
    // valueChanged.
    if (dt::LargestPosition(int32_t(m_entries.size()), m_grid) > 0)
        m_scroll->setValue(m_scroll->value() + rows);
}

QRect CDesignSelectDialog::CellRect(int32_t cell) const
{
    // Example: a 200 by 300 area becomes 196 by 296; with 2 columns and 3 rows a cell is 98 by 98,
    // so cell 3 (row 1, column 1) starts at (100, 100).
    const QRect area = m_area->rect().adjusted(2, 2, -2, -2);
    const int32_t width = area.width() / m_grid.columns, height = area.height() / m_grid.rows;
    const int32_t row = cell / m_grid.columns, column = cell % m_grid.columns;
    return QRect(area.left() + column * width, area.top() + row * height, width, height);
}

void CDesignSelectDialog::ClickAt(QPoint point)
{
    // Only cells that hold an entry can be hit; a click on empty space keeps the old selection.
    for (int32_t cell = 0; cell < m_grid.Cells(); ++cell) {
        const int32_t index = m_firstVisible + cell;
        if (index < int32_t(m_entries.size()) && CellRect(cell).contains(point)) {
            if (index != m_selection) {
                m_selection = index;
                m_area->update();
                UpdateButtons();
            }
            break;
        }
    }
    m_area->setFocus();
    // This runs after every click, even one on an empty cell, so the current selection is applied
    // to the card again.
    ApplySelected(m_selection);
    // The file name label is updated only when the FileName setting is nonzero.
    if (Setting("FileName", 0) != 0 && m_selection >= 0)
        m_fileName->setText(
            path_text::Shown(std::filesystem::path(m_entries[std::size_t(m_selection)]->Path()).filename()));
}

void CDesignSelectDialog::PaintArea(QPainter& painter)
{
    const QRect area = m_area->rect().adjusted(2, 2, -2, -2);
    painter.fillRect(area, QColor(0xE0, 0xE0, 0xE0));
    // Clipping keeps a picture from drawing outside the inset area.
    painter.setClipRect(area);
    for (int32_t cell = 0; cell < m_grid.Cells(); ++cell) {
        const int32_t index = m_firstVisible + cell;
        if (index >= int32_t(m_entries.size()))
            break;
        QRect rect = CellRect(cell).adjusted(1, 1, -1, -1);
        if (index == m_selection)
            painter.fillRect(rect, QColor(0, 0, 0xC0));
        // After the blue selection fill, the rect shrinks again, so that 2-pixel edge stays
        // visible around the picture.
        rect.adjust(2, 2, -2, -2);
        const CDIB* picture = m_entries[std::size_t(index)]->PictureObject();
        if (!picture)
            continue;
        const QRect fitted = FitPicture(rect, QSize(picture->Width(), picture->Height()));
        if (fitted.isEmpty())
            continue;
        // A reduced copy is resampled bilinearly, so small thumbnails keep
        // their thin lines.
        std::unique_ptr<CDIB> reduced;
        // A reduced copy is made only when the fitted width is more than 4 pixels narrower than
        // the picture; if the clone, conversion or resample fails, the original is drawn instead.
        if (fitted.width() + 4 < picture->Width()) {
            reduced = picture->Clone();
            if (reduced && !(reduced->ConvertTo24Bit() && reduced->Resample(fitted.width(), fitted.height(), 1)))
                reduced.reset();
        }
        GdiDC dc(painter, GdiDeviceCaps{});
        // QRect right() and bottom() are inclusive, so 1 is added to each to give the exclusive
        // RECT edges.
        const RECT target{fitted.left(), fitted.top(), fitted.right() + 1, fitted.bottom() + 1};
        if (reduced)
            reduced->Draw(dc, target);
        else
            m_entries[std::size_t(index)]->DrawColorOnColor(dc, target, 1, 1);
    }
}
