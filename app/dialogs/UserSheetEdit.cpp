/*
 * Edits one user sheet: the name, the paper size and ten size fields, each with spin arrows,
 * beside a preview that works on the same UserSheetEditLogic. Each user change goes to the logic.
 * Refresh then writes the logic's texts and control states back into the controls and redraws the
 * preview, so the controls follow the logic. The caller fills Logic() between construction and
 * exec, and OnInitDialog runs on the first show. The maker, use, sheet-kind and label-kind
 * controls, the label-switch buttons and the add, delete and guide-line buttons are built and
 * wired but hidden.
 */
#include "app/dialogs/UserSheetEdit.h"

#include "app/dialogs/HtmlHelp.h"
#include "app/dialogs/SpinArrows.h"
#include "app/dialogs/UserSheetPreview.h"
#include "app/dialogs/UserSheetSubline.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int32_t kIdOk = 1, kIdCancel = 2;
constexpr uint32_t kHelpContextBase = 0x20000;
using Logic = UserSheetEditLogic;

// The field labels, in UserSheetEditLogic::Field order.
constexpr std::array<const char*, Logic::kFieldCount> kFieldLabels{
    "幅(&Y)", "高さ(&T)", "横(&U)", "縦(&M)", "名刺の幅(&W)", "名刺の高さ(&E)",
    "左余白(&F)", "上余白(&V)", "左右間隔(&R)", "上下間隔(&I)"};

// Writes only when the shown text differs, so an edit being typed into keeps its cursor; the
// edit's signals are blocked while the text is set.
void SetText(QLineEdit* edit, const std::string& text)
{
    const QString shown = cp932::ToQString(text);
    if (edit->text() != shown) {
        const QSignalBlocker block(edit);
        edit->setText(shown);
    }
}
} // namespace

