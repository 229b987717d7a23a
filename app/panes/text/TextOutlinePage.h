#pragma once
// CTextOutlinePage: the outline page of the text sheet: up to ten coloured
// rims around the characters, each with its width, listed innermost first,
// and how their corners join. The rules are TextOutlineLogic's, which edits
// the sheet's copy in place; every change ends with the sheet's
// OnPageChanged as an outline change.
#include "app/panes/text/TextOutlineLogic.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class CColorButton;
class CTextSheet;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class SpinArrows;

class CTextOutlinePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kOn = 1916, kOff = 1981, kRimList = 1311;
    static constexpr int32_t kAdd = 907, kDelete = 1326, kKeepSelected = 1142, kInward = 1966, kOutward = 1967;
    static constexpr int32_t kWidthBar = 1540, kWidthEdit = 1128, kWidthSpin = 1037, kColourButton = 1309;
    static constexpr int32_t kLink = 1659, kRoundJoin = 2113, kMiterJoin = 2114, kBevelJoin = 2115, kStrokeOnly = 2131;

    explicit CTextOutlinePage(CTextSheet& sheet);

    // The rims are written into the copy as they are edited, so there is
    // nothing to store; a width typed outside 1-50 % is held back and
    // corrected when the box loses the focus.
    void Reload();
    const TextOutlineLogic& Logic() const { return m_logic; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadControls();
    void FillRimList();
    void ShowGroups();
    void UpdateButtons();
    void ShowWidth(int32_t number);
    void OnWidthEdited();
    void OnWidthLeft();
    void OnRimCommand(void (TextOutlineLogic::*command)());
    void Changed();

    CTextSheet& m_sheet;
    TextOutlineLogic m_logic;
    QButtonGroup* m_onOff;
    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_keep;
    QPushButton* m_inward;
    QPushButton* m_outward;
    QSlider* m_bar;
    QLineEdit* m_edit;
    SpinArrows* m_spin;
    CColorButton* m_colour;
    QCheckBox* m_link;
    QButtonGroup* m_join;
    QCheckBox* m_strokeOnly;
    std::vector<QWidget*> m_listGroup;
    std::vector<QWidget*> m_widthGroup;
};
