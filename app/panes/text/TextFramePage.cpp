/*
 * Builds the frame page and mirrors part of the sheet copy's FRAME_TEXT_STYLE. Reload fills the
 * controls, Store reads them back, and UpdateEnables hands the current choices to
 * text_frame::UpdateEnables and applies the result. Radio clicks write the radios straight into
 * the style, while check clicks go through a full Store. The two spacing boxes share one path
 * through SpacingBox, which pairs an edit and a spin with the style field they drive. Typed
 * spacing is applied live only while it is in range and is clamped when focus leaves; spin
 * positions sit 100 above the spacing.
 */
#include "app/panes/text/TextFramePage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/common/RadioGroup.h"
#include "app/panes/text/TextFrameLogic.h"
#include "app/panes/text/TextSheet.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/ui/ControlId.h"
#include "text/FrameParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// Spin positions run from 0 to 200 for spacings -100 to 100.
constexpr int32_t kSpinOffset = 100;
// linePosition of radio 0, 1, 2 (top, centre, bottom).
constexpr int32_t kLinePositions[] = {2, 1, 0};

} // namespace

CTextFramePage::CTextFramePage(CTextSheet& sheet)
    : m_sheet(sheet), m_charEdit(control_id::Set(new QLineEdit(this), kCharSpacing)),
      m_charSpin(new SpinArrows(kCharSpin, this)), m_lineEdit(control_id::Set(new QLineEdit(this), kLineSpacing)),
      m_lineSpin(new SpinArrows(kLineSpin, this))
{
    auto* layout = new QGridLayout(this);
    auto* directionRow = new QHBoxLayout;
    directionRow->addWidget(new QLabel(QString::fromUtf8("文字方向："), this));
    m_direction = MakeRadioGroup(this, directionRow, {{"横書き(&Y)", kHorizontal}, {"縦書き(&T)", kVertical}});
    directionRow->addStretch(1);
    layout->addLayout(directionRow, 0, 0, 1, 2);

    auto* spacingRow = new QHBoxLayout;
    const auto addSpacing = [&](const char* label, QLineEdit* edit, SpinArrows* spin) {
        auto* caption = new QLabel(QString::fromUtf8(label), this);
        caption->setBuddy(edit);
        spacingRow->addWidget(caption);
        edit->setMaximumWidth(44);
        spacingRow->addWidget(edit);
        spacingRow->addWidget(spin);
        spacingRow->addWidget(new QLabel(QStringLiteral("pt"), this));
        spin->SetRange(0, 2 * kSpinOffset);
        // eventFilter catches focus leaving these edits so that whatever was left typed gets
        // clamped.
        edit->installEventFilter(this);
    };
    addSpacing("文字間(&C)", m_charEdit, m_charSpin);
    addSpacing("行間(&R)", m_lineEdit, m_lineSpin);
    spacingRow->addStretch(1);
    layout->addLayout(spacingRow, 1, 0, 1, 2);

    auto* alignBox = new QGroupBox(QString::fromUtf8("文字揃え(&H)"), this);
    m_alignment = MakeRadioGroup(alignBox, new QVBoxLayout(alignBox),
                             {{"左寄せ", kAlignLeft}, {"中央合わせ", kAlignCentre}, {"右寄せ", kAlignRight},
                              {"均等割付", kAlignJustify}});
    layout->addWidget(alignBox, 2, 0);
    auto* lineBox = new QGroupBox(QString::fromUtf8("行位置(&V)"), this);
    m_linePosition = MakeRadioGroup(lineBox, new QVBoxLayout(lineBox),
                                {{"上詰め", kLineTop}, {"中央合わせ", kLineCentre}, {"下詰め", kLineBottom}});
    layout->addWidget(lineBox, 2, 1, Qt::AlignTop);

    auto* optionBox = new QGroupBox(QString::fromUtf8("変換オプション(&O)"), this);
    auto* options = new QGridLayout(optionBox);
    const std::pair<const char*, int32_t> checks[] = {{"名前の文字を自動配置する", kNameLayout},
                                                      {"半角文字を全角文字にする", kFullWidth},
                                                      {"数字を漢数字にする", kKanjiDigits},
                                                      {"縦書き時のみ", kVerticalOnly},
                                                      {"地番数値を横書きにする", kLotNumbers}};
    int row = 0;
    for (const auto& [text, id] : checks) {
        auto* check = control_id::Set(new QCheckBox(QString::fromUtf8(text), optionBox), id);
        // The vertical-only check goes in column 1, indented past the narrow column 0, while the
        // other checks span both columns.
        options->addWidget(check, row++, id == kVerticalOnly ? 1 : 0, 1, id == kVerticalOnly ? 1 : 2);
        // Each check reports its own control id to OnCheck.
        connect(check, &QCheckBox::clicked, this, [this, id = id] { OnCheck(id); });
    }
    options->setColumnMinimumWidth(0, 16);
    layout->addWidget(optionBox, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);

    for (QButtonGroup* group : {m_direction, m_alignment, m_linePosition})
        connect(group, &QButtonGroup::idClicked, this, [this] { OnRadio(); });
    gesture_watch::WatchAll(m_charEdit, m_lineEdit, m_charSpin, m_lineSpin);
    connect(m_charEdit, &QLineEdit::textEdited, this, [this] { OnSpacingEdited(false); });
    connect(m_lineEdit, &QLineEdit::textEdited, this, [this] { OnSpacingEdited(true); });
    connect(m_charSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) { OnSpin(false, delta); });
    connect(m_lineSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) { OnSpin(true, delta); });
}

