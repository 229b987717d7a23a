#pragma once
// CEnvSheet: the options sheet "環境設定" with the pages "表示" (work-area,
// grid and guide-line colours and patterns), "その他" (undo depth, checks
// and switches, default folder) and "ビットマップ印刷". A fourth page for
// Photo CD loading is made but never shown: its values pass through. The
// pages exchange an EnvSettings record with their controls; the caller
// reads and writes the profile.
#include "app/options/EnvSettings.h"

#include <QDialog>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// A push button showing a colour; a click lets the user pick another.
class EnvColourButton;

class CEnvDispPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplate = 560;
    enum ControlId : int {
        kFrontColour = 1049, kBackColour = 1902, kGridPattern = 1082, kGridColour = 1051, kGridFront = 1060,
        kGuidePattern = 1084, kGuideColour = 1052
    };
    explicit CEnvDispPage(QWidget* parent = nullptr);
    void LoadControls(const EnvSettings& settings);
    void StoreControls(EnvSettings& settings) const;

private:
    EnvColourButton* m_front;
    EnvColourButton* m_back;
    EnvColourButton* m_grid;
    EnvColourButton* m_guide;
    QComboBox* m_gridPattern;
    QComboBox* m_guidePattern;
    QCheckBox* m_gridFront;
};

class CEnvEtcPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplate = 561;
    enum ControlId : int {
        kUndo = 1111, kUndoSpin = 1504, kPrintCheck = 1373, kLabelReverse = 1394, kIme = 1233, kGridSkip = 1179,
        kPrintInvert = 1374, kSmallImage = 1376, kNoPaperChoice = 1375, kFurigana = 1377, kTopLeftClear = 1378,
        kFolder = 1149, kBrowse = 1148
    };
    explicit CEnvEtcPage(QWidget* parent = nullptr);
    void LoadControls(const EnvSettings& settings);
    // False (with the range message shown and the focus on the undo box)
    // when the undo count is not an integer of 0 to 16.
    bool StoreControls(EnvSettings& settings);
    void OnBrowse();

private:
    void StepUndo(int32_t step);
    QLineEdit* m_undo;
    QLineEdit* m_folder;
    QCheckBox* Check(int id) const;
};

class CEnvPrintPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplate = 669;
    enum ControlId : int { kBitmapPrint = 2210, kNormal = 1915, kHighPrecision = 1922, kDescription = 2212 };
    explicit CEnvPrintPage(QWidget* parent = nullptr);
    void LoadControls(const EnvSettings& settings);
    void StoreControls(EnvSettings& settings) const;

private:
    void UpdateControls();
    void OnBitmapToggled(bool on);
    QCheckBox* m_bitmap;
    QButtonGroup* m_precision;
    QLabel* m_description;
};

class CEnvImagePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplate = 562;
    explicit CEnvImagePage(QWidget* parent = nullptr);
    void LoadControls(const EnvSettings& settings);
    void StoreControls(EnvSettings& settings) const;

private:
    void UpdateControls();
    QButtonGroup* m_mode;
    QButtonGroup* m_size;
    QButtonGroup* m_colour;
};

class CEnvSheet : public QDialog {
    Q_OBJECT
public:
    explicit CEnvSheet(const EnvSettings& settings, QWidget* parent = nullptr);

    const EnvSettings& Settings() const { return m_settings; }
    QTabWidget* Tabs() const { return m_tabs; }
    CEnvEtcPage* EtcPage() const { return m_etc; }
    // OK: the pages store their controls; an invalid page keeps the sheet open.
    void accept() override;

    // The options command: reads the profile, runs the sheet and, after OK,
    // writes every value back; 1 when the values were written.
    static int32_t Run(Profile& profile, QWidget* parent);

private:
    EnvSettings m_settings;
    QTabWidget* m_tabs;
    CEnvDispPage* m_disp;
    CEnvImagePage* m_image;
    CEnvEtcPage* m_etc;
    CEnvPrintPage* m_print;
};
