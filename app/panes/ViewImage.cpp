/*
 * Side pane of the picture tool: insert and scanner buttons above tabs for the illustration
 * collection, the file folders and the favourites. In mode 0 the buttons work and the tabs are
 * built. Any other mode disables the buttons and leaves the page pointers null, which the message
 * and favourite handlers check. Inserting takes a file name, stores it as a CP932 path in a new
 * picture part and hands the part to the document.
 */
#include "app/panes/ViewImage.h"

#include "app/dialogs/ViewFileDialog.h"
#include "app/document/Kadri7Doc.h"
#include "app/panes/FavoritePage.h"
#include "app/panes/ViewerPage.h"
#include "pictures/ImageItem.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kUnsupported = 42192; // "サポートしていないファイル形式です。"
} // namespace

CViewImage::CViewImage(CKadri7Doc& document, int32_t mode, QWidget* parent)
    : CSidePane("CViewImage", parent), m_doc(document)
{
    // The pane's background takes its palette's button colour.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(11, 9, 11, 9);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* insert = control_id::Set(new QPushButton(QStringLiteral("挿入 ▶"), this), kInsert);
    auto* twain = control_id::Set(new QPushButton(QStringLiteral("スキャナ"), this), kTwain);
    for (QPushButton* button : {insert, twain}) {
        button->setFixedSize(102, 23);
        row->addWidget(button);
    }
    insert->setEnabled(mode == 0);
    twain->setEnabled(mode == 0);
    row->addStretch(1);
    column->addLayout(row);
    if (mode == 0) {
        m_tabs = new QTabWidget(this);
        m_collection = new CViewerPage(CViewerPage::BrowseMode::album, 0, *this, m_volumes);
        m_files = new CViewerPage(CViewerPage::BrowseMode::folder, 0, *this, m_volumes);
        m_favorites = new CFavoriteImagePage(0, *this, ProgramFolders::UserDataFolder(), this);
        m_tabs->addTab(m_collection, QStringLiteral("イラスト集"));
        m_tabs->addTab(m_files, QStringLiteral(" ファイル "));
        m_tabs->addTab(m_favorites, QStringLiteral("お気に入り"));
        column->addWidget(m_tabs, 1);
    } else {
        column->addStretch(1);
    }
    connect(insert, &QPushButton::clicked, this, &CViewImage::OnInsert);
    // The scanner button goes straight to the document.
    connect(twain, &QPushButton::clicked, this, [this] { m_doc.InsertTwainImage(); });
}

void CViewImage::OnPaneMessage(uint32_t message)
{
    if (message == 0x402 && m_collection)
        m_collection->Reinitialise();
}

void CViewImage::InsertChosenPicture(const std::string& path)
{
    // Paths from the browsers arrive in CP932; an empty path means nothing was chosen.
    if (!path.empty())
        InsertFile(cp932::ToUtf8(path));
}

void CViewImage::AddFavoriteImage(const CAlbumObj& entry)
{
    if (m_favorites)
        m_favorites->AddFavorite(entry);
}

void CViewImage::OnInsert()
{
    // Opens in the user's pictures folder; an empty path means the dialog was cancelled.
    const std::filesystem::path chosen = ChoosePictureFile(
        QStringLiteral("イメージの挿入"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdString(), this);
    if (chosen.empty())
        return;
    InsertFile(chosen);
}

bool CViewImage::InsertFile(const std::filesystem::path& file)
{
    auto part = std::make_unique<CVxImageParts>();
    const std::string stored = cp932::FromUtf8(file.string());
    part->SetPath(stored);
    // Any nonzero result counts as inserted. Only 1 hands the part to the document; any other
    // nonzero result leaves it to be deleted here. A 0 means the file could not be used.
    const int32_t result = m_doc.InsertPicture(part.get());
    if (result == 1)
        (void)part.release(); // the card's now
    if (result != 0)
        return true;
    // A cancelled Photo CD choice is the user's own answer.
    if (PictureExtension(file) != ".PCD")
        message_box::Show(string_table::Load(kUnsupported), message_box::iconExclamation, {}, this);
    return false;
}