CTextFramePage::SpacingBox CTextFramePage::Spacing(bool line)
{
    FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    // The box points into the sheet copy's style, so writes through value change the copy
    // directly; the box is rebuilt on each call.
    return line ? SpacingBox{m_lineEdit, m_lineSpin, &style.lineSpacing}
                : SpacingBox{m_charEdit, m_charSpin, &style.charSpacing};
}

QCheckBox* CTextFramePage::Check(int32_t id) const { return control_id::Find<QCheckBox>(this, id); }

void CTextFramePage::Reload()
{
    const FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    // Radio 0 is horizontal and stands for direction 1; any other direction value checks radio 1.
    SetRadio(m_direction, style.direction == 1 ? 0 : 1);
    SetRadio(m_alignment, style.alignment);
    // This is the inverse of kLinePositions: 2 selects radio 0, 1 selects radio 1, and any other
    // value selects radio 2.
    SetRadio(m_linePosition, style.linePosition == 2 ? 0 : style.linePosition == 1 ? 1 : 2);
    for (bool line : {false, true}) {
        const SpacingBox box = Spacing(line);
        const QSignalBlocker block(box.edit);
        box.edit->setText(QString::number(*box.value));
        box.spin->SetPos(*box.value + kSpinOffset);
    }
    // Only bit 0 of nameArrange belongs to this page; Store keeps the other bits.
    Check(kNameLayout)->setChecked(style.nameArrange & 1);
    Check(kFullWidth)->setChecked(style.toFullWidth != 0);
    Check(kKanjiDigits)->setChecked(style.toKanjiDigits != 0);
    Check(kVerticalOnly)->setChecked(style.kanjiVerticalOnly != 0);
    // Lot numbers stay horizontal only without kanji digits; the first
    // showing of the page says so.
    Check(kLotNumbers)->setChecked(style.lotNumbersHorizontal != 0 && (m_initialised || style.toKanjiDigits == 0));
    // This may reset a justified name to left and write alignment 0 into the copy.
    UpdateEnables();
}

void CTextFramePage::Store()
{
    FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    // Radio 0 stores direction 1, and anything else stores 0, including no radio checked (-1).
    style.direction = m_direction->checkedId() == 0 ? 1 : 0;
    // checkedId is -1 when no radio is checked, and the stored value then stays as it was.
    if (m_alignment->checkedId() >= 0)
        style.alignment = m_alignment->checkedId();
    if (m_linePosition->checkedId() >= 0)
        style.linePosition = kLinePositions[m_linePosition->checkedId()];
    // Spacings are re-read from the edit text and clamped: "250" stores 100 and "abc" stores 0.
    style.charSpacing = text_frame::ClampSpacing(text_frame::SpacingValue(m_charEdit->text().toStdString()));
    style.lineSpacing = text_frame::ClampSpacing(text_frame::SpacingValue(m_lineEdit->text().toStdString()));
    style.nameArrange = (style.nameArrange & ~1) | (Check(kNameLayout)->isChecked() ? 1 : 0);
    style.toFullWidth = Check(kFullWidth)->isChecked();
    style.toKanjiDigits = Check(kKanjiDigits)->isChecked();
    style.kanjiVerticalOnly = Check(kVerticalOnly)->isChecked();
    style.lotNumbersHorizontal = Check(kLotNumbers)->isChecked();
}

