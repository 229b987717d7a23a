#pragma once
// CPositionPage: the page "位置" of an object's position dialog. It shows
// the block's left and top, width and height in millimetres and its angle
// in degrees as texts, steps lengths by 0.1 mm, keeps the proportions of the
// initial size when asked, and refuses to be left with an angle outside
// 0-360 or a size that is not a number above zero. It edits texts only;
// the caller fills Logic() before the dialog runs and reads it after IDOK.
#include "view/PositionPageLogic.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QSpinBox;

class CPositionPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 520;
    static constexpr int32_t kXEdit = 1129, kXUpDown = 1526, kYEdit = 1131, kYUpDown = 1527;
    static constexpr int32_t kWidthEdit = 1128, kWidthUpDown = 1525, kHeightEdit = 1114, kHeightUpDown = 1509;
    static constexpr int32_t kWidthLabel = 1568, kHeightLabel = 1546;
    static constexpr int32_t kAngleCaption = 1016, kAngleEdit = 1106, kAngleUpDown = 1503, kAngleUnit = 1539;

    explicit CPositionPage(QWidget* parent = nullptr);

    PositionPageLogic& Logic() { return m_logic; }
    // Shows the texts and switches in the controls (OnInitDialog).
    void OnInitDialog();
    // Stores the controls; false (after the message) when the page may not
    // be left.
    bool OnKillActive();

private:
    QLineEdit* AddLength(class QGridLayout* grid, int32_t row, const QString& caption, int32_t editId, int32_t upDownId,
                         QSpinBox** upDown);
    void StoreControls();
    void OnStep(QLineEdit* edit, QSpinBox* upDown, int32_t value);
    // The width (or height) edit changed: with proportions kept, the other
    // edit follows.
    void OnSideChanged(bool width);

    PositionPageLogic m_logic;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_angle = nullptr;
    QSpinBox* m_xUpDown = nullptr;
    QSpinBox* m_yUpDown = nullptr;
    QSpinBox* m_widthUpDown = nullptr;
    QSpinBox* m_heightUpDown = nullptr;
    QSpinBox* m_angleUpDown = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    QLabel* m_angleCaption = nullptr;
    QLabel* m_angleUnit = nullptr;
    bool m_widthEcho = false;
    bool m_heightEcho = false;
};