CUserSheetEdit::CUserSheetEdit(QWidget* parent, std::filesystem::path helpFile)
    : QDialog(parent), m_helpFile(std::move(helpFile))
{
    m_name = control_id::Set(new QLineEdit(this), kName);
    m_maker = control_id::Set(new QLineEdit(this), kMaker);
    m_use = control_id::Set(new QLineEdit(this), kUse);
    m_paperSize = control_id::Set(new QComboBox(this), kPaperSize);
    // The combo rows follow the PaperSizes order, so a combo index is the logic's paperSizeIndex.
    for (const Logic::PaperSizeRow& row : Logic::PaperSizes())
        m_paperSize->addItem(QString::fromUtf8(row.name));
    m_labelKind = control_id::Set(new QComboBox(this), kLabelKind);
    // The label-kind combo has a single entry, so its only index is 0.
    m_labelKind->addItem(QStringLiteral("四角"));

    auto* kinds = control_id::Set(new QGroupBox(QStringLiteral("用紙の種類"), this), 2019);
    auto* kindRow = new QHBoxLayout(kinds);
    m_sheetKind = new QButtonGroup(this);
    int32_t kindIndex = 0;
    // The button-group ids are 0, 1 and 2 in this order, not the control numbers; idClicked and
    // LoadControls both use these indices with the logic's sheetKind.
    for (const auto& [id, text] : {std::pair{kPlain, "定形(&G)"}, std::pair{kFixed, "固定(&J)"}, std::pair{kFree, "ﾌﾘｰ(&P)"}}) {
        auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(text), kinds), id);
        m_sheetKind->addButton(radio, kindIndex++);
        kindRow->addWidget(radio);
    }

    auto* form = new QGridLayout;
    int row = 0;
    // Puts the label in column 0 and the field across columns 1 and 2, moves to the next row, and
    // returns the label so the caller can hide it.
    const auto addRow = [&](const char* text, QWidget* field, int32_t labelId = 0) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        if (labelId)
            control_id::Set(label, labelId);
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1, 1, 2);
        ++row;
        return label;
    };
    addRow("用紙名(型番)(&N)", m_name);
    QLabel* makerLabel = addRow("機種名(&K)", m_maker, 2020);
    QLabel* useLabel = addRow("用途(&B)", m_use, 2016);
    addRow("用紙サイズ(&Z)", m_paperSize);
    for (int32_t f = 0; f < Logic::kFieldCount; ++f) {
        // The label-kind row is placed just before the label-width field, and it is hidden
        // together with its combo.
        if (f == Logic::kLabelWidth) {
            QLabel* kindLabel = addRow("名刺の種類(&L)", m_labelKind, 2015);
            kindLabel->hide();
            m_labelKind->hide();
        }
        // The edit and the arrows of field f take the f-th control numbers of kEdits and kSpins.
        auto* edit = control_id::Set(new QLineEdit(this), kEdits[std::size_t(f)]);
        edit->setMaximumWidth(90);
        auto* spin = new SpinArrows(kSpins[std::size_t(f)], this);
        m_edits[std::size_t(f)] = edit;
        m_spins[std::size_t(f)] = spin;
        auto* label = new QLabel(QString::fromUtf8(kFieldLabels[std::size_t(f)]), this);
        label->setBuddy(edit);
        form->addWidget(label, row, 0);
        form->addWidget(edit, row, 1);
        form->addWidget(spin, row, 2, Qt::AlignLeft);
        ++row;
        const auto field = Logic::Field(f);
        // textEdited fires for typing only, not for the setText calls of LoadControls, so
        // refreshing does not loop back into the logic.
        connect(edit, &QLineEdit::textEdited, this, [this, field] { OnFieldEdited(field); });
        connect(spin, &SpinArrows::DeltaPos, this, [this, field](int32_t delta) { OnSpin(field, delta); });
    }
    for (QWidget* hidden : {static_cast<QWidget*>(makerLabel), static_cast<QWidget*>(m_maker),
                            static_cast<QWidget*>(useLabel), static_cast<QWidget*>(m_use), static_cast<QWidget*>(kinds)})
        hidden->hide();

    m_preview = new UserSheetPreview(m_logic, this);
    control_id::Set(m_preview, kPreview);
    m_preview->setFixedSize(220, 290);
    m_switchCaption = control_id::Set(new QLabel(QStringLiteral("名刺の切換え"), this), kSwitchCaption);
    auto* switchRow = new QHBoxLayout;
    int32_t switchIndex = 0;
    for (const auto& [id, text] : {std::pair{kFirst, "<<"}, std::pair{kPrevious, "<"}, std::pair{kNext, ">"}, std::pair{kLast, ">>"}}) {
        auto* button = control_id::Set(new QPushButton(QString::fromUtf8(text), this), id);
        button->setMaximumWidth(36);
        // Button i becomes Switch(i): first, previous, next, last. This is the same order as the
        // enable flags in LoadControls.
        const auto which = Logic::Switch(switchIndex);
        m_switches[std::size_t(switchIndex++)] = button;
        switchRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, which] {
            m_logic.SwitchLabel(which);
            Refresh();
        });
    }
    m_add = control_id::Set(new QPushButton(QStringLiteral("名刺追加(&A)"), this), kAddLabel);
    m_delete = control_id::Set(new QPushButton(QStringLiteral("名刺削除(&D)"), this), kDeleteLabel);
    m_guideLines = control_id::Set(new QPushButton(QStringLiteral("補助線(&S)"), this), kGuideLines);
    auto* labelButtons = new QHBoxLayout;
    labelButtons->addWidget(m_add);
    labelButtons->addWidget(m_delete);
    for (QWidget* hidden : {static_cast<QWidget*>(m_switchCaption), static_cast<QWidget*>(m_add),
                            static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_guideLines)})
        hidden->hide();
    for (QPushButton* button : m_switches)
        button->hide();

    auto* right = new QVBoxLayout;
    right->addWidget(m_preview, 0, Qt::AlignHCenter);
    right->addWidget(m_switchCaption);
    right->addLayout(switchRow);
    right->addLayout(labelButtons);
    right->addWidget(m_guideLines);
    right->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(kinds);
    left->addLayout(form);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);

    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), kIdOk);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), kIdCancel);
    auto* help = control_id::Set(new QPushButton(QStringLiteral("ヘルプ"), this), 57670);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.OnNameChanged(cp932::FromQString(text)); });
    connect(m_maker, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Maker and use go into both the logic's text and the record, without a refresh.
        m_logic.maker = m_logic.record.CompanyName = cp932::FromQString(text);
    });
    connect(m_use, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_logic.use = m_logic.record.SheetUse = cp932::FromQString(text);
    });
    connect(m_paperSize, &QComboBox::currentIndexChanged, this, [this](int index) {
        // currentIndexChanged also fires for the setCurrentIndex calls in LoadControls. Only
        // changes made while not loading, and while the dialog is shown, reach the logic.
        if (m_loading || !isVisible())
            return;
        m_logic.OnPaperSizeChanged(index);
        Refresh();
    });
    connect(m_labelKind, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_loading || !isVisible())
            return;
        m_logic.OnLabelKindChanged(index);
        Refresh();
    });
    // idClicked comes only from the user, so no loading guard is needed; choosing a kind resets
    // the layout.
    connect(m_sheetKind, &QButtonGroup::idClicked, this, [this](int kind) {
        m_logic.ResetLayout(kind);
        Refresh();
    });
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_logic.AddLabel();
        Refresh();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        m_logic.DeleteLabel();
        Refresh();
    });
    connect(m_guideLines, &QPushButton::clicked, this, &CUserSheetEdit::EditGuideLines);
    // A change of the fields from the preview only reloads the controls; a change of the labels
    // also redraws the preview.
    connect(m_preview, &UserSheetPreview::FieldsChanged, this, &CUserSheetEdit::LoadControls);
    connect(m_preview, &UserSheetPreview::LabelsChanged, this, &CUserSheetEdit::Refresh);
    connect(ok, &QPushButton::clicked, this, &CUserSheetEdit::accept);
    connect(cancel, &QPushButton::clicked, this, &CUserSheetEdit::reject);
    const auto showHelp = [this] { ShowHtmlHelp(m_helpFile, kHelpContextBase + kTemplateId, this); };
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, showHelp);
}

