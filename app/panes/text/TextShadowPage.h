#pragma once
// CTextShadowPage: the shadow page of the text sheet: the drop shadow of
// the characters switched on and off, its offsets (slider, edit and spin
// each, -20.0 to 20.0 mm) and its fill, a colour or a hatch pattern. The
// rules are TextShadowLogic's; every change ends with the sheet's
// OnPageChanged (the switch and offsets as a shadow change).
#include "app/panes/common/FillColourRows.h"
#include "app/panes/text/TextShadowLogic.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class CTextSheet;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSlider;
class SpinArrows;

class CTextShadowPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kOn = 1423, kHorizontalBar = 1802, kHorizontalEdit = 1974, kHorizontalSpin = 1975;
    static constexpr int32_t kVerticalBar = 1804, kVerticalEdit = 1976, kVerticalSpin = 1978;
    static constexpr int32_t kColour = 1702, kPattern = 1704;
    static constexpr int32_t kColourLabel = 1551, kColourButton = 1130, kBackgroundLabel = 1549,
                             kBackgroundButton = 1086, kPatternLabel = 1529, kPatternBox = 1092;

    explicit CTextShadowPage(CTextSheet& sheet);

    void Reload();
    void Store();
    // Whether the focus is in one of the offset boxes.
    bool IsEditFocused() const;
    const TextShadowLogic& Logic() const { return m_logic; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Axis {
        QSlider* bar;
        QLineEdit* edit;
        SpinArrows* spin;
        int32_t TextShadowLogic::*offset;
    };
    void LoadControls();
    void ShowFillControls();
    void EnableControls();
    void SetOffset(const Axis& axis, int32_t offset, bool writeText);
    void OnTyped(const Axis& axis);
    void OnLeft(const Axis& axis);
    void Changed(int32_t kind);

    CTextSheet& m_sheet;
    TextShadowLogic m_logic;
    QCheckBox* m_on;
    Axis m_horizontal;
    Axis m_vertical;
    QButtonGroup* m_kind;
    std::unique_ptr<FillColourRows> m_fill;
};
