/*
 * Builds the frame-print page: printer name and setup button, copies, frame line style, bleed,
 * guide and crop-mark checks, print sides with back-side options, and a read-only paper summary.
 * The settings live in m_record, loaded from the document and the view's frame print settings;
 * FillControls copies the record into the widgets and StoreControls copies the widgets back. Each
 * control change calls Apply, which stores the controls and passes the record through
 * print_sheet::ApplyFrameRecord to the view. A side change also refills the controls, so the
 * back-side checks are enabled to match the new side.
 */
#include "app/panes/print/PrintFramePage.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/common/CountEdit.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kNoPrinterInfo = 42186; // "プリンタ情報を取得できませんでした。"

// Loads a string-table entry as UTF-8 text.
QString Text(uint32_t id) { return QString::fromStdString(string_table::LoadUtf8(id)); }

// The group id is the index the record stores (frameLineKind or side), separate from the control
// id.
QRadioButton* AddRadio(QButtonGroup* group, QWidget* parent, const char* text, int32_t id, int32_t index)
{
    auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(text), parent), id);
    group->addButton(radio, index);
    return radio;
}
} // namespace

CPrintFramePage::CPrintFramePage(CKadri7Doc& doc, CKadri7View& view, PrinterServices printer, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_view(view), m_printer(std::move(printer))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* printerRow = new QHBoxLayout;
    m_printerButton = control_id::Set(new QPushButton(QStringLiteral("プリンタ設定(&P)"), this), kPrinterButton);
    printerRow->addWidget(m_printerButton);
    printerRow->addStretch(1);
    layout->addLayout(printerRow);
    m_printerLabel = control_id::Set(new QLabel(this), kPrinterName);
    m_printerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_printerLabel);

    auto* copiesRow = new QHBoxLayout;
    auto* copiesLabel = new QLabel(Text(own_string::kCopiesLabel), this);
    copiesRow->addWidget(copiesLabel);
    m_copies = new CountEdit(kCopies, kCopiesSpin, this);
    copiesLabel->setBuddy(m_copies->Edit());
    copiesRow->addWidget(m_copies, 1);
    layout->addLayout(copiesRow);

    auto* frameBox = new QGroupBox(Text(own_string::kFrameLinesGroup), this);
    auto* frameGrid = new QGridLayout(frameBox);
    m_frameLines = new QButtonGroup(this);
    frameGrid->addWidget(AddRadio(m_frameLines, frameBox, "なし", kFrameNone, 0), 0, 0);
    frameGrid->addWidget(AddRadio(m_frameLines, frameBox, "実線", kFrameSolid, 1), 0, 1);
    frameGrid->addWidget(AddRadio(m_frameLines, frameBox, "点線", kFrameDotted, 2), 1, 0);
    frameGrid->addWidget(AddRadio(m_frameLines, frameBox, "四隅", kFrameCorners, 3), 1, 1);
    layout->addWidget(frameBox);
    m_bleed = control_id::Set(new QCheckBox(QStringLiteral("塗り足しをする(&A)"), this), kBleed);
    layout->addWidget(m_bleed);
    m_guides = control_id::Set(new QCheckBox(QStringLiteral("補助線も印刷する(&S)"), this), kGuides);
    m_cropMarks = control_id::Set(new QCheckBox(QStringLiteral("トンボを印刷する(&T)"), this), kCropMarks);
    layout->addWidget(m_guides);
    layout->addWidget(m_cropMarks);
    // Hidden, yet still filled and stored from the record.
    m_guides->hide();
    m_cropMarks->hide();

    auto* sideBox = new QGroupBox(Text(own_string::kPrintSidesGroup), this);
    auto* sideGrid = new QGridLayout(sideBox);
    m_sides = new QButtonGroup(this);
    sideGrid->addWidget(AddRadio(m_sides, sideBox, "表", kFront, 0), 0, 0);
    sideGrid->addWidget(AddRadio(m_sides, sideBox, "裏", kBack, 1), 0, 1);
    sideGrid->addWidget(AddRadio(m_sides, sideBox, "両面", kBoth, 2), 0, 2);
    m_startWithBack = control_id::Set(new QCheckBox(QStringLiteral("裏面から(&B)"), sideBox), kStartWithBack);
    m_alternate = control_id::Set(new QCheckBox(QStringLiteral("表裏交互に印刷(&L)"), sideBox), kAlternate);
    sideGrid->addWidget(m_startWithBack, 1, 0, 1, 3);
    sideGrid->addWidget(m_alternate, 2, 0, 1, 3);
    layout->addWidget(sideBox);

    m_note = control_id::Set(new QPlainTextEdit(this), kNote);
    m_note->setReadOnly(true);
    m_note->setMinimumHeight(72);
    layout->addWidget(m_note, 1);

    // What the page opens with.
    m_record = print_sheet::LoadFrameRecord(m_doc, m_view.GetFramePrintSettings());
    // When the document does not allow crop marks, the view is given the loaded frame settings and
    // the crop check is disabled, so StoreControls writes 0 for it.
    if (!print_sheet::CropMarksEnabled(m_doc)) {
        m_view.SetFramePrintSettings(m_record.frame);
        m_cropMarks->setEnabled(false);
    }
    // The frame line radios are disabled on Epson roll paper.
    const bool frameLines = m_doc.IsRollPaperOnEpson() == 0;
    for (QAbstractButton* radio : m_frameLines->buttons())
        radio->setEnabled(frameLines);
    ReadPrinterName();
    FillControls();

    connect(m_copies, &CountEdit::ValueChanged, this, [this](int32_t) { Apply(); });
    connect(m_frameLines, &QButtonGroup::idClicked, this, [this](int32_t) { Apply(); });
    for (QCheckBox* check : {m_bleed, m_guides, m_cropMarks, m_startWithBack, m_alternate})
        connect(check, &QCheckBox::clicked, this, [this] { Apply(); });
    // Apply runs first so FillControls sees the new side when enabling the back-side checks.
    connect(m_sides, &QButtonGroup::idClicked, this, [this](int32_t) {
        Apply();
        FillControls();
    });
    connect(m_printerButton, &QPushButton::clicked, this, &CPrintFramePage::OnPrinterButton);
}

