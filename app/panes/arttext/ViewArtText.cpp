#include "app/panes/arttext/ViewArtText.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/arttext/ArtSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "arttext/ArtTextParts.h"
#include "platform/ui/ControlId.h"
#include "resources/StringTable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kInsertCaption = 42111; // "挿入"
// Side-pane metrics in pixels.
constexpr int kMargin = 11, kTopMargin = 9, kGap = 9, kButtonWidth = 102, kButtonHeight = 23;
} // namespace

CViewArtText::CViewArtText(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewArtText", parent), m_doc(document), m_insert(new CImgTextButton(this)),
      m_sheet(new CArtSheet(document, this))
{
    control_id::Set(m_insert, kInsertCommand);
    const QString caption = QString::fromStdString(string_table::LoadUtf8(kInsertCaption));
    m_insert->SetText(&caption, 1);
    m_insert->setFixedSize(kButtonWidth, kButtonHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kTopMargin, 0, 0);
    layout->setSpacing(kGap);
    auto* top = new QHBoxLayout;
    top->addWidget(m_insert);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(m_sheet);
    layout->addStretch(1);
    connect(m_insert, &QPushButton::clicked, this, &CViewArtText::OnInsert);
}

void CViewArtText::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewArtText::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

int32_t CViewArtText::OnInsert()
{
    auto part = std::make_unique<CVxArtTextParts>();
    m_sheet->Apply(*part);
    if (part->GetText().empty() || !m_doc.InsertArtTextPart(part.get()))
        return 0;
    (void)part.release(); // the card owns it now
    return 1;
}
