#pragma once
// CImgTextButton: a push button showing either face bitmaps (normal, pressed,
// disabled, optionally made transparent by a mask) or a caption with an
// optional arrow. The side panes and many pages use it for their commands.
#include <QImage>
#include <QPushButton>

class CImgTextButton : public QPushButton {
    Q_OBJECT
public:
    explicit CImgTextButton(QWidget* parent = nullptr) : QPushButton(parent) {}

    // The face bitmaps (null images stand for "none"); 0xC0C0C0 becomes black
    // under a mask, else the button face. 0 when the normal bitmap is missing.
    int32_t LoadBitmaps(const QImage& normal, const QImage& pressed, const QImage& disabled, const QImage& mask);
    // Back to text mode: the caption (kept when null) and the arrow (0 none,
    // 1 left, 2 right).
    void SetText(const QString* caption, int32_t arrow);

    bool InBitmapMode() const { return m_bitmapMode; }
    const QString& Caption() const { return m_caption; }

    void DrawItem(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawArrow(QPainter& painter, const QRect& face, bool disabled);
    void DrawCaption(QPainter& painter, const QRect& face, bool disabled);

    int32_t m_arrow = 0;
    QImage m_normal;
    QImage m_pressed;
    QImage m_disabled;
    QString m_caption;
    bool m_bitmapMode = false;
};
