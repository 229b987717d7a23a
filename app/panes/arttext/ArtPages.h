#pragma once
// The pages of the decorated-text sheet: text, shape, colour, outline and
// 3-D. Each keeps its own copy of the fields it edits, is refreshed from the
// sheet's block when the sheet distributes it, writes its fields back when
// the sheet collects, and reports every change to the sheet.
#include "app/ui/controls/GradientPickerModel.h"
#include "arttext/ArtTextAttr.h"

#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

struct FillColourRows;
class QButtonGroup;

class CArtSheet;
class CColorButton;
class CFontComboBox;
class CIconButton;
class GradientPicker;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;

class CArtTextPage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int32_t { kText = 1123, kFace = 1030, kSize = 1040, kBold = 1012, kItalic = 1014,
                               kOrientationGroup = 1103, kStandard = 1377, kUpright = 1372 };
    static constexpr uint32_t kSizeMissing = 42008, kSizeRange = 42009;

    explicit CArtTextPage(CArtSheet& sheet);
    void Load();
    void Collect(ARTTEXT_ATTR& attr) const { attr = m_attr; }
    bool IsEditFocused() const;
    // Leaving the page: the size must be given and lie in 1-999 points.
    bool OnKillActive();

private:
    void ShowOrientation();
    void Remeasure();
    void ApplyToSheet();
    void OnTextEdited(const QString& text);
    void OnFaceChosen();
    void OnSizeText(const QString& text);
    void OnStyleClicked();
    void OnOrientation();
    bool eventFilter(QObject* watched, QEvent* event) override;

    CArtSheet& m_sheet;
    ARTTEXT_ATTR m_attr;
    QLineEdit* m_text;
    CFontComboBox* m_face;
    QComboBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QGroupBox* m_orientation;
    QRadioButton* m_standard;
    QRadioButton* m_upright;
    bool m_loading = false;
};

class CArtShapePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kFirstCurve = 1580, kFirstEnvelope = 1200;

    explicit CArtShapePage(CArtSheet& sheet);
    void Load();
    void Collect(ARTTEXT_ATTR& attr) const;
    int32_t Selection() const { return m_selection; }
    // A click on button 0-9 (curve) or 10-39 (envelope row + 10).
    void Choose(int32_t selection);
    CIconButton* Button(int32_t selection) const { return m_buttons[std::size_t(selection)]; }

protected:
    // The selection follows the keyboard: the arrows move the focus within
    // a group, and a button that takes the focus from the keyboard is chosen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelection();

    CArtSheet& m_sheet;
    std::array<CIconButton*, 40> m_buttons{};
    int32_t m_selection = -1;
};

class CArtDecoPage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int32_t { kGroup = 1857, kNone = 1897, kSolid = 1702, kHatch = 1704, kGradient = 1706,
                               kFaceLabel = 1535, kPatternColourLabel = 1534 };

    explicit CArtDecoPage(CArtSheet& sheet);
    ~CArtDecoPage() override;
    // From the sheet's style; a first load shows no fill as a colour fill.
    void Load(bool firstCreation = false);
    int32_t Kind() const { return m_kind; }
    void Collect(ARTTEXT_STYLE& style) const;
    GradientPicker* Picker() const { return m_picker; }

private:
    void ShowByKind();
    void OnKind(int32_t kind);
    void OnColour(CColorButton* button);
    void Changed();

    CArtSheet& m_sheet;
    ARTTEXT_STYLE m_style;
    int32_t m_kind = -1;
    GradientPickerModel m_model;
    QButtonGroup* m_kinds;
    std::unique_ptr<FillColourRows> m_colours;
    GradientPicker* m_picker;
};

class CArtOtlPage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int32_t { kOn = 1916, kOff = 1981, kWidthList = 901, kWidthEdit = 1899, kWidthSpin = 1900,
                               kColour = 1309 };

    explicit CArtOtlPage(CArtSheet& sheet);
    void Load();
    void Collect(ARTTEXT_STYLE& style) const;
    bool IsEditFocused() const;

private:
    void Fill();
    void EnableControls();
    void ShowWidth();
    void OnWidthEntry(int32_t index);
    void OnWidthEdited(const QString& text);

    CArtSheet& m_sheet;
    uint16_t m_outline = 0;
    uint16_t m_width = 0;
    COLORREF m_colour = 0;
    QRadioButton* m_on;
    QRadioButton* m_off;
    QComboBox* m_list;
    QLineEdit* m_edit;
    QSpinBox* m_spin;
    CColorButton* m_colourButton;
    bool m_loading = false;
};

class CArt3DPreview;

class CArt3DPage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int32_t { kOn = 1919, kOff = 1983, kSideLabel = 1552, kSideColour = 1470, kReset = 1382,
                               kXSlider = 1984, kXEdit = 1056, kXSpin = 1058, kYSlider = 1985, kYEdit = 1062,
                               kYSpin = 1065, kDepthLabel = 1542, kDepthSlider = 1986, kDepthEdit = 1253,
                               kDepthSpin = 1255, kMmLabel = 1556, kPreview = 1044 };

    explicit CArt3DPage(CArtSheet& sheet);
    void Load();
    void Collect(ARTTEXT_ATTR& attr) const;
    bool IsEditFocused() const;
    // Leaving with 3-D on: depth, then X, then Y must be given and in range;
    // the focus goes to the first that is not (no message).
    bool OnKillActive();
    void Reset();
    const ARTTEXT_ATTR& PageAttr() const { return m_attr; }

    // From the preview's drag.
    void BeginDrag(const QPoint& point);
    void DragTo(const QPoint& point);
    void EndDrag();
    bool Dragging() const { return m_dragging; }

private:
    struct Axis {
        QSlider* slider;
        QLineEdit* edit;
        QSpinBox* spin;
        // The offset of the axis's value in the attribute, whose fields are
        // packed: the value is copied out and in, never read in place.
        std::size_t field;
        double low, high;
    };
    double ValueOf(const Axis& axis) const;
    void SetValueOf(const Axis& axis, double value);
    void ShowValues();
    void EnableControls();
    void Changed();
    void OnEdited(Axis& axis, const QString& text);
    void OnSlider(Axis& axis, int32_t position);

    CArtSheet& m_sheet;
    ARTTEXT_ATTR m_attr;
    QRadioButton* m_on;
    QRadioButton* m_off;
    CColorButton* m_side;
    std::array<Axis, 3> m_axes{};
    CArt3DPreview* m_preview;
    QWidget* m_reset;
    bool m_dragging = false;
    QPoint m_last;
    bool m_applySuppressed = false;
    bool m_loading = false;
};
