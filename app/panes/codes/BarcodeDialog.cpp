/*
 * Shows the barcode page and keeps its values in m_state, a BarcodePageState. Each user edit goes
 * to a state method that returns whether anything changed, and Notify then tells the sheet through
 * OnPageChanged(0, 0). Going the other way, UpdateControls and ShowControlsForKind copy the state
 * into the controls with m_updating set, so the signals their setters raise are not fed back into
 * the state or reported. Reload loads a settings record and refreshes every control.
 * ApplyToSettings writes the state back into a record and, on failure, moves focus to the first
 * field that fails validation.
 */
#include "app/panes/codes/BarcodeDialog.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/codes/BarcodeSheet.h"
#include "app/ui/controls/FontComboBox.h"
#include "app/ui/controls/GestureWatch.h"
#include "framework/dc/FontFaceList.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr int kDroppedWidth = 240;
constexpr int kMaxCodeCharacters = 32;

// Sets the control id and returns the widget with its own type, so members can be built in the
// initializer list.
template <class W>
W* Made(W* widget, int32_t id)
{
    return control_id::Set(widget, id);
}

// A caption whose key moves the focus to its control.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// The state keeps CP932 bytes; these two helpers convert between those bytes and the Qt strings
// the controls show.
QString Text(const std::string& cp932) { return cp932::ToQString(cp932); }
std::string Bytes(const QString& text) { return cp932::FromQString(text); }
} // namespace

