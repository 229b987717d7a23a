/*
 * A Qt side pane for entering text, with an Insert button and a field caption above a text box,
 * and the embedded CTextSheet below. RefreshFromSheet copies the sheet's working text and field
 * caption into the widgets and allows editing only for free-text frames. Edits in the box go into
 * m_sheet->Copy().text and are reported through OnPageChanged. OnInsert builds a new frame from
 * the sheet and hands it to the document. An event filter on the box sets up the input method when
 * the box gains focus and restores it when focus leaves.
 */
#include "app/panes/text/ViewText.h"

#include "app/panes/common/PaneButtons.h"
#include "app/panes/text/TextSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "platform/core/Cp932.h"
#include "platform/core/EditLines.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ImeState.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "text/FrameParts.h"
#include "app/document/Kadri7Doc.h"
#include "view/Kadri7View.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// Side-pane metrics in pixels.
constexpr int kMargin = 11, kTopMargin = 9, kGap = 9;
constexpr int kTextBoxHeight = 72;
} // namespace

CViewText::CViewText(CKadri7View& view, QWidget* parent)
    : CSidePane("CViewText", parent), m_view(view), m_insert(pane_buttons::MakeInsertButton(this)),
      m_caption(control_id::Set(new QLabel(this), kCaption)),
      m_textBox(control_id::Set(new QPlainTextEdit(this), kTextBox)), m_sheet(new CTextSheet(view, this, this))
{
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_caption->setTextFormat(Qt::PlainText);
    m_textBox->setFixedHeight(kTextBoxHeight);
    m_textBox->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kTopMargin, kMargin, kTopMargin);
    layout->setSpacing(kGap);
    auto* top = new QHBoxLayout;
    top->addWidget(m_insert);
    top->addWidget(m_caption, 1);
    layout->addLayout(top);
    layout->addWidget(m_textBox);
    layout->addWidget(m_sheet);
    layout->addStretch(1);

    connect(m_insert, &QPushButton::clicked, this, &CViewText::OnInsert);
    connect(m_textBox, &QPlainTextEdit::textChanged, this, &CViewText::OnTextChanged);
    // A new pane shows the one selected frame, as the sheet does on opening.
    m_sheet->OnSelectionChanged(view.GetSingleSelectedPart());
    RefreshFromSheet();
    if (m_textBox->isEnabled())
        m_textBox->setFocus();
}

CViewText::~CViewText() = default;

void CViewText::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewText::IsEditing() const { return m_textBox->hasFocus() || m_sheet->IsEditFocused() != 0; }

void CViewText::RefreshFromSheet()
{
    const bool freeText = m_sheet->Copy().group == frameFreeText;
    m_caption->setText(freeText ? QString()
                                : QString::fromStdString(string_table::LoadUtf8(own_string::kTextPaneFieldCaption))
                                      .arg(cp932::ToQString(m_sheet->GetItemCaption())));
    // m_refreshing makes OnTextChanged ignore the textChanged signal that setPlainText emits, so
    // loading text is never taken as an edit.
    m_refreshing = true;
    m_textBox->setPlainText(cp932::LinesToQString(m_sheet->Copy().text));
    m_refreshing = false;
    // For any group other than free text, the box and Insert are disabled and the caption names
    // the bound field.
    m_insert->setEnabled(freeText);
    m_textBox->setEnabled(freeText);
}

std::string CViewText::GetText() const { return cp932::LinesFromQString(m_textBox->toPlainText()); }

void CViewText::OnTextChanged()
{
    // Composing text through the input method changes no text: no snapshot.
    std::string text = GetText();
    // A change that comes from RefreshFromSheet, or that leaves the converted CP932 text equal to
    // the copy's, is dropped before OnPageChanged.
    if (m_refreshing || text == m_sheet->Copy().text)
        return;
    m_sheet->Copy().text = std::move(text);
    m_sheet->OnPageChanged(0, 0);
}

void CViewText::OnInsert()
{
    auto frame = std::make_unique<CVxFrameParts>();
    m_sheet->ApplyToPart(frame.get());
    // Ownership passes only when InsertPart succeeds; otherwise unique_ptr deletes the frame when
    // it goes out of scope.
    if (m_view.Document().InsertPart(frame.get()))
        (void)frame.release(); // the card owns it now
}

bool CViewText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_textBox && event->type() == QEvent::FocusIn) {
        // Each focus-in drops the previous state object first, so every focus starts afresh. When
        // the profile value "Config"/"Ime" is 0, no object is created.
        m_ime.reset();
        if (Profile::User().GetInt("Config", "Ime", 1) != 0) {
            m_ime = std::make_unique<CImeState>(m_textBox, 1, 0);
            m_ime->SetMode(CImeState::kHiragana, 1);
        }
    } else if (watched == m_textBox && event->type() == QEvent::FocusOut && m_ime) {
        // Focus-out only restores the input method; m_ime lives on until the next focus-in or the
        // pane's destruction.
        m_ime->Restore();
    }
    // Every event is passed on to the base class, so this filter consumes no focus events itself.
    return CSidePane::eventFilter(watched, event);
}
