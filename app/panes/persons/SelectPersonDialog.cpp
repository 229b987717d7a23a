/*
 * Builds the print-person chooser: a one-person or several-persons radio pair above a picker panel
 * over a PersonPickerLogic of the print kind. OnInitDialog must run after construction; it reads
 * the mode from the document's merge settings and the marks from the store. Each mode change
 * refreshes the logic and the panel, then ApplyToDocument writes the mode, the cards per person
 * and each person's mark back at once.
 */
#include "app/panes/persons/SelectPersonDialog.h"

#include "app/document/Kadri7Doc.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kChoosePersons = 42204;
} // namespace

CSelectPersonDialog::CSelectPersonDialog(CKadri7Doc& document, CProfileStore& store, std::filesystem::path helpFile,
                                         QWidget* parent)
    : QWidget(parent), m_document(document), m_logic(store, PersonPickerLogic::Kind::print),
      m_helpFile(std::move(helpFile))
{
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("印刷する人数(&M)"), this);
    auto* radios = new QHBoxLayout(group);
    m_modes = new QButtonGroup(this);
    auto* one = control_id::Set(new QRadioButton(QStringLiteral("1人だけ"), group), kOnePerson);
    auto* several = control_id::Set(new QRadioButton(QStringLiteral("複数人"), group), kSeveralPersons);
    m_modes->addButton(one, kModeOne);
    m_modes->addButton(several, kModeSeveral);
    radios->addWidget(one);
    radios->addWidget(several);
    radios->addStretch();
    top->addWidget(group);
    m_panel = new PersonPickerPanel(m_logic, "全部選択(&W)", m_helpFile, this);
    // Any change made in the panel redraws the document's merge frames.
    m_panel->SetOnChange([this] { m_document.RedrawMergeFrames(); });
    top->addWidget(m_panel, 1);
    connect(m_modes, &QButtonGroup::idClicked, this, &CSelectPersonDialog::OnModeChanged);
}

// In one-person mode the count is the paper's label count, for example 10 on a ten-label paper;
// several-persons mode gives 1.
int32_t CSelectPersonDialog::CardsForMode() const
{
    return m_mode == kModeSeveral ? 1 : m_document.Paper().GetLabelCount();
}

void CSelectPersonDialog::OnInitDialog()
{
    // m_mode is set before CardsForMode, which reads it; setChecked at the end is a call from
    // code, so idClicked does not fire and OnModeChanged does not write back.
    m_mode = m_document.Merge().severalPersons ? kModeSeveral : kModeOne;
    m_cardsPerPerson = CardsForMode();
    m_logic.SetSeveralPersons(m_mode == kModeSeveral);
    m_logic.LoadMarks(true);
    m_logic.Refresh(false);
    m_panel->LoadList();
    m_panel->UpdateButtons();
    m_modes->button(m_mode)->setChecked(true);
}

void CSelectPersonDialog::OnModeChanged(int32_t mode)
{
    // idClicked also fires when the already checked button is clicked again; the same mode changes
    // nothing.
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_logic.SetSeveralPersons(mode == kModeSeveral);
    m_cardsPerPerson = CardsForMode();
    m_logic.Refresh(true);
    m_panel->FillRows();
    m_panel->UpdateButtons();
    // The new mode and the marks reach the document and the store before the warning below is
    // shown.
    ApplyToDocument();
    if (m_logic.GetMarkState() == -1)
        message_box::Show(string_table::Load(kChoosePersons), message_box::iconExclamation, {}, this);
}

void CSelectPersonDialog::ApplyToDocument()
{
    MergeSettings& merge = m_document.Merge();
    merge.selectedOnly = 1;
    merge.cardsPerPerson = int16_t(m_cardsPerPerson);
    // severalPersons takes the mode number itself: kModeOne is 0 and kModeSeveral is 1.
    merge.severalPersons = m_mode;
    for (int32_t n = 0; n < m_logic.Count(); ++n)
        m_logic.Store().SetSelected(n, m_logic.Marked(n) ? 1 : 0, 1);
    m_document.RedrawMergeFrames();
    m_document.ShowPatternInStatusBar();
}

void CSelectPersonDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter is consumed here and never passed to the base class, whether or not the list has
    // focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_panel->List()->hasFocus())
            m_panel->ToggleRow(m_panel->List()->currentRow());
        return;
    }
    QWidget::keyPressEvent(event);
}
