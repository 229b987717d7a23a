/*
 * Builds the picture tool's side pane, an insert and a scanner button above a CDibSheet, and
 * inserts the picture chosen on the sheet into the document. OnInsert has the sheet fill a new
 * image part, resolves the part's stored path against the picture folder and, when the file is
 * missing but lies below the program data illustration folder, asks for the illustration disc and
 * points the part at it. The document's InsertPicture then takes the part, and the sheet is bound
 * to the selected part afterwards.
 */
#include "app/panes/picture/ViewImage.h"

#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "app/panes/picture/DibSheet.h"
#include "app/panes/common/PaneLayout.h"
#include "app/panes/common/ViewerPage.h"
#include "pictures/ImageItem.h"
#include "pictures/ImageParts.h"
#include "pictures/PictureInsertFailure.h"
#include "pictures/PicturePath.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kNothingChosen = 42160; // "挿入するイメージがありません。..."
constexpr uint32_t kIllustFolder = 42199;  // "ILLUST"

// The rest of file below folder, or empty when file does not lie below it.
std::filesystem::path RestBelow(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    // lexically_relative gives an empty path when no relative path exists, "." for the folder
    // itself and a leading ".." for a file outside it; /data/ILLUST/a/b.bmp below /data/ILLUST
    // gives a/b.bmp, while /other/x.bmp gives ../../other/x.bmp and so an empty result.
    const std::filesystem::path rest = file.lexically_normal().lexically_relative(folder.lexically_normal());
    if (rest.empty() || rest == "." || *rest.begin() == "..")
        return {};
    return rest;
}
} // namespace

CViewImage::CViewImage(CKadri7Doc& document, int32_t mode, QWidget* parent)
    : CSidePane("CViewImage", parent), m_doc(document)
{
    QVBoxLayout* column = MakePaneLayout(this);
    column->setSpacing(9);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* insert = control_id::Set(new QPushButton(QStringLiteral("挿入 ▶"), this), kInsert);
    auto* twain = control_id::Set(new QPushButton(QStringLiteral("スキャナ"), this), kTwain);
    for (QPushButton* button : {insert, twain}) {
        button->setFixedSize(102, 23);
        // Both buttons are enabled only in mode 0.
        button->setEnabled(mode == 0);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    // Mode 1 makes a frame pane; any other mode makes an ordinary pane.
    const int32_t kind = mode == 1 ? DibSheetModel::kFramePane : DibSheetModel::kPane;
    m_sheet = new CDibSheet(QString::fromStdString(string_table::LoadUtf8(string_id::kApplicationTitle)), kind,
                            &m_doc, this, &m_volumes, this);
    column->addWidget(m_sheet, 1);
    connect(insert, &QPushButton::clicked, this, [this] { OnInsert(); });
    connect(twain, &QPushButton::clicked, this, [this] { m_doc.InsertTwainImage(); });
}

void CViewImage::OnPaneMessage(uint32_t message)
{
    // Other messages, and a sheet without a thumbnail page, are ignored.
    if (message != 0x402 || !m_sheet->ThumbPage())
        return;
    // The edit view is activated only when the window is a CMainFrame.
    if (m_sheet->ThumbPage()->Reinitialise() == 0)
        if (auto* frame = qobject_cast<CMainFrame*>(window()))
            frame->ActivateEditView();
}

void CViewImage::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewImage::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewImage::InsertChosenPicture(const std::string&)
{
    // Queued, so OnInsert runs after the current double-click event is done; the path argument is
    // not used, because OnInsert reads the sheet's choice.
    QMetaObject::invokeMethod(this, [this] { OnInsert(); }, Qt::QueuedConnection);
}

void CViewImage::AddFavoriteImage(const CAlbumObj& entry) { m_sheet->AddFavoriteImage(entry); }

int32_t CViewImage::OnInsert()
{
    // Held by a unique_ptr so every early return deletes the part.
    auto part = std::make_unique<CVxImageParts>();
    m_sheet->ApplyToPart(part.get());
    const std::string stored = part->GetPath();
    if (stored.empty()) {
        message_box::Show(string_table::Load(kNothingChosen), message_box::iconExclamation, {}, this);
        return 0;
    }
    const std::optional<std::filesystem::path> file = ResolvePictureFile(stored, PictureFolder());
    std::error_code error;
    // The error_code overload keeps exists from throwing on a file it cannot examine.
    if (!file || !std::filesystem::exists(*file, error)) {
        // A missing product illustration is looked for on the picture disc.
        const std::string illust = string_table::LoadUtf8(kIllustFolder);
        const std::filesystem::path rest =
            file ? RestBelow(*file, ProgramFolders::ProgramDataFolder() / illust) : std::filesystem::path();
        // A missing file outside the illustration folder cannot be fetched from the disc.
        if (rest.empty()) {
            message_box::Show(string_table::Load(own_string::kPictureFileMissing), message_box::iconExclamation, {},
                              this);
            return 0;
        }
        const std::filesystem::path root =
            CVxPropertySheet::FindCdWithIndex(illust, "illust", string_table::Load(own_string::kIllustDiscPrompt));
        // An empty root ends the insert without a further message.
        if (root.empty())
            return 0;
        // The part is pointed at root/illust/rest on the disc, as CP932 text.
        part->SetPath(path_text::ToCp932((root / illust / rest)));
    }
    const int32_t result = m_doc.InsertPicture(part.get());
    if (result == 0) {
        // A cancelled Photo CD choice is the user's own answer.
        const std::optional<std::filesystem::path> tried = ResolvePictureFile(part->GetPath(), PictureFolder());
        if (tried && PictureExtension(*tried) != ".PCD")
            message_box::Show(string_table::Load(PictureInsertFailureMessage(FindPictureInsertFailure(*tried))),
                              message_box::iconExclamation, {}, this);
        return 0;
    }
    // Only for result 1 does the pointer give up the part; for any other non-zero result it is
    // still deleted on return while 1 is returned.
    if (result == 1)
        (void)part.release(); // the card's now
    // The sheet is reloaded only when exactly one part is selected.
    if (CVxParts* shown = m_doc.GetSingleSelectedPart())
        m_sheet->LoadFromPart(shown);
    return 1;
}