bool CTextFramePage::UpdateEnables()
{
    // The copy's group and field kind are combined with the page's current radios and checks, so
    // the enables follow clicks that have not yet been stored.
    const TextSheetLogic& copy = m_sheet.Copy();
    const CVxFrameParts* frame = m_sheet.BoundFrame();
    text_frame::FramePageState state;
    state.bound = frame != nullptr;
    state.group = copy.group;
    state.fieldKind = copy.fieldKind;
    // An unbound frame counts as unscaled (100).
    state.widthScale = frame ? frame->Style().widthRatio : 100.0;
    state.alignment = m_alignment->checkedId();
    state.nameCheck = Check(kNameLayout)->isChecked();
    state.fullWidth = Check(kFullWidth)->isChecked();
    state.kanjiDigits = Check(kKanjiDigits)->isChecked();
    const text_frame::FramePageEnables e = text_frame::UpdateEnables(state);
    // Only the justify radio (button id kJustify) is disabled; a checked justify is changed only
    // through alignLeft below.
    m_alignment->button(text_frame::kJustify)->setEnabled(e.justify);
    m_charEdit->setEnabled(e.charSpacing);
    m_charSpin->setEnabled(e.charSpacing);
    m_lineEdit->setEnabled(e.lineSpacing);
    m_lineSpin->setEnabled(e.lineSpacing);
    Check(kNameLayout)->setEnabled(e.nameCheck);
    Check(kFullWidth)->setEnabled(e.fullWidth);
    Check(kKanjiDigits)->setEnabled(e.kanjiDigits);
    Check(kLotNumbers)->setEnabled(e.lotNumbers);
    Check(kVerticalOnly)->setEnabled(e.verticalOnly);
    if (!e.alignLeft)
        return false;
    // Both the radio and the copy are reset, so OnRadio sees the change and reports it.
    SetRadio(m_alignment, 0);
    m_sheet.Copy().style.alignment = 0;
    return true;
}

void CTextFramePage::OnRadio()
{
    FRAME_TEXT_STYLE& style = m_sheet.Copy().style;
    // The snapshot lets OnRadio report only real changes, compared with FRAME_TEXT_STYLE's ==.
    const FRAME_TEXT_STYLE before = style;
    style.direction = m_direction->checkedId() == 0 ? 1 : 0;
    style.alignment = m_alignment->checkedId();
    // max(0, …) keeps a missing line-position choice from indexing -1; in that case top (2) is
    // stored.
    style.linePosition = kLinePositions[std::max(0, m_linePosition->checkedId())];
    const bool alignedLeft = UpdateEnables();
    // The alignment reset inside UpdateEnables also counts as a change to report.
    if (alignedLeft || !(before == style))
        m_sheet.OnPageChanged(0, 0);
}

void CTextFramePage::OnCheck(int32_t id)
{
    const bool on = Check(id)->isChecked();
    if (id == kNameLayout) {
        // Automatic name layout brings full-width characters with it.
        Check(kFullWidth)->setChecked(on);
    } else if ((id == kFullWidth || id == kKanjiDigits) && on) {
        // Checking full width or kanji digits clears lot numbers; unchecking either leaves it
        // alone.
        Check(kLotNumbers)->setChecked(false);
    }
    // Store writes every control, spacings included, into the copy before the enables and the
    // sheet read it.
    Store();
    UpdateEnables();
    m_sheet.OnPageChanged(0, 0);
}

void CTextFramePage::OnSpacingEdited(bool line)
{
    const SpacingBox box = Spacing(line);
    // Out-of-range text such as "150" is ignored until focus leaves; the spin and the copy keep
    // the last valid value.
    const std::optional<int16_t> value = text_frame::TypedSpacing(box.edit->text().toStdString());
    if (!value)
        return;
    *box.value = *value;
    box.spin->SetPos(*value + kSpinOffset);
    m_sheet.OnPageChanged(0, 0);
}

void CTextFramePage::OnSpacingLeft(bool line)
{
    const SpacingBox box = Spacing(line);
    const int32_t typed = text_frame::SpacingValue(box.edit->text().toStdString());
    const int16_t clamped = text_frame::ClampSpacing(typed);
    // A reset is needed when the text was out of range ("300" becomes 100) or when it differs from
    // the stored value.
    if (typed != clamped || clamped != *box.value)
        SetSpacing(line, clamped);
}

void CTextFramePage::OnSpin(bool line, int32_t delta)
{
    const SpacingBox box = Spacing(line);
    // The step starts from the edit's text, not the stored value, so an unapplied "150" plus 1
    // clamps to 100.
    const int16_t value = text_frame::ClampSpacing(text_frame::SpacingValue(box.edit->text().toStdString()) + delta);
    if (value != *box.value)
        SetSpacing(line, value);
}

void CTextFramePage::SetSpacing(bool line, int16_t value)
{
    const SpacingBox box = Spacing(line);
    {
        // The blocker covers only setText; the spin and sheet updates that follow run unblocked.
        const QSignalBlocker block(box.edit);
        box.edit->setText(QString::number(value));
    }
    *box.value = value;
    box.spin->SetPos(value + kSpinOffset);
    m_sheet.OnPageChanged(0, 0);
}

void CTextFramePage::showEvent(QShowEvent* event)
{
    // Marks the first showing, which Reload checks for the lot-number box.
    m_initialised = true;
    QWidget::showEvent(event);
}

bool CTextFramePage::eventFilter(QObject* watched, QEvent* event)
{
    // Both spacing edits come through here; the bool passed picks the line box.
    if (event->type() == QEvent::FocusOut && (watched == m_charEdit || watched == m_lineEdit))
        OnSpacingLeft(watched == m_lineEdit);
    return QWidget::eventFilter(watched, event);
}
