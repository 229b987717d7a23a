#pragma once
// CColorTextButton: a push button that draws its caption in its colour
// instead of a swatch (the calendar style page).
#include "platform/core/WinTypes.h"

#include <QPushButton>

class CColorTextButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorTextButton(const QString& text = {}, QWidget* parent = nullptr);

    // The caption's colour; 0xFFFFFFFF leaves the caption out.
    COLORREF m_colour = 0xFFFFFFFF;

    void DrawItem(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
};