CBarcodeDialog::CBarcodeDialog(CBarcodeSheet& sheet)
    : m_sheet(sheet), m_kinds(Made(new QListWidget(this), kKindList)), m_code(Made(new QLineEdit(this), kCodeEdit)),
      m_specials(Made(new QListWidget(this), kSpecialList)), m_height(Made(new QLineEdit(this), kHeightEdit)),
      m_heightSpin(new SpinArrows(kHeightSpin, this)), m_bar(Made(new QLineEdit(this), kBarEdit)),
      m_barSpin(new SpinArrows(kBarSpin, this)),
      m_ratioLabel(Made(new QLabel(QStringLiteral("比 率(&R)"), this), kRatioLabel)),
      m_ratio(Made(new QComboBox(this), kRatioCombo)),
      m_fontLabel(Made(new QLabel(QStringLiteral("フォント(&F)"), this), kFontLabel)),
      m_font(Made(new CFontComboBox(this), kFontCombo)),
      m_sizeLabel(Made(new QLabel(QStringLiteral("サイズ(&S)"), this), kSizeLabel)),
      m_size(Made(new QComboBox(this), kSizeCombo)),
      m_check(Made(new QCheckBox(QStringLiteral("チェックデジット有り(&D)"), this), kCheckDigit)),
      m_margins(Made(new QCheckBox(QStringLiteral("左右のマージン付加(&M)"), this), kMargins)),
      m_showText(Made(new QCheckBox(QStringLiteral("テキストを表示(&T)"), this), kShowText)),
      m_frame(Made(new QCheckBox(QStringLiteral("枠を付加（物流用）"), this), kFrame))
{
    for (int32_t kind = 0; kind < kBarcodeKinds; ++kind)
        m_kinds->addItem(QString::fromLatin1(BarcodeKindOf(kind).listText));
    // The kinds list is sized to show every kind without scrolling; the specials list below is
    // sized to six rows.
    m_kinds->setFixedHeight(m_kinds->sizeHintForRow(0) * kBarcodeKinds + 4);
    for (const Code128Special& special : Code128Specials())
        m_specials->addItem(QString::fromLatin1(Code128SpecialListText(special)));
    m_specials->setFixedHeight(m_specials->sizeHintForRow(0) * 6 + 4);
    // setMaxLength counts characters, not CP932 bytes.
    m_code->setMaxLength(kMaxCodeCharacters);
    for (const char* ratio : BarcodeRatioTexts())
        m_ratio->addItem(QString::fromLatin1(ratio));
    m_font->view()->setMinimumWidth(kDroppedWidth);
    m_font->EnumerateFonts();
    m_font->FillFonts(0);
    // Editable, so a size outside the standard list can be typed: OnSizeTyped handles typed text,
    // and OnSizeChosen handles a pick from the list.
    m_size->setEditable(true);
    for (const int32_t size : CFontFaceList::StandardSizes())
        m_size->addItem(QString::number(size));

    auto* layout = new QGridLayout(this);
    int row = 0;
    layout->addWidget(Caption(QStringLiteral("バーコードの種類(&B)"), m_kinds, this), row++, 0, 1, 3);
    layout->addWidget(m_kinds, row++, 0, 1, 3);
    layout->addWidget(Caption(QStringLiteral("コード(&C)"), m_code, this), row, 0);
    layout->addWidget(m_code, row++, 1, 1, 2);
    layout->addWidget(m_specials, row++, 0, 1, 3);
    // Captures row by reference and advances it, so each call fills the next grid row.
    const auto lengthRow = [&](const char* label, QLineEdit* edit, SpinArrows* spin, const char* unit) {
        layout->addWidget(Caption(QString::fromUtf8(label), edit, this), row, 0);
        auto* box = new QHBoxLayout;
        box->addWidget(edit);
        box->addWidget(spin);
        box->addWidget(new QLabel(QString::fromUtf8(unit), this));
        layout->addLayout(box, row++, 1, 1, 2);
    };
    lengthRow("バーコードの高さ(&H)", m_height, m_heightSpin, "cm");
    lengthRow("細いバーの幅(&N)", m_bar, m_barSpin, "mm");
    m_ratioLabel->setBuddy(m_ratio);
    m_fontLabel->setBuddy(m_font);
    m_sizeLabel->setBuddy(m_size);
    layout->addWidget(m_ratioLabel, row, 0);
    layout->addWidget(m_ratio, row++, 1);
    layout->addWidget(m_check, row++, 0, 1, 3);
    layout->addWidget(m_margins, row++, 0, 1, 3);
    layout->addWidget(m_showText, row++, 0, 1, 3);
    layout->addWidget(m_fontLabel, row, 0);
    layout->addWidget(m_font, row++, 1, 1, 2);
    layout->addWidget(m_sizeLabel, row, 0);
    layout->addWidget(m_size, row++, 1);
    layout->addWidget(m_frame, row++, 0, 1, 3);
    // The stretch row below the last control takes up the spare height.
    layout->setRowStretch(row, 1);

    connect(m_kinds, &QListWidget::currentRowChanged, this, &CBarcodeDialog::OnKindChanged);
    gesture_watch::WatchAll(m_code, m_height, m_bar, m_heightSpin, m_barSpin);
    // textEdited fires only when the user types, so setText from UpdateControls, a restore or a
    // special never reaches EditCode.
    connect(m_code, &QLineEdit::textEdited, this, &CBarcodeDialog::OnCodeEdited);
    connect(m_specials, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnSpecialChosen(m_specials->row(item)); });
    // textChanged also fires on setText. The guard drops the calls made from UpdateControls, while
    // a spin's new text goes through TypeHeight just as typing does.
    connect(m_height, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_updating)
            Notify(m_state.TypeHeight(Bytes(text)));
    });
    connect(m_bar, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_updating)
            Notify(m_state.TypeBarWidth(Bytes(text)));
    });
    connect(m_heightSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) { OnSpin(true, delta); });
    connect(m_barSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) { OnSpin(false, delta); });
    connect(m_ratio, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!m_updating)
            Notify(m_state.SetRatio(Bytes(text)));
    });
    connect(m_font, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_updating)
            return;
        if (const std::optional<std::string> face = m_font->GetFaceName(index))
            Notify(m_state.SetFace(*face));
    });
    connect(m_size, &QComboBox::activated, this, &CBarcodeDialog::OnSizeChosen);
    connect(m_size, &QComboBox::editTextChanged, this, &CBarcodeDialog::OnSizeTyped);
    // The check digit and margins boxes tell the sheet at once, as the other
    // boxes do, so a selected code shows the change.
    connect(m_check, &QCheckBox::clicked, this, [this](bool on) { Notify(m_state.SetCheckDigit(on)); });
    connect(m_margins, &QCheckBox::clicked, this, [this](bool on) { Notify(m_state.SetMargins(on)); });
    // ShowControlsForKind reads Controls() again from the changed state before the sheet is told.
    connect(m_showText, &QCheckBox::clicked, this, [this](bool on) {
        const bool changed = m_state.SetShowText(on);
        ShowControlsForKind();
        Notify(changed);
    });
    connect(m_frame, &QCheckBox::clicked, this, [this](bool on) {
        const bool changed = m_state.SetFrame(on);
        ShowControlsForKind();
        Notify(changed);
    });
}

