/*
 * Drives the frame page of the photo or design sheet: colour-mode and size radio groups, the
 * no-frame and favourite buttons, and a ThumbButtonGrid of the frames that m_frames loads. When
 * the program shows the page, OnSetActive runs: it loads the frame index once and later reselects
 * the frames by the card's orientation. Choosing an entry or 枠なし passes the frame path to the
 * owner. The album combo boxes are filled but stay hidden, and the thumb size is kept in the user
 * profile separately for each kind of sheet.
 */
#include "app/panes/photo/PhotoFramePage.h"

#include "app/panes/photo/ThumbButtonGrid.h"
#include "app/ui/controls/DialogFont.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace {
// Catalogue names are CP932 and reach Qt through UTF-8.
QString FromCp932(const std::string& text) { return QString::fromStdString(cp932::ToUtf8(text)); }

QRadioButton* Radio(QWidget* parent, QButtonGroup* group, const char* text, int id, int number, QRect place)
{
    auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(text), parent), id);
    radio->setGeometry(place);
    // number becomes the button's id in the group, which is the value that idClicked delivers.
    group->addButton(radio, number);
    return radio;
}
} // namespace

const char* CPhotoFramePage::SettingsSection(int32_t photoSheet)
{
    // Photo and design sheets keep their thumb sizes in separate profile sections.
    return photoSheet ? "FrameSelectDialog_Photo" : "FrameSelectDialog_Design";
}

CPhotoFramePage::CPhotoFramePage(FramePageOwner& owner, QWidget* parent) : QWidget(parent), m_owner(owner), m_settingsSection(SettingsSection(owner.IsPhotoSheet()))
{
    setFont(PixelFont("ＭＳ Ｐゴシック", 12));
    m_modes = new QButtonGroup(this);
    Radio(this, m_modes, "モノクロ", kMonochrome, FrameCollection::monochrome, {8, 8, 80, 20});
    Radio(this, m_modes, "カラー", kColour, FrameCollection::colour, {92, 8, 80, 20});
    m_sizes = new QButtonGroup(this);
    Radio(this, m_sizes, "小さく", kSmall, 0, {8, 32, 62, 20});
    Radio(this, m_sizes, "標準", kStandard, 1, {72, 32, 54, 20});
    Radio(this, m_sizes, "大きく", kLarge, 2, {128, 32, 62, 20});
    m_noFrame = control_id::Set(new QPushButton(QStringLiteral("枠なし"), this), kNoFrame);
    m_noFrame->setGeometry(196, 6, 110, 22);
    m_favorite = control_id::Set(new QPushButton(QStringLiteral("お気に入りに追加"), this), kAddFavorite);
    m_favorite->setGeometry(196, 32, 110, 22);
    // The album names travel in two combo boxes that are never shown: the
    // first album, or its first sub-album, is the one on the page.
    m_album = control_id::Set(new QComboBox(this), kAlbum);
    m_subAlbum = control_id::Set(new QComboBox(this), kSubAlbum);
    for (QComboBox* combo : {m_album, m_subAlbum}) {
        combo->setEnabled(false);
        combo->hide();
    }
    // The frame's colour is chosen on the fill page.
    auto* colourLabel = control_id::Set(new QLabel(QStringLiteral("飾り枠の色"), this), kColourLabel);
    auto* colourButton = control_id::Set(new QPushButton(QStringLiteral("色指定"), this), kColourButton);
    for (QWidget* hidden : std::initializer_list<QWidget*>{colourLabel, colourButton}) {
        hidden->setEnabled(false);
        hidden->hide();
    }
    m_grid = new ThumbButtonGrid(this);

    // Clamped to 0 to 2 so that button(m_thumbSize) exists.
    m_thumbSize = std::clamp(Profile::User().GetInt(m_settingsSection, "ThumbSize", 1), 0, 2);
    m_modes->button(m_colourMode)->setChecked(true);
    m_sizes->button(m_thumbSize)->setChecked(true);
    m_grid->SetSize(m_thumbSize);
    m_grid->SetEntries(ThumbButtonGrid::EntriesOf(m_frames.Entries()), -1);

    connect(m_modes, &QButtonGroup::idClicked, this, &CPhotoFramePage::SetColourMode);
    connect(m_sizes, &QButtonGroup::idClicked, this, &CPhotoFramePage::SetThumbSize);
    connect(m_noFrame, &QPushButton::clicked, this, &CPhotoFramePage::OnNoFrame);
    connect(m_favorite, &QPushButton::clicked, this, [this] {
        if (m_selection >= 0 && m_selection < int32_t(m_frames.Entries().size()))
            m_owner.AddFavoriteFrame(*m_frames.Entries()[std::size_t(m_selection)]);
    });
    connect(m_grid, &ThumbButtonGrid::entryClicked, this, &CPhotoFramePage::SelectEntry);
    // The combo boxes stay disabled; were they enabled, a choice there would
    // show that album or sub-album.
    connect(m_album, &QComboBox::activated, this, [this] {
        if (m_frames.SelectAlbum(cp932::FromUtf8(m_album->currentText().toStdString())))
            ShowShownAlbum();
    });
    connect(m_subAlbum, &QComboBox::activated, this, [this] {
        if (m_frames.SelectSubAlbum(cp932::FromUtf8(m_album->currentText().toStdString()),
                                    cp932::FromUtf8(m_subAlbum->currentText().toStdString())))
            ShowShownAlbum();
    });
    resize(316, 472);
    UpdateButtons();
    // Set last, so GetSelection and SyncWithPart do nothing until construction has finished.
    m_initialised = true;
}

