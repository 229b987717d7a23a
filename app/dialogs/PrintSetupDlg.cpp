/*
 * Builds a printer setup dialog over a PrintSetupLogic held by reference, which owns the printer
 * list, the current choices and the description of the chosen printer. The constructor lays out
 * the widgets and fills the printer combo from the logic. It then calls FillLists and only after
 * that connects the signals, so building the dialog sends nothing back to the logic. Paper, source
 * and orientation changes go straight to the logic. A printer change goes through
 * OnPrinterChanged, which asks the logic to switch and then rebuilds every list and label from the
 * logic. Each control gets a numeric id through control_id::Set, so it can later be found by id.
 */
#include "app/dialogs/PrintSetupDlg.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Loads a string-table entry as UTF-8 and wraps it in a QString.
QString Text(uint32_t id) { return QString::fromStdString(string_table::LoadUtf8(id)); }

// Creates an empty label tagged with the given control id; FillLists supplies its text later.
QLabel* Label(QWidget* parent, int32_t id) { return control_id::Set(new QLabel(parent), id); }
} // namespace

CPrintSetupDlg::CPrintSetupDlg(PrintSetupLogic& logic, QWidget* parent) : QDialog(parent), m_logic(logic)
{
    setWindowTitle(QStringLiteral("プリンタの設定"));
    auto* layout = new QVBoxLayout(this);

    auto* printerBox = new QGroupBox(Text(own_string::kSetupPrinterGroup), this);
    auto* printerForm = new QGridLayout(printerBox);
    m_printer = control_id::Set(new QComboBox(printerBox), kPrinter);
    m_printer->setMinimumWidth(240);
    auto* properties = control_id::Set(new QPushButton(QStringLiteral("プロパティ(&P)..."), printerBox), kProperties);
    // A plain printer has no driver sheet of its own here.
    properties->setEnabled(false);
    auto* nameLabel = new QLabel(Text(own_string::kSetupPrinterName), printerBox);
    nameLabel->setBuddy(m_printer);
    printerForm->addWidget(nameLabel, 0, 0);
    printerForm->addWidget(m_printer, 0, 1);
    printerForm->addWidget(properties, 0, 2);
    m_status = Label(printerBox, kStatus);
    m_type = Label(printerBox, kType);
    m_place = Label(printerBox, kPlace);
    m_comment = Label(printerBox, kComment);
    int row = 1;
    // Rows 1 to 4 pair a caption string id with its value label. The value spans columns 1 and 2,
    // so it sits under both the combo and the Properties button.
    for (const auto& [text, label] : {std::pair{own_string::kSetupStatus, m_status}, {own_string::kSetupType, m_type},
                                      {own_string::kSetupPlace, m_place}, {own_string::kSetupComment, m_comment}}) {
        printerForm->addWidget(new QLabel(Text(text), printerBox), row, 0);
        printerForm->addWidget(label, row++, 1, 1, 2);
    }
    layout->addWidget(printerBox);

    auto* middle = new QHBoxLayout;
    auto* paperBox = new QGroupBox(QStringLiteral("用紙"), this);
    auto* paperForm = new QGridLayout(paperBox);
    m_size = control_id::Set(new QComboBox(paperBox), kCommonSize);
    m_source = control_id::Set(new QComboBox(paperBox), kCommonSource);
    m_ownSize = control_id::Set(new QComboBox(paperBox), kOwnSize);
    m_ownSource = control_id::Set(new QComboBox(paperBox), kOwnSource);
    auto* sizeLabel = new QLabel(Text(own_string::kSetupPaperSize), paperBox);
    auto* sourceLabel = new QLabel(Text(own_string::kSetupPaperSource), paperBox);
    sizeLabel->setBuddy(m_size);
    sourceLabel->setBuddy(m_source);
    paperForm->addWidget(sizeLabel, 0, 0);
    paperForm->addWidget(m_size, 0, 1);
    // m_ownSize shares cell (0,1) with m_size, as m_ownSource does with m_source below. FillLists
    // shows only one pair at a time, and the captions stay buddied to the common pair.
    paperForm->addWidget(m_ownSize, 0, 1);
    paperForm->addWidget(sourceLabel, 1, 0);
    paperForm->addWidget(m_source, 1, 1);
    paperForm->addWidget(m_ownSource, 1, 1);
    middle->addWidget(paperBox, 1);

    auto* orientationBox = new QGroupBox(QStringLiteral("印刷の向き"), this);
    auto* orientationLayout = new QVBoxLayout(orientationBox);
    m_orientation = new QButtonGroup(this);
    auto* portrait = control_id::Set(new QRadioButton(QStringLiteral("縦(&O)"), orientationBox), kPortrait);
    auto* landscape = control_id::Set(new QRadioButton(QStringLiteral("横(&A)"), orientationBox), kLandscape);
    // The button ids are the printer_code orientation values. idClicked can therefore pass them
    // straight to SetOrientation, and FillLists finds the radio to check with
    // button(Orientation()).
    m_orientation->addButton(portrait, printer_code::kPortrait);
    m_orientation->addButton(landscape, printer_code::kLandscape);
    orientationLayout->addWidget(portrait);
    orientationLayout->addWidget(landscape);
    middle->addWidget(orientationBox);
    layout->addLayout(middle);

    auto* settingsBox = new QGroupBox(QStringLiteral("印刷設定"), this);
    auto* settingsForm = new QGridLayout(settingsBox);
    m_cartridge = control_id::Set(new QComboBox(settingsBox), kCartridge);
    m_paperType = control_id::Set(new QComboBox(settingsBox), kPaperType);
    m_qualityLabel = Label(settingsBox, kQualityLabel);
    m_quality = control_id::Set(new QComboBox(settingsBox), kQuality);
    auto* cartridgeLabel = new QLabel(QStringLiteral("カートリッジ(&K):"), settingsBox);
    auto* paperTypeLabel = new QLabel(QStringLiteral("用紙種類(&M):"), settingsBox);
    cartridgeLabel->setBuddy(m_cartridge);
    paperTypeLabel->setBuddy(m_paperType);
    settingsForm->addWidget(cartridgeLabel, 0, 0);
    settingsForm->addWidget(m_cartridge, 0, 1);
    settingsForm->addWidget(paperTypeLabel, 1, 0);
    settingsForm->addWidget(m_paperType, 1, 1);
    settingsForm->addWidget(m_qualityLabel, 2, 0);
    settingsForm->addWidget(m_quality, 2, 1);
    settingsForm->setColumnStretch(1, 1);
    layout->addWidget(settingsBox);

    // The borderless group of the template never shows.
    auto* borderless = control_id::Set(new QGroupBox(QStringLiteral("フチなし印刷設定"), this), kBorderlessGroup);
    auto* borderlessLayout = new QHBoxLayout(borderless);
    borderlessLayout->addWidget(control_id::Set(new QCheckBox(QStringLiteral("フチなし全面印刷"), borderless), kBorderless));
    auto* overhang = control_id::Set(new QSlider(Qt::Horizontal, borderless), kOverhang);
    overhang->setRange(0, 3);
    overhang->setSingleStep(1);
    overhang->setPageStep(1);
    borderlessLayout->addWidget(overhang);
    borderless->setEnabled(false);
    borderless->hide();
    layout->addWidget(borderless);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The ids 1 and 2 match the codes that accept and reject pass to done.
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), 1);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("キャンセル"), this), 2);
    auto* help = control_id::Set(new QPushButton(QStringLiteral("ヘルプ"), this), kHelp);
    help->hide();
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    // One item per logic printer, in the same order, so a combo index is the printer index given
    // to ChoosePrinter. A pdf entry shows a fixed destination text instead of its name.
    for (const PrinterEntry& printer : m_logic.Printers())
        m_printer->addItem(printer.pdf ? Text(own_string::kPdfDestination) : printer.name);
    // Runs before the connect below, so this initial selection does not reach OnPrinterChanged.
    m_printer->setCurrentIndex(m_logic.CurrentPrinter());
    FillLists();

    connect(m_printer, &QComboBox::currentIndexChanged, this, &CPrintSetupDlg::OnPrinterChanged);
    connect(m_size, &QComboBox::currentIndexChanged, this, [this](int index) { m_logic.ChoosePaper(index); });
    connect(m_source, &QComboBox::currentIndexChanged, this, [this](int index) { m_logic.ChooseSource(index); });
    connect(m_orientation, &QButtonGroup::idClicked, this, [this](int id) { m_logic.SetOrientation(id); });
    connect(ok, &QPushButton::clicked, this, &CPrintSetupDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CPrintSetupDlg::reject);
}

