/*
 * Dialogs and functions that drive a scanner through CTwain: picking the device, choosing mode,
 * resolution and area, and showing read progress. AcquireFromScanner opens the source manager and
 * the source, runs the options dialog and applies its settings. It then scans on a worker thread
 * while a local event loop keeps the progress dialog live, and closes the source and manager
 * before returning the picture. ChooseScanner stores the picked device name through
 * CTwain::SetSourceName. Every progress dialog reports to one shared observer, which SetObserver
 * swaps.
 */
#include "app/dialogs/ScannerDialogs.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <thread>

namespace {

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// OK and Cancel with the dialog's ids 1 and 2.
void AddButtons(QDialog& dialog, QVBoxLayout* column, const QString& okText)
{
    auto* row = new QHBoxLayout;
    auto* ok = control_id::Set(new QPushButton(okText, &dialog), 1);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), &dialog), 2);
    // OK is the default button, so Enter accepts the dialog.
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    column->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

// A function-local static: one observer shared by every progress dialog, created on first use and
// empty until set.
CScanProgressDialog::Observer& CurrentObserver()
{
    static CScanProgressDialog::Observer observer;
    return observer;
}

void ShowScannerMessage(uint32_t id, QWidget* parent)
{
    message_box::Show(string_table::Load(id), message_box::ok | message_box::iconExclamation, {}, parent);
}

} // namespace

CScannerSourceDialog::CScannerSourceDialog(const std::vector<ScannerDevice>& devices, const std::string& current,
                                           QWidget* parent)
    : QDialog(parent), m_devices(devices)
{
    setWindowTitle(QStringLiteral("スキャナの選択"));
    auto* column = new QVBoxLayout(this);
    m_list = control_id::Set(new QTreeWidget(this), kList);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("メーカー"), QStringLiteral("機種"), QStringLiteral("種類"), QStringLiteral("装置名")});
    for (const ScannerDevice& device : m_devices) {
        auto* item = new QTreeWidgetItem(m_list, {Utf8(device.vendor), Utf8(device.model), Utf8(device.type),
                                                  Utf8(device.name)});
        // The first row added is made current, then replaced by any row whose device name equals
        // current, so a known name wins and otherwise the first device is preselected.
        if (device.name == current || m_list->topLevelItemCount() == 1)
            m_list->setCurrentItem(item);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setMinimumSize(420, 160);
    column->addWidget(m_list);
    AddButtons(*this, column, QStringLiteral("選択"));
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::string CScannerSourceDialog::Chosen() const
{
    // With no current item indexOfTopLevelItem gives -1, so the result is an empty name, which
    // ChooseScanner treats as nothing chosen.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    return row >= 0 && row < int(m_devices.size()) ? m_devices[std::size_t(row)].name : std::string();
}

CScannerOptionsDialog::CScannerOptionsDialog(const ScanChoices& choices, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("スキャナの読み取り設定"));
    auto* column = new QVBoxLayout(this);
    auto* modeBox = new QGroupBox(QStringLiteral("読み取りの種類"), this);
    auto* modeColumn = new QVBoxLayout(modeBox);
    m_modes = new QButtonGroup(this);
    const QString texts[3] = {QStringLiteral("カラー"), QStringLiteral("グレー"), QStringLiteral("白黒")};
    for (int32_t mode = 0; mode < 3; ++mode) {
        auto* radio = control_id::Set(new QRadioButton(texts[mode], modeBox), kModeIds[mode]);
        // A mode the device does not list stays visible but disabled; only the device's current
        // mode starts checked.
        radio->setEnabled(std::find(choices.modes.begin(), choices.modes.end(), mode) != choices.modes.end());
        radio->setChecked(mode == choices.current.mode);
        m_modes->addButton(radio, mode);
        modeColumn->addWidget(radio);
    }
    column->addWidget(modeBox);
    auto* form = new QFormLayout;
    m_resolution = control_id::Set(new QComboBox(this), kResolution);
    for (int32_t dpi : choices.resolutions)
        m_resolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    // The device's current resolution, else the nearest offered above it.
    int index = 0;
    // Stops at the first offered resolution not below the current one, or at the last: offers 150,
    // 300, 600 with current 200 give 300; current 1200 gives 600.
    while (index + 1 < m_resolution->count() && m_resolution->itemData(index).toInt() < choices.current.resolution)
        ++index;
    m_resolution->setCurrentIndex(index);
    form->addRow(QStringLiteral("解像度(&R):"), m_resolution);
    column->addLayout(form);
    m_fullArea = control_id::Set(new QCheckBox(QStringLiteral("読み取り範囲全体(&A)"), this), kFullArea);
    m_fullArea->setChecked(choices.current.fullArea);
    column->addWidget(m_fullArea);
    AddButtons(*this, column, QStringLiteral("読み取り"));
}

