#pragma once
// CTextFramePage: the second page of the text sheet: writing direction,
// character and line spacing, alignment, line position and the conversion
// options of Japanese person fields, offered by the frame's group and field
// kind (TextFrameLogic). Every change ends with the sheet's OnPageChanged.
#include <QWidget>
#include <cstdint>

class CTextSheet;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class SpinArrows;

class CTextFramePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kHorizontal = 1743, kVertical = 1744;
    static constexpr int32_t kCharSpacing = 1977, kCharSpin = 1979, kLineSpacing = 1980, kLineSpin = 1982;
    static constexpr int32_t kAlignLeft = 1746, kAlignCentre = 1747, kAlignRight = 1749, kAlignJustify = 1750;
    static constexpr int32_t kLineTop = 1752, kLineCentre = 1754, kLineBottom = 1756;
    static constexpr int32_t kNameLayout = 1898, kFullWidth = 1771, kKanjiDigits = 1772, kVerticalOnly = 1800,
                             kLotNumbers = 1801;

    explicit CTextFramePage(CTextSheet& sheet);

    // The controls from the sheet's copy. Until the page is first shown a
    // lot-number check under kanji digits shows clear.
    void Reload();
    void Store();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct SpacingBox {
        QLineEdit* edit;
        SpinArrows* spin;
        int16_t* value;
    };
    SpacingBox Spacing(bool line);
    // Enables the controls; true when a justified name went back to left.
    bool UpdateEnables();
    void OnRadio();
    void OnCheck(int32_t id);
    void OnSpacingEdited(bool line);
    void OnSpacingLeft(bool line);
    void OnSpin(bool line, int32_t delta);
    void SetSpacing(bool line, int16_t value);
    QCheckBox* Check(int32_t id) const;

    CTextSheet& m_sheet;
    bool m_initialised = false;
    QButtonGroup* m_direction;
    QButtonGroup* m_alignment;
    QButtonGroup* m_linePosition;
    QLineEdit* m_charEdit;
    SpinArrows* m_charSpin;
    QLineEdit* m_lineEdit;
    SpinArrows* m_lineSpin;
};
