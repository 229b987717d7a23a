#pragma once
// Gives a painter's transform, pen, brush, font and render hints back when
// the scope ends, through the painter's setters. On paper and PDF,
// QPainter::restore writes the whole state out at once, even where nothing
// is drawn before the next change; what the setters give back is written
// only before something is drawn with it. For scopes that change no clip,
// opacity or composition mode.
#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTransform>

class PainterStateScope {
public:
    explicit PainterStateScope(QPainter& painter)
        : m_painter(painter), m_transform(painter.transform()), m_pen(painter.pen()), m_brush(painter.brush()),
          m_font(painter.font()), m_hints(painter.renderHints())
    {
    }
    ~PainterStateScope()
    {
        // Each setter only where the value changed: a transform set again
        // is written out again.
        if (m_painter.transform() != m_transform)
            m_painter.setTransform(m_transform);
        if (m_painter.pen() != m_pen)
            m_painter.setPen(m_pen);
        if (m_painter.brush() != m_brush)
            m_painter.setBrush(m_brush);
        if (m_painter.font() != m_font)
            m_painter.setFont(m_font);
        if (m_painter.renderHints() != m_hints) {
            m_painter.setRenderHints(m_painter.renderHints() & ~m_hints, false);
            m_painter.setRenderHints(m_hints, true);
        }
    }
    PainterStateScope(const PainterStateScope&) = delete;
    PainterStateScope& operator=(const PainterStateScope&) = delete;

    // The transform the scope began with.
    const QTransform& Transform() const { return m_transform; }

private:
    QPainter& m_painter;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QPainter::RenderHints m_hints;
};