ScanSettings CScannerOptionsDialog::Settings() const
{
    ScanSettings settings;
    // checkedId is -1 when no radio is checked, which falls back to mode 0.
    settings.mode = std::max(m_modes->checkedId(), 0);
    settings.resolution = m_resolution->currentData().toInt();
    settings.fullArea = m_fullArea->isChecked();
    return settings;
}

CScanProgressDialog::CScanProgressDialog(QWidget* parent) : QProgressDialog(parent)
{
    setWindowTitle(QStringLiteral("スキャナ"));
    setLabelText(QString::fromStdString(string_table::LoadUtf8(own_string::kScannerReading)));
    setCancelButtonText(QStringLiteral("ｷｬﾝｾﾙ"));
    setWindowModality(Qt::WindowModal);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    // A 0-to-0 range shows a busy indicator until Progress learns an expected size.
    setRange(0, 0);
}

void CScanProgressDialog::Progress(int64_t done, int64_t expected)
{
    // Once an expected total is known the bar runs in thousandths: 512 done of 2048 gives 250;
    // std::min caps overshoot at 1000.
    if (expected > 0) {
        setRange(0, 1000);
        setValue(int(std::min<int64_t>(1000, done * 1000 / expected)));
    }
    if (CurrentObserver())
        CurrentObserver()(*this);
}

CScanProgressDialog::Observer CScanProgressDialog::SetObserver(Observer observer)
{
    // The old observer is moved out and returned so the caller can restore it later.
    Observer previous = std::move(CurrentObserver());
    CurrentObserver() = std::move(observer);
    return previous;
}

int32_t ChooseScanner(QWidget* parent)
{
    CTwain twain;
    // Without a source manager, or with no devices, the user sees the not-found message and 0 is
    // returned.
    if (!twain.OpenSourceManager()) {
        ShowScannerMessage(own_string::kScannerNotFound, parent);
        return 0;
    }
    const std::vector<ScannerDevice> devices = twain.Devices();
    int32_t chosen = 0;
    if (devices.empty()) {
        ShowScannerMessage(own_string::kScannerNotFound, parent);
    } else {
        CScannerSourceDialog dialog(devices, CTwain::SourceName(), parent);
        // Returns 1 only when a device was accepted and has a non-empty name, which is then stored
        // as the source name.
        if (modal_dialog::Run(dialog) == QDialog::Accepted && !dialog.Chosen().empty()) {
            CTwain::SetSourceName(dialog.Chosen());
            chosen = 1;
        }
    }
    twain.CloseSourceManager();
    return chosen;
}

std::vector<uint8_t> AcquireFromScanner(QWidget* parent)
{
    CTwain twain;
    // CloseSourceManager is called on both early exits.
    if (!twain.OpenSourceManager() || twain.Devices().empty()) {
        twain.CloseSourceManager();
        ShowScannerMessage(own_string::kScannerNotFound, parent);
        return {};
    }
    if (!twain.OpenSource()) {
        twain.CloseSourceManager();
        ShowScannerMessage(own_string::kScannerOpenError, parent);
        return {};
    }
    std::vector<uint8_t> picture;
    // Starts as cancelled so a declined options dialog returns an empty vector without an error
    // message.
    CTwain::ScanResult result = CTwain::cancelled;
    CScannerOptionsDialog options(twain.Choices(), parent);
    if (modal_dialog::Run(options) == QDialog::Accepted) {
        twain.Apply(options.Settings());
        CScanProgressDialog progress(parent);
        QEventLoop loop;
        // Cancel is called on the CTwain class rather than on twain, so the GUI thread can stop
        // the scan running on the worker.
        QObject::connect(&progress, &QProgressDialog::canceled, &progress, [] { CTwain::Cancel(); });
        progress.show();
        // The read runs on its own thread; each step waits until the dialog
        // has shown it, so a Cancel pressed meanwhile stops the next read.
        std::thread worker([&] {
            result = twain.Scan(picture, [&](int64_t done, int64_t expected) {
                QMetaObject::invokeMethod(&progress, [&, done, expected] { progress.Progress(done, expected); },
                                          Qt::BlockingQueuedConnection);
            });
            // Queued, so the quit runs inside loop.exec even if the scan ends before the loop
            // starts.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        // Keeps the progress dialog painting and its Cancel button live while the worker reads.
        loop.exec();
        // Joined before picture, result and progress, which the worker holds by reference, go out
        // of scope.
        worker.join();
        progress.hide();
    }
    twain.CloseSource();
    twain.CloseSourceManager();
    // Only failed gets a message; cancelled returns silently.
    if (result == CTwain::failed)
        ShowScannerMessage(own_string::kScannerReadError, parent);
    return result == CTwain::scanned ? picture : std::vector<uint8_t>();
}