CPhotoFramePage::~CPhotoFramePage()
{
    Profile::User().WriteInt(m_settingsSection, "ThumbSize", m_thumbSize);
}

void CPhotoFramePage::resizeEvent(QResizeEvent*)
{
    // The grid fills the area below the controls with 8-pixel margins and is at least 100 by 100;
    // at 316 by 472 it gets 300 by 402.
    m_grid->setGeometry(8, 62, std::max(100, width() - 16), std::max(100, height() - 70));
}

void CPhotoFramePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only
    // shows made by the program reset the page.
    if (!event->spontaneous())
        OnSetActive();
}

void CPhotoFramePage::OnSetActive()
{
    // Each activation starts with no frame picked.
    m_selection = -1;
    m_framePath.clear();
    // The first activation loads the frames; later ones reload the album only when
    // SelectOrientation returns true, and otherwise just clear the grid's mark.
    if (!m_loaded)
        LoadFrames();
    else if (m_frames.SelectOrientation(m_owner.IsPortraitCard()))
        ShowShownAlbum();
    else
        m_grid->SetEntries(ThumbButtonGrid::EntriesOf(m_frames.Entries()), m_selection);
    UpdateButtons();
}

void CPhotoFramePage::LoadFrames()
{
    {
        // The wait cursor lasts only for this block, before the widgets are filled.
        WaitCursor wait;
        // m_loaded stays false when FindIndex returns 0, so the next activation tries again.
        m_loaded = m_frames.FindIndex() != 0;
        m_frames.SelectOrientation(m_owner.IsPortraitCard());
    }
    ShowAlbumNames();
    ShowShownAlbum();
}

void CPhotoFramePage::ShowShownAlbum()
{
    {
        WaitCursor wait;
        m_selection = -1;
        m_framePath.clear();
        // The new entries replace the old ones, so the selection and the path are cleared first.
        m_frames.LoadBundle(m_colourMode);
    }
    m_grid->SetEntries(ThumbButtonGrid::EntriesOf(m_frames.Entries()), m_selection);
    UpdateButtons();
}

void CPhotoFramePage::ShowAlbumNames()
{
    m_album->clear();
    m_subAlbum->clear();
    for (const auto& album : m_frames.Catalogue().Albums())
        m_album->addItem(FromCp932(album->name));
    const CAlbumInfo* shown = m_frames.ShownAlbum();
    // With no shown album or no album at all, the sub-album box stays empty.
    if (!shown || m_frames.Catalogue().Albums().empty())
        return;
    const CAlbumInfo& first = *m_frames.Catalogue().Albums().front();
    m_album->setCurrentIndex(0);
    for (const auto& sub : first.Children())
        m_subAlbum->addItem(FromCp932(sub->name));
    // An index of -1 leaves no sub-album current when the first album has none.
    m_subAlbum->setCurrentIndex(first.Children().empty() ? -1 : 0);
}

int32_t CPhotoFramePage::GetSelection(std::string& path) const
{
    // Returns 0 before the constructor has finished; after that it returns 1 with the path, where
    // an empty path means no frame.
    if (!m_initialised)
        return 0;
    path = m_framePath;
    return 1;
}

void CPhotoFramePage::SyncWithPart()
{
    if (!m_initialised)
        return;
    m_selection = -1;
    m_framePath.clear();
    m_grid->SetEntries(ThumbButtonGrid::EntriesOf(m_frames.Entries()), m_selection);
    UpdateButtons();
}

void CPhotoFramePage::SelectEntry(int32_t index)
{
    const AlbumObjList& entries = m_frames.Entries();
    const bool valid = index >= 0 && index < int32_t(entries.size());
    // An out-of-range index clears the selection and sends an empty path.
    m_selection = valid ? index : -1;
    m_grid->SetSelection(m_selection);
    m_framePath = valid ? entries[std::size_t(index)]->Path() : std::string();
    m_owner.SetFramePath(m_framePath);
    m_owner.PageChanged(1, 0);
    UpdateButtons();
}

void CPhotoFramePage::OnNoFrame()
{
    m_selection = -1;
    m_framePath.clear();
    m_owner.SetFramePath(m_framePath);
    m_owner.PageChanged(1, 0);
    UpdateButtons();
    // The grid is rebuilt with no entry marked.
    m_grid->SetEntries(ThumbButtonGrid::EntriesOf(m_frames.Entries()), m_selection);
}

void CPhotoFramePage::SetColourMode(int32_t mode)
{
    // The same mode is ignored; a new mode reruns LoadFrames, index search included, and loads the
    // bundle for that mode.
    if (mode == m_colourMode)
        return;
    m_colourMode = mode;
    m_modes->button(mode)->setChecked(true);
    LoadFrames();
    UpdateButtons();
}

void CPhotoFramePage::SetThumbSize(int32_t size)
{
    m_thumbSize = std::clamp(size, 0, 2);
    // Checking a button from code emits no idClicked, so this does not call itself again.
    m_sizes->button(m_thumbSize)->setChecked(true);
    m_grid->SetSize(m_thumbSize);
}

void CPhotoFramePage::UpdateButtons()
{
    // 枠なし is enabled only while the owner has a frame; the favourite button needs a selection.
    m_noFrame->setEnabled(m_owner.HasCurrentFrame());
    m_favorite->setEnabled(m_selection >= 0);
}