void CBarcodeDialog::Reload(const BARCODE_SETTINGS& settings)
{
    m_state.Load(settings);
    UpdateControls();
}

void CBarcodeDialog::UpdateControls()
{
    // The flag stops the setters below from running OnKindChanged, the text handlers and the face
    // handler.
    m_updating = true;
    m_code->setText(Text(m_state.code));
    m_kinds->setCurrentRow(m_state.symbology);
    m_height->setText(Text(m_state.heightText));
    m_bar->setText(Text(m_state.barText));
    const BarcodeKindRow& row = BarcodeKindOf(m_state.symbology);
    // The spin ranges come from the current kind's row, so they change with the kind.
    m_heightSpin->SetRange(row.heightMin, row.heightMax);
    m_barSpin->SetRange(row.barMin, row.barMax);
    m_font->setCurrentIndex(m_font->ShowFace(m_state.faceName));
    m_size->setEditText(Text(m_state.sizeText));
    // Cleared before ShowControlsForKind, which sets and clears the flag itself.
    m_updating = false;
    ShowControlsForKind();
}

void CBarcodeDialog::ShowControlsForKind()
{
    m_updating = true;
    const BarcodeControls controls = m_state.Controls();
    m_check->setEnabled(controls.checkEnabled);
    // Check states follow the state even while their box is disabled or hidden.
    m_check->setChecked(m_state.checkDigit != 0);
    m_ratioLabel->setVisible(controls.ratioShown);
    m_ratio->setVisible(controls.ratioShown);
    // The ratio text is written only while the ratio combo is shown.
    if (controls.ratioShown)
        m_ratio->setCurrentText(Text(m_state.ratioCache));
    m_specials->setVisible(controls.specialsShown);
    m_frame->setVisible(controls.frameShown);
    m_frame->setChecked(m_state.bearerFrame != 0);
    m_margins->setEnabled(controls.marginsEnabled);
    m_margins->setChecked(m_state.margins != 0);
    m_showText->setChecked(m_state.showText != 0);
    for (QWidget* font : {static_cast<QWidget*>(m_fontLabel), static_cast<QWidget*>(m_font),
                          static_cast<QWidget*>(m_sizeLabel), static_cast<QWidget*>(m_size)})
        font->setEnabled(controls.fontEnabled);
    m_updating = false;
}

void CBarcodeDialog::Notify(bool changed)
{
    // Nothing is reported while controls are being written from the state.
    if (changed && !m_updating)
        m_sheet.OnPageChanged(0, 0);
}

void CBarcodeDialog::OnKindChanged(int row)
{
    // A row the state refuses leaves the page and the sheet untouched. An accepted kind changes
    // the spin ranges and the shown controls, so UpdateControls runs before the sheet is told.
    if (m_updating || !m_state.ChooseKind(row))
        return;
    UpdateControls();
    Notify(true);
}

