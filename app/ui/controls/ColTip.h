#pragma once
// CColTip: the small tip that shows a colour as a swatch and its red, green
// and blue values. Show creates it hidden; it appears after the delay
// (700 ms) without taking the focus; Hide destroys it again.
#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QSize>
#include <QTimer>
#include <memory>

class QWidget;
class ColTipWindow;

class CColTip {
public:
    CColTip();
    ~CColTip();
    CColTip(const CColTip&) = delete;
    CColTip& operator=(const CColTip&) = delete;

    // Creates the tip window for the owner and starts the delay; 0 when the
    // tip already exists.
    int32_t Show(QWidget* owner);
    void Hide();
    void SetColor(COLORREF colour);
    // Moves the tip's top-left corner to a screen point.
    void MoveTo(QPoint screenPoint);
    static QSize Size();

    bool IsCreated() const { return m_created; }
    bool IsVisible() const { return m_visible; }
    COLORREF Colour() const { return m_colour; }
    // The tip window while it exists, else null.
    QWidget* Window() const;

private:
    void OnTimer();

    COLORREF m_colour = 0xFFFFFF;
    QWidget* m_owner = nullptr;
    bool m_created = false;
    bool m_visible = false;
    int32_t m_delay = 700;
    QTimer m_timer;
    std::unique_ptr<ColTipWindow> m_window;
};
