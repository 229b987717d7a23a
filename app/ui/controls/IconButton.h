#pragma once
// CIconButton: a push button showing an icon, centred in its face. In
// sticky mode it keeps a pressed or disabled look of its own, set by
// SetPushState, instead of following the mouse (a toggle).
#include <QPixmap>
#include <QPushButton>

class CIconButton : public QPushButton {
    Q_OBJECT
public:
    explicit CIconButton(QWidget* parent = nullptr) : QPushButton(parent) {}

    // The icon, drawn at its own size; sticky takes the looks from SetPushState.
    void SetIcon(const QPixmap& icon, bool sticky);
    // In sticky mode stores both looks; otherwise clears them.
    void SetPushState(bool pressed, bool disabledLook);
    bool IsSticky() const { return m_sticky; }
    bool LooksPressed() const;

    void DrawItem(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_icon;
    bool m_sticky = false;
    bool m_pressed = false;
    bool m_disabledLook = false;
};
