#pragma once
// The tool-button bars of the main window: buttons that paint one of five
// pictures by their state, placed at fixed pixel positions on a tool bar.
#include "app/mainframe/ToolButtonState.h"
#include "resources/ToolPictures.h"

#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <span>
#include <vector>

class QAction;

class CToolButton : public QToolButton {
    Q_OBJECT
public:
    CToolButton(int32_t id, QSize pictureSize, QWidget* parent);

    int32_t Id() const { return m_id; }
    ToolButtonState State() const { return m_rule.State(); }
    void SetPictures(const tool_pictures::Pictures& pictures);
    // Latches or releases (the frame); enables or disables (the command's
    // update). Repaints only on a change.
    void SetChecked(bool checked);
    void SetEnabledState(bool enabled);
    // The state the button paints now, after taking the mouse into account.
    ToolButtonState UpdateState();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int32_t m_id;
    bool m_hovering = false;
    bool m_holdsMouse = false;
    ToolButtonStateRule m_rule;
    tool_pictures::Pictures m_pictures;
};

// A control of a bar's layout: a button, or a separator when its id is
// not a command (x, y, width, height in pixels of the bar).
struct ToolBarControl {
    int32_t id;
    int x, y, width, height;
    bool separator;
};

class CToolButtonBar : public QToolBar {
    Q_OBJECT
public:
    // action gives the command of each button id.
    CToolButtonBar(const QString& title, int32_t controlId, QSize pictureSize,
                   std::span<const ToolBarControl> layout, const std::function<QAction*(int32_t)>& action,
                   QWidget* parent);

    bool HasButton(int32_t id) const { return Find(id) != nullptr; }
    // The button's rectangle in screen coordinates; false (and an empty
    // rectangle) when the bar has no such button.
    bool GetButtonRect(int32_t id, QRect& rect) const;
    bool IsButtonChecked(int32_t id) const;
    bool SetButtonChecked(int32_t id, bool checked);
    bool IsButtonEnabled(int32_t id) const;
    void SetButtonEnabled(int32_t id, bool enabled);
    CToolButton* Find(int32_t id) const;
    const std::vector<CToolButton*>& Buttons() const { return m_buttons; }

protected:
    // Gives the button at index the pictures of the set.
    void SetButtonPictures(size_t index, int32_t set);

private:
    QSize m_pictureSize;
    std::vector<CToolButton*> m_buttons;
};

// The large buttons: object kinds, side panes and printing.
class CMainBar : public CToolButtonBar {
    Q_OBJECT
public:
    CMainBar(const std::function<QAction*(int32_t)>& action, QWidget* parent);
    void RedrawButton(int32_t id);
    void SetDesignButtonImages(int32_t set) { SetButtonPictures(0, set); }
    void SetSheetButtonImages(int32_t set) { SetButtonPictures(11, set); }
};

// The small buttons: file, undo, zoom, clipboard, arrangement, sides.
class CSubBar : public CToolButtonBar {
    Q_OBJECT
public:
    CSubBar(const std::function<QAction*(int32_t)>& action, QWidget* parent);
    void SetSideButtonImages(int32_t set) { SetButtonPictures(22, set); }
};
