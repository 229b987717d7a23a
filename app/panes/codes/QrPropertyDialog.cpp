/*
 * Builds the QR sheet's detail page as a form of combos, checks and a cell-size edit with spin
 * arrows, all editing the working copy of settings in a QrPropertyPageState. Refresh copies the
 * sheet's settings into that copy and then into the controls. Each handler changes the copy and,
 * through Changed, refreshes the size label and calls the sheet's OnPageChanged. Store checks the
 * typed cell size once more and writes the copy into the sheet's settings.
 */
#include "app/panes/codes/QrPropertyDialog.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/codes/QrCodeSheet.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/ui/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// The arrows are put back at this middle of their 0-100 range after every step, so they report
// only relative deltas and never stop at an end.
constexpr int32_t kSpinMiddle = 50;

template <class W>
W* Made(W* widget, int32_t id)
{
    return control_id::Set(widget, id);
}
} // namespace

CQrPropertyDialog::CQrPropertyDialog(CQrCodeSheet& sheet)
    : m_sheet(sheet), m_size(Made(new QComboBox(this), kSizeCombo)), m_sizeLabel(Made(new QLabel(this), kSizeLabel)),
      m_white(Made(new QCheckBox(QStringLiteral("背景を白で塗りつぶす"), this), kFillWhite)),
      m_level(Made(new QComboBox(this), kLevelCombo)), m_version(Made(new QComboBox(this), kVersionCombo)),
      m_cell(Made(new QLineEdit(this), kCellEdit)), m_cellSpin(new SpinArrows(kCellSpin, this)),
      m_quiet(Made(new QComboBox(this), kQuietCombo)),
      m_auto(Made(new QCheckBox(QStringLiteral("登録文字数に応じて自動補正をする"), this), kAutoVersion)),
      m_overflow(new QLabel(QStringLiteral("このカードのデータはQRコードに収まりません。"), this))
{
    m_overflow->setObjectName(QStringLiteral("qrOverflow"));
    m_overflow->setWordWrap(true);
    m_overflow->setStyleSheet(QStringLiteral("color: #c00000"));
    for (const char* text : {"小", "中", "大", "任意"})
        m_size->addItem(QString::fromUtf8(text));
    for (const char* text : {"L(7%)", "M(15%)", "Q(25%)", "H(30%)"})
        m_level->addItem(QString::fromUtf8(text));
    // Version and quiet-zone items are found by text in LoadControls and turned back into values
    // by offset in the handlers: version index 0 is 1, quiet index 0 is 4, so index 3 gives a
    // quiet zone of 7.
    for (int version = 1; version <= 10; ++version)
        m_version->addItem(QString::number(version));
    for (int quiet = 4; quiet <= 10; ++quiet)
        m_quiet->addItem(QString::number(quiet));
    m_cellSpin->SetRange(0, 100);
    m_cellSpin->SetPos(kSpinMiddle);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("QRコードの大きさ"), m_size);
    form->addRow(QString(), m_sizeLabel);
    form->addRow(m_white);
    form->addRow(QStringLiteral("誤り訂正レベル"), m_level);
    form->addRow(QStringLiteral("バージョン"), m_version);
    auto* cell = new QHBoxLayout;
    cell->addWidget(m_cell);
    cell->addWidget(m_cellSpin);
    cell->addWidget(new QLabel(QStringLiteral("mm"), this));
    form->addRow(QStringLiteral("セルサイズ"), cell);
    form->addRow(QStringLiteral("余白セル数"), m_quiet);
    form->addRow(m_auto);
    form->addRow(m_overflow);

    // A preset rewrites other fields of the working copy, so every control is reloaded, and the
    // enabled states follow because the detail controls depend on the size kind being 3.
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        if (!m_state.ChooseSize(index))
            return;
        LoadControls();
        Changed();
        UpdateEnabled();
    });
    connect(m_version, &QComboBox::activated, this, [this](int index) {
        if (m_state.ChooseVersion(index + 1))
            Changed();
    });
    // The combo's index is taken as the level as it stands, so the list order must stay the order
    // of the level values.
    connect(m_level, &QComboBox::activated, this, [this](int index) {
        m_state.work.errorLevel = index;
        Changed();
    });
    connect(m_quiet, &QComboBox::activated, this, [this](int index) {
        m_state.work.quietZone = index + 4;
        Changed();
    });
    connect(m_white, &QCheckBox::clicked, this, [this](bool on) {
        m_state.work.fillWhite = on ? 1 : 0;
        Changed();
    });
    connect(m_auto, &QCheckBox::clicked, this, [this](bool on) {
        m_state.work.autoVersion = on ? 1 : 0;
        Changed();
    });
    gesture_watch::WatchAll(m_cell, m_cellSpin);
    // textChanged also fires on setText, so LoadControls and Store mark their own writes with
    // m_updating. A spin step's setText is not marked, so it passes through TypeCellSize and
    // Changed.
    connect(m_cell, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_updating && m_state.TypeCellSize(text.toStdString()))
            Changed();
    });
    connect(m_cellSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) {
        // E.g. cell 0.50 with delta +1 sets the text "0.51", which the textChanged handler takes;
        // at 1.00 with +1 the clamped text is unchanged, Spin answers nothing and no text is set.
        if (const std::optional<std::string> text = m_state.Spin(delta))
            m_cell->setText(QString::fromStdString(*text));
        m_cellSpin->SetPos(kSpinMiddle);
    });
}

