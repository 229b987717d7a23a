#pragma once
// CQrPropertyDialog: the QR sheet's detail page "QRコード詳細設定": size
// preset and the size it gives, white background, error-correction level,
// version, cell size with its spin arrows, quiet zone and automatic version.
// The rules live in QrPropertyPageState.
#include "app/panes/codes/QrSheetLogic.h"

#include <QWidget>
#include <cstdint>

class CQrCodeSheet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class SpinArrows;

class CQrPropertyDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 658;
    enum : int32_t {
        kSizeCombo = 2075,
        kSizeLabel = 2076,
        kFillWhite = 2089,
        kLevelCombo = 2077,
        kVersionCombo = 2078,
        kCellEdit = 2079,
        kCellSpin = 2080,
        kQuietCombo = 2081,
        kAutoVersion = 2082,
    };

    explicit CQrPropertyDialog(CQrCodeSheet& sheet);

    // The sheet's settings into the working copy and the controls.
    void Refresh();
    // The controls into the sheet's settings.
    void Store();
    // Shows or hides the message that the bound frame's data fit no version.
    void ShowOverflow();
    bool IsEditFocused() const;
    const QrPropertyPageState& State() const { return m_state; }

private:
    void LoadControls();
    void UpdateEnabled();
    void Changed();

    CQrCodeSheet& m_sheet;
    QrPropertyPageState m_state;
    bool m_updating = false;
    QComboBox* m_size;
    QLabel* m_sizeLabel;
    QCheckBox* m_white;
    QComboBox* m_level;
    QComboBox* m_version;
    QLineEdit* m_cell;
    SpinArrows* m_cellSpin;
    QComboBox* m_quiet;
    QCheckBox* m_auto;
    QLabel* m_overflow; // says that the card's data do not fit any version
};
