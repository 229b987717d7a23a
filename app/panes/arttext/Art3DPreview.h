#pragma once
// The 3-D page's preview: the word "ABC" extruded as the page's settings
// say, on white; dragging in it turns the text about X and Y.
#include <QFrame>

class CArt3DPage;

class CArt3DPreview : public QFrame {
    Q_OBJECT
public:
    explicit CArt3DPreview(CArt3DPage& page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CArt3DPage& m_page;
};
