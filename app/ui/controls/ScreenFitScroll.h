#pragma once
// A scroll area for the body of a dialog that can grow taller than a small
// screen: it asks for its content's full size while that fits within a
// 1280 x 720 screen (and the screen the dialog is on), less the room the
// caller keeps for the title bar and the dialog's closing buttons; beyond
// that the content scrolls, so OK and キャンセル stay on the screen.
#include <QScrollArea>

class ScreenFitScroll : public QScrollArea {
    Q_OBJECT
public:
    // reserved: the height kept for what the dialog shows outside the area.
    ScreenFitScroll(QWidget* content, int reserved, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kScreenWidth = 1280, kScreenHeight = 720;

private:
    QSize Limit() const;

    int m_reserved;
};
