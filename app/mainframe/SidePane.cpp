/*
 * Gives each side pane its class name as object name and a filled background, and decides whether
 * keyboard focus sits in one of the pane's text fields. It also keeps the table that ties each
 * tool command to a pane class name and to the message posted to a new pane, which
 * FindSidePaneKind searches by that same class name.
 */
#include "app/mainframe/SidePane.h"

#include "resources/CommandIds.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cstring>

CSidePane::CSidePane(const char* className, QWidget* parent) : QWidget(parent)
{
    // The object name is the class name, the same string FindSidePaneKind compares against kKinds.
    setObjectName(QString::fromLatin1(className));
    setAutoFillBackground(true);
}

bool CSidePane::IsEditing() const
{
    const QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is strict, so focus on the pane itself does not count; only a focused
    // descendant that IsTextEditWidget accepts makes this true, and no focus at all gives false.
    return focus && isAncestorOf(focus) && IsTextEditWidget(focus);
}

bool IsTextEditWidget(const QWidget* widget)
{
    // Line edits and spin boxes always count; text edits count only while writable and combo boxes
    // only when editable, so a read-only view or a plain drop-down leaves the standard editing
    // keys alone.
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return !edit->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return false;
}

namespace {
// The design pane comes first. A command of 0 (photo, sheet) belongs to no tool button, and only
// the design, background and image panes carry a message.
constexpr SidePaneKind kKinds[] = {
    {cmd::kDesign, "CViewDesign", 0x403},   {0, "CViewPhoto", 0},
    {cmd::kBackground, "CViewBackGround", 0x402}, {cmd::kText, "CViewText", 0},
    {cmd::kArtText, "CViewArtText", 0},     {cmd::kImage, "CViewImage", 0x402},
    {cmd::kFigure, "CViewFigure", 0},       {cmd::kStamp, "CViewStamp", 0},
    {cmd::kFrame, "CViewFrame", 0},         {0, "CViewSheet", 0},
    {cmd::kPrint, "CViewPrint", 0},         {cmd::kSelectPerson, "CViewSelectPerson", 0},
    {cmd::kQrCode, "CViewQrCode", 0},       {cmd::kCalendar, "CViewCalendar", 0},
    {cmd::kBarcode, "CViewBarcode", 0},     {cmd::kPartsList, "CViewPartsList", 0},
};
} // namespace

std::span<const SidePaneKind> SidePaneKinds() { return kKinds; }

const SidePaneKind* FindSidePaneKind(const char* className)
{
    // Exact, case-sensitive match with strcmp, and the first entry wins; className must not be
    // null, and an unknown name gives nullptr.
    for (const SidePaneKind& kind : kKinds)
        if (std::strcmp(kind.className, className) == 0)
            return &kind;
    return nullptr;
}