void CQrPropertyDialog::Refresh()
{
    m_state.Load(m_sheet.Settings());
    LoadControls();
    UpdateEnabled();
    ShowOverflow();
}

void CQrPropertyDialog::LoadControls()
{
    // Combos and checks report only activated and clicked, which programmatic sets do not fire;
    // the flag is needed for the cell edit's textChanged.
    m_updating = true;
    const QR_SETTINGS& s = m_state.work;
    m_size->setCurrentIndex(s.sizeKind);
    m_level->setCurrentIndex(s.errorLevel);
    // A stored value the lists do not hold selects nothing.
    m_version->setCurrentIndex(m_version->findText(QString::number(s.version)));
    m_quiet->setCurrentIndex(m_quiet->findText(QString::number(s.quietZone)));
    m_white->setChecked(s.fillWhite != 0);
    m_auto->setChecked(s.autoVersion != 0);
    m_cell->setText(QString::fromStdString(m_state.CellText()));
    m_sizeLabel->setText(QString::fromStdString(m_state.SizeLabel()));
    m_updating = false;
}

void CQrPropertyDialog::UpdateEnabled()
{
    // E.g. an unbound sheet (-1) with size kind 1 enables the basic controls but not level,
    // version or cell size; with size kind 3 it enables both. Another object (0) or a picture
    // frame (2) disables all.
    const int32_t kind = m_sheet.GetSheetKind();
    const bool basic = QrPropertyPageState::BasicEnabled(kind);
    const bool detail = m_state.DetailEnabled(kind);
    for (QWidget* widget : {static_cast<QWidget*>(m_size), static_cast<QWidget*>(m_white),
                            static_cast<QWidget*>(m_quiet), static_cast<QWidget*>(m_auto)})
        widget->setEnabled(basic);
    for (QWidget* widget : {static_cast<QWidget*>(m_level), static_cast<QWidget*>(m_version),
                            static_cast<QWidget*>(m_cell), static_cast<QWidget*>(m_cellSpin)})
        widget->setEnabled(detail);
}

void CQrPropertyDialog::Changed()
{
    // The label is rebuilt from the working copy after every change, as version, cell size and
    // size kind can all move the resulting size.
    m_sizeLabel->setText(QString::fromStdString(m_state.SizeLabel()));
    m_sheet.OnPageChanged(0, 0);
}

// Refresh is the only caller here, so the message follows the binding as of the last Refresh.
void CQrPropertyDialog::ShowOverflow() { m_overflow->setVisible(m_sheet.BoundDataOverflow()); }

void CQrPropertyDialog::Store()
{
    // A cell size outside 0.35-1.00 keeps the previous size.
    m_state.TypeCellSize(m_cell->text().toStdString());
    // The edit is rewritten with the size actually kept, e.g. a typed 0.2 falls back to the
    // previous 0.50; the flag keeps this rewrite from counting as typing.
    m_updating = true;
    m_cell->setText(QString::fromStdString(m_state.CellText()));
    m_updating = false;
    m_state.Store(m_sheet.Settings());
}

// Only the cell-size edit counts as editing; the combos and checks do not.
bool CQrPropertyDialog::IsEditFocused() const { return m_cell->hasFocus(); }
