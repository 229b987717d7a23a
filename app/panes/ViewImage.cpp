#include "app/panes/ViewImage.h"

#include "app/dialogs/ViewFileDialog.h"
#include "app/document/Kadri7Doc.h"
#include "pictures/ImageItem.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kUnsupported = 42192; // "サポートしていないファイル形式です。"
} // namespace

CViewImage::CViewImage(CKadri7Doc& document, int32_t mode, QWidget* parent)
    : CSidePane("CViewImage", parent), m_doc(document)
{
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
    column->addStretch(1);
    connect(insert, &QPushButton::clicked, this, &CViewImage::OnInsert);
    connect(twain, &QPushButton::clicked, this, [this] { m_doc.InsertTwainImage(); });
}

void CViewImage::OnInsert()
{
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
