#pragma once
// The scanner's windows: the choice of the device ("スキャナの選択"), the
// reading options before a scan ("スキャナの読み取り設定": colour, grey or
// line art, resolution, whole area) and the progress of the read, whose
// キャンセル stops the scanner. AcquireFromScanner runs them in order and
// answers the packed DIB of the scanned page.
#include "platform/outside/Twain.h"

#include <QDialog>
#include <QProgressDialog>
#include <cstdint>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QTreeWidget;

class CScannerSourceDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kList = 1000;

    // The devices in the list, the one named current chosen (the first when none is).
    CScannerSourceDialog(const std::vector<ScannerDevice>& devices, const std::string& current, QWidget* parent);
    // The chosen device's name; empty when there is none.
    std::string Chosen() const;

private:
    std::vector<ScannerDevice> m_devices;
    QTreeWidget* m_list = nullptr;
};

class CScannerOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Radios colour, grey, line art; the resolution list; the whole-area box.
    static constexpr int kModeIds[3] = {1001, 1002, 1003};
    static constexpr int kResolution = 1004;
    static constexpr int kFullArea = 1005;

    CScannerOptionsDialog(const ScanChoices& choices, QWidget* parent);
    ScanSettings Settings() const;

private:
    QButtonGroup* m_modes = nullptr;
    QComboBox* m_resolution = nullptr;
    QCheckBox* m_fullArea = nullptr;
};

class CScanProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    explicit CScanProgressDialog(QWidget* parent);
    // Shows the bytes read of those expected (0: not known).
    void Progress(int64_t done, int64_t expected);

    // Tests watch the dialog after each step of the read (on the user
    // interface thread, while the read waits).
    using Observer = std::function<void(CScanProgressDialog&)>;
    static Observer SetObserver(Observer observer);
};

// The choice of the device (the source command): the list of the scanners
// found, "not found" when there are none. 1 when a device was chosen.
int32_t ChooseScanner(QWidget* parent);

// Opens the chosen scanner, asks the reading options and reads a page
// behind the progress dialog. The packed DIB, or an empty block when the
// user cancelled (nothing said) or nothing could be read (said).
std::vector<uint8_t> AcquireFromScanner(QWidget* parent);
