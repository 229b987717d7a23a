/*
 * Builds the merge-frame page: an insert button, an assign button that starts hidden, two radio
 * groups, the item list and the value list. The page keeps its position, kind, language and group
 * in step with the sheet. Refresh takes the group from the sheet, sets the radios and the list,
 * and finds the selected frame's row. Radio and row changes recompute the group and refill the
 * values, and unless the selection is a free-text frame they let the sheet rebind it. The list
 * rules come from FrameInsertLogic, and the sheet's sample follows the first listed value.
 */
#include "app/panes/frame/FrameInsertDialog.h"

#include "app/panes/frame/FrameInsertLogic.h"
#include "app/panes/frame/FrameSheet.h"
#include "app/panes/common/PaneButtons.h"
#include "app/panes/common/RadioGroup.h"
#include "app/ui/controls/ImgTextButton.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "resources/StringTable.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/Kadri7View.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kAssignCaption = 42113; // "割当"
} // namespace

CFrameInsertDialog::CFrameInsertDialog(CFrameSheet& sheet)
    : m_sheet(sheet), m_items(control_id::Set(new QListWidget(this), kItems)),
      m_values(control_id::Set(new QListWidget(this), kValues)), m_insert(pane_buttons::MakeInsertButton(this, kInsert)),
      m_assign(pane_buttons::MakeCaptionButton(kAssignCaption, kAssign, this))
{
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_insert);
    buttons->addWidget(m_assign);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QString::fromUtf8("流し込み項目"), this));
    auto* radios = new QHBoxLayout;
    m_kindRadios = MakeRadioGroup(this, radios, {{"個人", kPersonal}, {"会社", kCompany}});
    radios->addSpacing(16);
    m_languageRadios = MakeRadioGroup(this, radios, {{"日本語", kLanguageJa}, {"英語", kLanguageEn}});
    radios->addStretch(1);
    layout->addLayout(radios);
    layout->addWidget(m_items, 3);
    layout->addWidget(new QLabel(QString::fromUtf8("項目データ"), this));
    layout->addWidget(m_values, 2);
    m_assign->hide();

    connect(m_kindRadios, &QButtonGroup::idClicked, this, [this] { OnRadio(); });
    connect(m_languageRadios, &QButtonGroup::idClicked, this, [this] { OnRadio(); });
    connect(m_items, &QListWidget::currentRowChanged, this, &CFrameInsertDialog::OnItemChosen);
    connect(m_insert, &QPushButton::clicked, this, [this] { m_sheet.InsertFrame(); });
    connect(m_assign, &QPushButton::clicked, this, &CFrameInsertDialog::OnAssign);
}

int32_t CFrameInsertDialog::ItemIndex() const
{
    return FrameInsertLogic::GetItemIndex(m_position, m_items->count(), m_group);
}

int32_t CFrameInsertDialog::Form() const { return FrameInsertLogic::GetForm(m_position, m_items->count()); }

void CFrameInsertDialog::Refresh()
{
    m_group = m_sheet.Group();
    FrameInsertLogic::RadiosOf(m_group, m_kind, m_language);
    FillItems();
    const CVxFrameParts* frame = m_sheet.SelectedFrame();
    // With no frame selected the first row is chosen. With a frame selected, its item and
    // phone-book form are mapped back to a list position, which is -1 for a free-text frame.
    m_position = frame ? FrameInsertLogic::GetListIndex(frame->GetItemIndex(), m_group, m_items->count(),
                                                        CFrameItemInfo::GetPhoneBookForm(frame->GetItemIndex(), *frame))
                       : 0;
    {
        // The row is set with the list's signals blocked, so OnItemChosen does not run and rebind
        // the frame to what it already holds.
        const QSignalBlocker block(m_items);
        m_items->setCurrentRow(m_position);
    }
    FillValues();
    UpdateButtons();
}

void CFrameInsertDialog::FillItems()
{
    // The blocker keeps clearing and refilling the list from firing currentRowChanged into
    // OnItemChosen. m_kind and m_language must already be ids of the radios; Refresh sets them
    // through RadiosOf first.
    const QSignalBlocker block(m_items);
    m_kindRadios->button(m_kind)->setChecked(true);
    m_languageRadios->button(m_language)->setChecked(true);
    m_items->clear();
    for (const std::string& caption : FrameInsertLogic::ItemCaptions(m_language, m_kind))
        m_items->addItem(cp932::ToQString(caption));
}

void CFrameInsertDialog::FillValues()
{
    m_values->clear();
    // The sheet's sample is cleared first, so it stays empty when no row or no value is found
    // instead of keeping the previous field's text.
    m_sheet.Sample().clear();
    if (m_position < 0)
        return;
    // The group comes from the position, kind and language rather than from m_group, so the row
    // always matches the list as shown.
    const FRAME_ITEM* row = FrameInsertLogic::RowOf(FrameInsertLogic::GroupOf(m_position, m_kind, m_language),
                                                    ItemIndex(), Form());
    if (!row)
        return;
    const std::vector<std::string> values = FrameInsertLogic::ListValues(m_sheet.View().GetPersonFields(), *row);
    for (const std::string& value : values)
        m_values->addItem(cp932::ToQString(value));
    if (!values.empty())
        m_sheet.Sample() = values.front();
}

void CFrameInsertDialog::UpdateButtons()
{
    // Insert needs a chosen position and a group other than free text. The assign button is hidden
    // again on each update.
    m_insert->setEnabled(m_group != frameFreeText && m_position >= 0);
    m_insert->update();
    m_assign->hide();
}

bool CFrameInsertDialog::ApplyToSelection() const
{
    const CVxFrameParts* frame = m_sheet.SelectedFrame();
    // A choice is applied at once unless the selected frame is free text. With no frame selected
    // this returns true, and the sheet's Apply then returns without doing anything.
    return !frame || frame->GetItemGroup() != frameFreeText;
}

void CFrameInsertDialog::OnRadio()
{
    const int32_t kind = m_kindRadios->checkedId();
    const int32_t language = m_languageRadios->checkedId();
    // Clicking a radio that is already checked changes nothing.
    if (kind == m_kind && language == m_language)
        return;
    m_kind = kind;
    m_language = language;
    // A new list clears the position, so FillValues lists nothing and the sheet's Apply leaves the
    // frame untouched.
    m_position = -1;
    FillItems();
    FillValues();
    // Until a row is chosen, the group falls back to the Japanese or English name group.
    m_group = language == FrameInsertLogic::kEnglish ? frameNameEnglish : frameNameJapanese;
    UpdateButtons();
    if (ApplyToSelection())
        m_sheet.OnPageChanged(0, 0);
}

void CFrameInsertDialog::OnItemChosen(int row)
{
    m_position = row;
    m_group = FrameInsertLogic::GroupOf(row, m_kind, m_language);
    FillValues();
    if (ApplyToSelection())
        m_sheet.OnPageChanged(0, 0);
    UpdateButtons();
}

void CFrameInsertDialog::OnAssign()
{
    const CVxFrameParts* frame = m_sheet.SelectedFrame();
    // A bound frame is turned into free text. A free-text frame, or no frame, is given the page's
    // group; with no frame, Apply returns early.
    m_sheet.Apply(frame && frame->GetItemGroup() != frameFreeText ? int32_t(frameFreeText) : m_group);
    UpdateButtons();
}
