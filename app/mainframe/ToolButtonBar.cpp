/*
 * Builds the main window's two tool bars from fixed pixel layouts. Each layout entry becomes
 * either a sunken vertical line or a CToolButton placed on one panel widget, and each button takes
 * its QAction from the callback and its pictures from tool_pictures. A button keeps its state in a
 * ToolButtonStateRule: the frame latches it and command updates enable it through the bar's Set
 * methods. The mouse handlers only set the hover and hold flags, which paintEvent feeds to the
 * rule before choosing a picture. The bar finds buttons by id with a linear search over m_buttons,
 * which holds buttons only, in layout order.
 */
#include "app/mainframe/ToolButtonBar.h"

#include <QAction>
#include <QEnterEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

// --- CToolButton ----------------------------------------------------------------

CToolButton::CToolButton(int32_t id, QSize pictureSize, QWidget* parent) : QToolButton(parent), m_id(id)
{
    // "control" plus the id names the widget after its command id; the bar uses the same form for
    // itself and its separators.
    setObjectName(QStringLiteral("control%1").arg(id));
    // The button is exactly its picture's size, which the layout positions assume.
    setFixedSize(pictureSize);
    setAutoRaise(true);
    // NoFocus keeps a click on the bar from taking keyboard focus away from other widgets.
    setFocusPolicy(Qt::NoFocus);
}

void CToolButton::SetPictures(const tool_pictures::Pictures& pictures)
{
    m_pictures = pictures;
    update();
}

void CToolButton::SetChecked(bool checked)
{
    // The rule reports whether the state changed, so repeating the same value causes no repaint.
    if (m_rule.SetChecked(checked))
        update();
}

void CToolButton::SetEnabledState(bool enabled)
{
    if (m_rule.SetEnabled(enabled))
        update();
}

ToolButtonState CToolButton::UpdateState()
{
    // Disabled comes from the widget, hover and hold from the event handlers, and drawn-down from
    // QToolButton's down state; a latched state is kept whatever the mouse does.
    m_rule.Update(!isEnabled(), m_hovering, m_holdsMouse, isDown());
    return m_rule.State();
}

void CToolButton::paintEvent(QPaintEvent*)
{
    const ToolButtonState state = UpdateState();
    // A state without its own picture falls back to the normal picture, so a set lacking, say, the
    // hot picture shows a hovered button as normal.
    const QPixmap& picture = m_pictures[state].isNull() ? m_pictures[kNormal] : m_pictures[state];
    QPainter painter(this);
    // The background is filled first, so transparent parts of the picture, or no picture at all,
    // show the button colour.
    painter.fillRect(rect(), palette().button());
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture);
}

void CToolButton::enterEvent(QEnterEvent* event)
{
    // Repaints so that UpdateState can switch to the hot picture; leaveEvent does the same to
    // switch back.
    m_hovering = true;
    update();
    QToolButton::enterEvent(event);
}

void CToolButton::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QToolButton::leaveEvent(event);
}

void CToolButton::mousePressEvent(QMouseEvent* event)
{
    // Only the left button counts as holding, so during a right click the hovered button still
    // paints hot.
    m_holdsMouse = event->button() == Qt::LeftButton;
    QToolButton::mousePressEvent(event);
}

void CToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the base handling, so any repaint the release causes sees the mouse let go.
    m_holdsMouse = false;
    QToolButton::mouseReleaseEvent(event);
}

void CToolButton::changeEvent(QEvent* event)
{
    // The command's update enables or disables the button.
    if (event->type() == QEvent::EnabledChange)
        SetEnabledState(isEnabled());
    QToolButton::changeEvent(event);
}

// --- CToolButtonBar ---------------------------------------------------------------

CToolButtonBar::CToolButtonBar(const QString& title, int32_t controlId, QSize pictureSize,
                               std::span<const ToolBarControl> layout,
                               const std::function<QAction*(int32_t)>& action, QWidget* parent)
    : QToolBar(title, parent), m_pictureSize(pictureSize)
{
    setObjectName(QStringLiteral("control%1").arg(controlId));
    setMovable(false);
    setFloatable(false);
    setContentsMargins(0, 0, 0, 0);
    // All controls are children of one panel at absolute positions, so the tool bar itself lays
    // out only this single widget.
    auto* panel = new QWidget(this);
    QRect bounds;
    for (const ToolBarControl& control : layout) {
        // Layout coordinates are pixels inside the panel.
        const QRect place(control.x, control.y, control.width, control.height);
        if (control.separator) {
            auto* line = new QFrame(panel);
            line->setObjectName(QStringLiteral("control%1").arg(control.id));
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setGeometry(place);
        } else {
            auto* button = new CToolButton(control.id, pictureSize, panel);
            button->move(place.topLeft());
            // An id for which the callback gives no action leaves the button without a command.
            if (QAction* command = action(control.id))
                button->setDefaultAction(command);
            button->SetPictures(tool_pictures::Make(control.id, pictureSize));
            // Brings the state rule in line with whatever enabled state the widget has after
            // taking its action.
            button->SetEnabledState(button->isEnabled());
            // m_buttons receives buttons only, in layout order; SetButtonPictures indexes into it.
            m_buttons.push_back(button);
        }
        // bounds grows over every control, separators included; on the main bar it spans x 4 to
        // 790 and y 4 to 55, so the panel becomes 790+1+4 = 795 by 55+1+4 = 60 pixels.
        bounds = bounds.united(place);
    }
    // Right and bottom margins as wide as the left and top ones.
    panel->setFixedSize(bounds.right() + 1 + bounds.left(), bounds.bottom() + 1 + bounds.top());
    addWidget(panel);
}

