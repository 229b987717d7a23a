/*
 * Builds a one-page sheet with a label for the field a frame is bound to and a line edit for its
 * text, and follows the selection through a BoundPart. LoadFromPart binds a frame and copies its
 * caption and text into m_field and m_text. ReloadPage then puts both into the controls with
 * m_loading set. A typed edit stores the text and calls OnPageChanged, which pushes an undo step,
 * applies the text and refreshes the frame. Selecting anything other than a frame unbinds it and
 * clears the page.
 */
#include "app/panes/FrameTextSheet.h"

#include "framework/parts/PartsPage.h"
#include "platform/core/Cp932.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Mode of the refresh after an edit: the frame grows to fit its content.
constexpr int32_t kRefreshGrow = 1;
} // namespace

CFrameTextSheet::CFrameTextSheet(CKadri7View& view, QWidget* parent)
    : CVxPropertySheet(own_string::kTextSheetCaption, parent, 0), m_view(view),
      m_bound(view.Document(), [this] { LoadFromPart(m_bound.Get()); }), m_fieldLabel(new QLabel),
      m_textEdit(new QLineEdit)
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_fieldLabel->setObjectName(QStringLiteral("control%1").arg(kFieldControlId));
    m_textEdit->setObjectName(QStringLiteral("control%1").arg(kTextControlId));
    form->addRow(m_fieldLabel);
    form->addRow(m_textEdit);
    AddPage(page, QString::fromStdString(string_table::LoadUtf8(own_string::kTextPageTitle)));
    connect(m_textEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The text is stored in CP932, the form that the frame and m_text use.
        m_text = cp932::FromQString(text);
        OnPageChanged(0, 0);
    });
    ReloadPage();
}

void CFrameTextSheet::ApplyToPart(CVxParts* part)
{
    auto* frame = dynamic_cast<CVxFrameParts*>(part);
    // A frame bound to a person's field keeps its own text; only free-text frames take the edit.
    if (frame && !frame->IsBoundToPerson())
        frame->SetFreeText(m_text);
}

void CFrameTextSheet::LoadFromPart(CVxParts* part)
{
    auto* frame = dynamic_cast<CVxFrameParts*>(part);
    if (!frame) {
        Unbind();
        return;
    }
    m_bound.Bind(frame);
    m_field = CFrameItemInfo::GetItemCaption(frame);
    m_text = frame->IsBoundToPerson() ? frame->GetItemText() : frame->GetFreeText();
    ReloadPage();
}

void CFrameTextSheet::OnSelectionChanged(CVxParts* part)
{
    if (dynamic_cast<CVxFrameParts*>(part))
        LoadFromPart(part);
    else
        Unbind();
}

void CFrameTextSheet::OnPageChanged(int32_t, int32_t)
{
    CVxParts* part = m_bound.Get();
    // Nothing happens while ReloadPage fills the controls or when no frame is bound, so no undo
    // step is pushed in those cases.
    if (m_loading || !part)
        return;
    m_view.Event().PushUndo();
    ApplyToPart(part);
    m_view.RefreshPartAfterEdit(part, kRefreshGrow);
}

int32_t CFrameTextSheet::GetSheetKind()
{
    const auto* frame = dynamic_cast<const CVxFrameParts*>(m_bound.Get());
    // The bool becomes 1 or 0 here.
    return frame ? frame->IsBoundToPerson() : -1;
}

void CFrameTextSheet::Unbind()
{
    // Defaults for the next frame to be inserted.
    m_bound.Unbind();
    m_field.clear();
    m_text.clear();
    ReloadPage();
}

void CFrameTextSheet::ReloadPage()
{
    // m_loading stays set only while the controls are being written.
    m_loading = true;
    m_fieldLabel->setText(cp932::ToQString(m_field));
    m_textEdit->setText(cp932::ToQString(m_text));
    // The text of a bound frame comes from the person data.
    const auto* frame = dynamic_cast<const CVxFrameParts*>(m_bound.Get());
    m_textEdit->setReadOnly(frame && frame->IsBoundToPerson());
    m_loading = false;
}
