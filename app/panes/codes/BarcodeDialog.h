#pragma once
// CBarcodeDialog: the barcode sheet's one page "設定": kind, code with the
// CODE 128 special codes, bar height and narrow bar width with their spin
// arrows, ratio, check digit, margins, text with its font and size, and the
// logistics frame. The rules live in BarcodePageState; the page maps its
// controls to it and tells the sheet of every change that passes.
#include "app/panes/codes/BarcodePageLogic.h"

#include <QWidget>
#include <cstdint>

class CBarcodeSheet;
class CFontComboBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class SpinArrows;

class CBarcodeDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 442;
    enum : int32_t {
        kKindList = 1261,
        kCodeEdit = 1107,
        kSpecialList = 1264,
        kHeightEdit = 1114,
        kHeightSpin = 1509,
        kBarEdit = 1120,
        kBarSpin = 1514,
        kRatioLabel = 1386,
        kRatioCombo = 1080,
        kFontLabel = 1155,
        kFontCombo = 1076,
        kSizeLabel = 1154,
        kSizeCombo = 1075,
        kCheckDigit = 1062,
        kMargins = 1065,
        kShowText = 1066,
        kFrame = 1671,
    };

    explicit CBarcodeDialog(CBarcodeSheet& sheet);

    // The record into the page and its controls.
    void Reload(const BARCODE_SETTINGS& settings);
    // ValidateAll with messages, then the page into the record.
    int32_t ApplyToSettings(BARCODE_SETTINGS& settings);
    bool IsEditFocused() const;
    const BarcodePageState& State() const { return m_state; }

private:
    void UpdateControls();
    void ShowControlsForKind();
    void Notify(bool changed);
    void OnKindChanged(int row);
    void OnCodeEdited(const QString& text);
    void OnSpecialChosen(int row);
    void OnSpin(bool height, int32_t delta);
    void OnSizeChosen(int index);
    void OnSizeTyped(const QString& text);
    // The control of a failed validation gets the focus, its text selected.
    void FocusFailure();

    CBarcodeSheet& m_sheet;
    BarcodePageState m_state;
    bool m_updating = false;
    QListWidget* m_kinds;
    QLineEdit* m_code;
    QListWidget* m_specials;
    QLineEdit* m_height;
    SpinArrows* m_heightSpin;
    QLineEdit* m_bar;
    SpinArrows* m_barSpin;
    QLabel* m_ratioLabel;
    QComboBox* m_ratio;
    QLabel* m_fontLabel;
    CFontComboBox* m_font;
    QLabel* m_sizeLabel;
    QComboBox* m_size;
    QCheckBox* m_check;
    QCheckBox* m_margins;
    QCheckBox* m_showText;
    QCheckBox* m_frame;
};