void CPrintSetupDlg::FillLists()
{
    // Without the blockers, clear() would report index -1, and each addItem or setCurrentIndex
    // would report an index. Each of these would reach ChoosePaper or ChooseSource with values the
    // user never picked.
    const QSignalBlocker blockSize(m_size);
    const QSignalBlocker blockSource(m_source);
    m_size->clear();
    m_source->clear();
    // These five lists are cleared here and never refilled in this method, so they stay empty.
    for (QComboBox* list : {m_ownSize, m_ownSource, m_cartridge, m_paperType, m_quality})
        list->clear();
    // An empty description means the printer gave no answer. The status then shows the no-answer
    // text, the type and place stay blank, and the size and source lists stay empty.
    const std::optional<PrinterDescription>& description = m_logic.Description();
    m_status->setText(Text(description ? own_string::kSetupReady : own_string::kSetupNoAnswer));
    m_type->setText(description ? cp932::ToQString(description->driverName) : QString());
    m_place->setText(description ? cp932::ToQString(description->portName) : QString());
    // Indexes Printers() directly with CurrentPrinter(), so the logic must keep that index inside
    // the list.
    const PrinterEntry& printer = m_logic.Printers()[std::size_t(m_logic.CurrentPrinter())];
    m_comment->setText(printer.pdf ? QString() : printer.description);
    if (description) {
        for (const PrinterListItem& paper : description->papers)
            m_size->addItem(cp932::ToQString(paper.name));
        for (const PrinterListItem& source : description->sources)
            m_source->addItem(cp932::ToQString(source.name));
    }
    m_size->setCurrentIndex(m_logic.CurrentPaper());
    m_source->setCurrentIndex(m_logic.CurrentSource());
    // button() returns null for an id not in the group, so an orientation other than the two added
    // values leaves the radios unchanged.
    if (QAbstractButton* radio = m_orientation->button(m_logic.Orientation()))
        radio->setChecked(true);

    // The layout decides which pair of paper lists is visible and which of the extension lists are
    // enabled.
    const PrintSetupLayout layout = LayoutForKind(m_logic.Kind(), false);
    m_size->setVisible(layout.commonLists);
    m_source->setVisible(layout.commonLists);
    m_ownSize->setVisible(layout.ownLists);
    m_ownSource->setVisible(layout.ownLists);
    m_cartridge->setEnabled(layout.cartridge);
    m_paperType->setEnabled(layout.paperType);
    m_quality->setEnabled(layout.quality);
    // The caption switches between mode and quality wording. The buddy is set again so that the &Q
    // mnemonic still moves focus to m_quality.
    m_qualityLabel->setText(layout.modeLabel ? QStringLiteral("モード設定(&Q):") : QStringLiteral("印刷品質(&Q):"));
    m_qualityLabel->setBuddy(m_quality);
}

void CPrintSetupDlg::OnPrinterChanged(int index)
{
    // When the logic refuses the switch, the combo is put back to the logic's printer. The blocker
    // keeps that reset from calling this method again. FillLists runs in both cases, so the dialog
    // always shows the printer the logic actually holds.
    if (!m_logic.ChoosePrinter(index)) {
        const QSignalBlocker block(m_printer);
        m_printer->setCurrentIndex(m_logic.CurrentPrinter());
    }
    FillLists();
}