CToolButton* CToolButtonBar::Find(int32_t id) const
{
    for (CToolButton* button : m_buttons)
        if (button->Id() == id)
            return button;
    return nullptr;
}

bool CToolButtonBar::GetButtonRect(int32_t id, QRect& rect) const
{
    const CToolButton* button = Find(id);
    // mapToGlobal of the top-left corner gives screen coordinates; an unknown id yields a null
    // rectangle, and a zero-sized button also reports false through isEmpty.
    rect = button ? QRect(button->mapToGlobal(QPoint(0, 0)), button->size()) : QRect();
    return !rect.isEmpty();
}

bool CToolButtonBar::IsButtonChecked(int32_t id) const
{
    const CToolButton* button = Find(id);
    // Checked means latched in the state rule, not QToolButton's checked property.
    return button && button->State() == kLatched;
}

bool CToolButtonBar::SetButtonChecked(int32_t id, bool checked)
{
    CToolButton* button = Find(id);
    if (button)
        button->SetChecked(checked);
    // Returns whether the bar has the button, not whether its state changed.
    return button != nullptr;
}

bool CToolButtonBar::IsButtonEnabled(int32_t id) const
{
    const CToolButton* button = Find(id);
    // Every state but disabled counts, so a latched button reads as enabled.
    return button && button->State() != kDisabled;
}

void CToolButtonBar::SetButtonEnabled(int32_t id, bool enabled)
{
    if (CToolButton* button = Find(id))
        button->SetEnabledState(enabled);
}

void CToolButtonBar::SetButtonPictures(size_t index, int32_t set)
{
    // index counts buttons only, with separators skipped: on the main bar 0 is id 32770 and 11 is
    // 32940, and on the sub bar 22 is 32976; at() throws std::out_of_range past the end.
    CToolButton* button = m_buttons.at(index);
    button->SetPictures(tool_pictures::Make(button->Id(), m_pictureSize, set));
}

// --- The two bars ---------------------------------------------------------------

namespace {
// B makes a button entry and S a separator entry, both in ToolBarControl's id, x, y, width, height
// order.
constexpr ToolBarControl B(int32_t id, int x, int y, int w, int h) { return {id, x, y, w, h, false}; }
constexpr ToolBarControl S(int32_t id, int x, int y, int w, int h) { return {id, x, y, w, h, true}; }

// Main bar: 49 by 49 buttons 53 pixels apart at y 6, with 2-pixel separators at y 4 between
// groups.
constexpr ToolBarControl kMainBarLayout[] = {
    B(32770, 4, 6, 49, 49),   S(1905, 58, 4, 2, 52),    B(32952, 64, 6, 49, 49),  S(1906, 118, 4, 2, 52),
    B(32771, 124, 6, 49, 49), B(32778, 177, 6, 49, 49), B(32775, 230, 6, 49, 49), B(32774, 283, 6, 49, 49),
    B(32990, 336, 6, 49, 49), S(1907, 390, 4, 2, 52),   B(32954, 396, 6, 49, 49), B(33001, 449, 6, 49, 49),
    S(1908, 503, 4, 2, 52),   B(32985, 509, 6, 49, 49), B(32972, 562, 6, 49, 49), S(1909, 616, 4, 2, 52),
    B(32940, 622, 6, 49, 49), S(1910, 676, 4, 2, 52),   B(32961, 682, 6, 49, 49), S(1911, 736, 4, 2, 52),
    B(32777, 742, 6, 49, 49),
};

// Sub bar: 28 by 25 buttons 28 pixels apart at y 5, with separators 27 high; separator ids 1905 to
// 1911 also appear on the main bar, under a different panel.
constexpr ToolBarControl kSubBarLayout[] = {
    B(57600, 4, 5, 28, 25),   B(57601, 32, 5, 28, 25),  B(57603, 60, 5, 28, 25),  S(1905, 91, 4, 2, 27),
    B(57643, 96, 5, 28, 25),  B(57644, 124, 5, 28, 25), S(1906, 155, 4, 2, 27),   B(33003, 160, 5, 28, 25),
    S(1907, 191, 4, 2, 27),   B(32907, 196, 5, 28, 25), B(32941, 224, 5, 28, 25), B(32911, 252, 5, 28, 25),
    B(33136, 280, 5, 28, 25), S(1908, 311, 4, 2, 27),   B(57635, 316, 5, 28, 25), B(57634, 344, 5, 28, 25),
    B(57637, 372, 5, 28, 25), B(32785, 400, 5, 28, 25), S(1909, 431, 4, 2, 27),   B(32841, 436, 5, 28, 25),
    B(32839, 464, 5, 28, 25), B(32835, 492, 5, 28, 25), B(32849, 520, 5, 28, 25), S(1910, 551, 4, 2, 27),
    B(32834, 556, 5, 28, 25), B(32847, 584, 5, 28, 25), B(32838, 612, 5, 28, 25), B(32848, 640, 5, 28, 25),
    S(1911, 671, 4, 2, 27),   B(32976, 676, 5, 28, 25),
};
} // namespace

// 110 names this bar "control110"; the 49 by 49 picture size matches the main layout's buttons.
CMainBar::CMainBar(const std::function<QAction*(int32_t)>& action, QWidget* parent)
    : CToolButtonBar(QStringLiteral("main"), 110, QSize(49, 49), kMainBarLayout, action, parent)
{
}

void CMainBar::RedrawButton(int32_t id)
{
    // Unknown ids are ignored.
    if (CToolButton* button = Find(id))
        button->update();
}

CSubBar::CSubBar(const std::function<QAction*(int32_t)>& action, QWidget* parent)
    : CToolButtonBar(QStringLiteral("sub"), 111, QSize(28, 25), kSubBarLayout, action, parent)
{
}