CUserSheetEdit::~CUserSheetEdit() = default;

void CUserSheetEdit::showEvent(QShowEvent* event)
{
    // Done on the first show, after the caller has set createFlag, the sheet list and the record,
    // which the title and OnInitDialog depend on.
    if (!m_initialised) {
        m_initialised = true;
        setWindowTitle(m_logic.createFlag ? QStringLiteral("ユーザーシートの作成") : QStringLiteral("ユーザーシートの編集"));
        m_logic.OnInitDialog();
        Refresh();
        m_name->setFocus();
    }
    QDialog::showEvent(event);
}

void CUserSheetEdit::LoadControls()
{
    // While this is set, the combo handlers ignore the index changes made below.
    m_loading = true;
    SetText(m_name, m_logic.name);
    SetText(m_maker, m_logic.maker);
    SetText(m_use, m_logic.use);
    m_paperSize->setCurrentIndex(m_logic.paperSizeIndex);
    m_labelKind->setCurrentIndex(m_logic.labelKind);
    // When sheetKind has no matching button, the checked one stays as it was.
    if (QAbstractButton* kind = m_sheetKind->button(m_logic.sheetKind))
        kind->setChecked(true);
    for (int32_t f = 0; f < Logic::kFieldCount; ++f)
        SetText(m_edits[std::size_t(f)], m_logic.texts[std::size_t(f)]);

    const Logic::States states = m_logic.UpdateControlStates();
    for (QAbstractButton* kind : m_sheetKind->buttons())
        kind->setEnabled(states.sheetKinds);
    // One flag per field, in Field order. Width and height share one flag, as do the two label
    // sizes and the two margins.
    const std::array<bool, Logic::kFieldCount> enabled{
        states.paperWidthHeight, states.paperWidthHeight, states.columns, states.rows,
        states.labelSize, states.labelSize, states.margins, states.margins,
        states.horizontalGap, states.verticalGap};
    for (int32_t f = 0; f < Logic::kFieldCount; ++f) {
        m_edits[std::size_t(f)]->setEnabled(enabled[std::size_t(f)]);
        SpinArrows* spin = m_spins[std::size_t(f)];
        spin->setEnabled(enabled[std::size_t(f)]);
        // The arrows only keep their range and position; the logic applies each delta itself in
        // OnSpin.
        spin->SetRange(states.spinRanges[std::size_t(f)].first, states.spinRanges[std::size_t(f)].second);
        spin->SetPos(states.spinPositions[std::size_t(f)]);
    }
    m_labelKind->setEnabled(states.labelKind);
    m_guideLines->setEnabled(states.guideLines);
    m_add->setEnabled(states.add);
    m_delete->setEnabled(states.remove);
    const std::array<bool, 4> switches{states.first, states.previous, states.next, states.last};
    for (std::size_t i = 0; i < switches.size(); ++i)
        m_switches[i]->setEnabled(switches[i]);
    m_switchCaption->setText(cp932::ToQString(states.switchCaption));
    m_loading = false;
}

void CUserSheetEdit::Refresh()
{
    LoadControls();
    // The preview is redrawn in full after every change routed through here.
    m_preview->InvalidatePreview(true);
}

void CUserSheetEdit::OnFieldEdited(Logic::Field field)
{
    // Ignored before the dialog is shown.
    if (!isVisible())
        return;
    // The whole text of the edit is passed. Refresh then writes back the logic's text, which
    // SetText leaves alone when it matches.
    m_logic.OnTextChanged(field, cp932::FromQString(m_edits[std::size_t(field)]->text()));
    Refresh();
}

void CUserSheetEdit::OnSpin(Logic::Field field, int32_t delta)
{
    if (!isVisible())
        return;
    // The delta is +1 or -1 from the arrows, and the logic changes the field's value.
    m_logic.OnSpinDelta(field, delta);
    Refresh();
}

void CUserSheetEdit::EditGuideLines()
{
    const Logic::GuideArea area = m_logic.GuideLineArea();
    // When the current area has no guide list, there is nothing to edit.
    if (!area.guides)
        return;
    CUserSheetSubline dialog(this);
    GuideLineEditLogic& lines = dialog.Logic();
    lines.areaWidth = area.width;
    lines.areaHeight = area.height;
    lines.areaShape = area.shape;
    lines.labelMode = area.labelMode;
    // The sub-dialog works on a copy of the guides, which is written back only on OK.
    lines.guides = *area.guides;
    if (dialog.exec() != kIdOk)
        return;
    *area.guides = lines.guides;
    // Only the preview is redrawn; the controls are not reloaded.
    m_preview->InvalidatePreview(true);
}

void CUserSheetEdit::accept()
{
    // When OnOK refuses, the dialog stays open.
    if (m_logic.OnOK())
        done(kIdOk);
}