void CPrintFramePage::ReadPrinterName()
{
    // With no name callback, or no name returned, a message shows and the previous name stays
    // (empty the first time).
    const std::optional<QString> name = m_printer.printerName ? m_printer.printerName() : std::nullopt;
    if (!name) {
        message_box::Show(string_table::Load(kNoPrinterInfo), message_box::ok | message_box::iconExclamation);
        return;
    }
    m_printerName = *name;
}

void CPrintFramePage::FillControls()
{
    // The sides group's signals are blocked while it is set from the record.
    const QSignalBlocker blockSides(m_sides);
    m_printerLabel->setText(m_printerName);
    m_copies->SetValue(m_record.copies);
    if (QAbstractButton* radio = m_frameLines->button(m_record.frame.frameLineKind))
        radio->setChecked(true);
    m_bleed->setChecked(m_record.frame.bleed != 0);
    m_guides->setChecked(m_record.frame.printGuides != 0);
    m_cropMarks->setChecked(m_record.frame.cropMarks != 0);
    if (QAbstractButton* radio = m_sides->button(m_record.side))
        radio->setChecked(true);
    m_startWithBack->setChecked(m_record.startWithBack != 0);
    m_alternate->setChecked(m_record.alternate != 0);
    m_startWithBack->setEnabled(print_sheet::BackChecksEnabled(m_record));
    m_alternate->setEnabled(print_sheet::BackChecksEnabled(m_record));
}

void CPrintFramePage::StoreControls()
{
    m_record.copies = m_copies->Value();
    // checkedId is -1 when no radio is checked, which stores 0.
    m_record.frame.frameLineKind = std::max(m_frameLines->checkedId(), 0);
    m_record.frame.bleed = m_bleed->isChecked() ? 1 : 0;
    m_record.frame.printGuides = m_guides->isChecked() ? 1 : 0;
    // A disabled crop check always stores 0, whatever its checked state.
    m_record.frame.cropMarks = m_cropMarks->isEnabled() && m_cropMarks->isChecked() ? 1 : 0;
    m_record.side = std::max(m_sides->checkedId(), 0);
    // While the back-side checks are disabled their record values are left unchanged.
    if (print_sheet::BackChecksEnabled(m_record)) {
        m_record.startWithBack = m_startWithBack->isChecked() ? 1 : 0;
        m_record.alternate = m_alternate->isChecked() ? 1 : 0;
    }
}

void CPrintFramePage::Apply()
{
    StoreControls();
    m_view.SetFramePrintSettings(print_sheet::ApplyFrameRecord(m_record, m_doc));
}

bool CPrintFramePage::IsCopiesFocused() const { return m_copies->Edit()->hasFocus(); }

void CPrintFramePage::UpdateSummary()
{
    const DocumentPrintSettings& print = m_doc.Print();
    // Built from the paper, its orientation and the print offsets, converted from CP932.
    m_note->setPlainText(cp932::ToQString(
        print_sheet::PaperSummary(m_doc.Paper(), m_doc.GetHorizontal(), print.offsetX, print.offsetY)));
}

void CPrintFramePage::showEvent(QShowEvent* event)
{
    // Rebuilt on every show, so it reflects the document's paper at that moment.
    UpdateSummary();
    QWidget::showEvent(event);
}

void CPrintFramePage::OnPrinterButton()
{
    // The controls are applied before the printer dialog; a missing callback or a false result
    // stops here without re-reading the printer.
    Apply();
    if (!m_printer.setupPrinter || !m_printer.setupPrinter(this))
        return;
    ReadPrinterName();
    FillControls();
    // Only a sheet view is repainted after a printer change.
    if (m_view.IsSheetView())
        m_view.InvalidateAll(true);
}