void CBarcodeDialog::OnCodeEdited(const QString& text)
{
    // The cursor is passed as a byte offset: the text to its left is converted to CP932 and
    // measured, so "AB" before the cursor gives 2. The last argument is true when nothing is
    // selected.
    const BarcodePageState::CodeChange change =
        m_state.EditCode(Bytes(text), int32_t(Bytes(text.left(m_code->cursorPosition())).size()), !m_code->hasSelectedText());
    // The state refused the edit and returned its earlier text. That text is put back and either
    // fully selected or given a cursor one place past the post-edit position, capped at the text's
    // length.
    if (change.restored) {
        m_updating = true;
        const QString old = Text(change.restoredText);
        const int cursor = m_code->cursorPosition();
        m_code->setText(old);
        if (change.selectTail)
            m_code->selectAll();
        else
            m_code->setCursorPosition(std::min(cursor + 1, int(old.size())));
        m_updating = false;
        return;
    }
    Notify(change.notify);
}

void CBarcodeDialog::OnSpecialChosen(int row)
{
    // row() gives -1 for an item not in the list; a special the state does not add leaves the code
    // as it was.
    if (row < 0 || !m_state.AddSpecial(std::size_t(row)))
        return;
    m_updating = true;
    m_code->setText(Text(m_state.code));
    m_updating = false;
    Notify(true);
}

void CBarcodeDialog::OnSpin(bool height, int32_t delta)
{
    QLineEdit* edit = height ? m_height : m_bar;
    const std::string text = height ? m_state.SpinHeight(delta) : m_state.SpinBarWidth(delta);
    edit->setText(Text(text)); // the edit's change applies it
    // Selecting the spun value lets the next typing replace it.
    edit->selectAll();
}

void CBarcodeDialog::OnSizeChosen(int index)
{
    // For an index below zero, the combo's current text is used.
    const QString text = index >= 0 ? m_size->itemText(index) : m_size->currentText();
    if (!m_state.ChooseSize(Bytes(text)))
        return;
    // The sheet is told only when the chosen size also passes ValidateBarcodeTextSize.
    Notify(ValidateBarcodeTextSize(m_state.sizeText, false) != 0);
}

void CBarcodeDialog::OnSizeTyped(const QString& text)
{
    // editTextChanged also fires on setEditText in UpdateControls, and the guard drops that call.
    if (!m_updating)
        Notify(m_state.TypeSize(Bytes(text)));
}

int32_t CBarcodeDialog::ApplyToSettings(BARCODE_SETTINGS& settings)
{
    // Takes the face the combo shows into the state before applying, so the record gets what is on
    // screen.
    if (const std::optional<std::string> face = m_font->GetFaceName(m_font->currentIndex()))
        m_state.faceName = *face;
    // Returns 1 on success; on failure returns 0 after focusing the field at fault.
    if (m_state.ApplyToSettings(settings, true))
        return 1;
    FocusFailure();
    return 0;
}

void CBarcodeDialog::FocusFailure()
{
    QLineEdit* edit = nullptr;
    // Checked in the order code, height, bar width. When all three pass, the fault is taken to be
    // the size, whose editable combo supplies a line edit.
    if (!ValidateBarcodeCode(m_state.symbology, m_state.code, int32_t(m_state.specials.size()), false))
        edit = m_code;
    else if (!ValidateBarcodeHeight(m_state.symbology, m_state.heightText, false))
        edit = m_height;
    else if (!ValidateBarcodeBarWidth(m_state.symbology, m_state.barText, false))
        edit = m_bar;
    else
        edit = m_size->lineEdit();
    if (edit) {
        edit->setFocus();
        edit->selectAll();
    }
}

// Only the code, height and bar width edits count; focus in the size combo's text does not.
bool CBarcodeDialog::IsEditFocused() const { return m_code->hasFocus() || m_height->hasFocus() || m_bar->hasFocus(); }
