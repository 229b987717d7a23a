#pragma once
// The base of the side panes of the main window, and the table of pane
// classes by tool command.
#include <QWidget>
#include <cstdint>
#include <span>

class CVxParts;

class CSidePane : public QWidget {
    Q_OBJECT
public:
    explicit CSidePane(const char* className, QWidget* parent = nullptr);

    // True when the keyboard focus is in one of the pane's edit fields.
    virtual bool IsEditing() const;
    // The message the frame posts to a new pane (0x402, 0x403).
    virtual void OnPaneMessage(uint32_t message) { (void)message; }
    // The view hands the pane the selected object of its kind, or null when
    // the pane is to let go of its object (the background pane: the card's
    // background). Panes without a sheet ignore it.
    virtual void SetPart(CVxParts* part) { (void)part; }
};

// True for the widgets that edit text (the standard editing keys are theirs).
bool IsTextEditWidget(const QWidget* widget);

struct SidePaneKind {
    int32_t command;     // tool command that shows the pane
    const char* className;
    uint32_t message;    // posted to the new pane; 0 none
};
// Every side pane, the design pane first; the photo pane is the design
// command's pane in photo mode and the sheet pane belongs to no tool button.
std::span<const SidePaneKind> SidePaneKinds();
const SidePaneKind* FindSidePaneKind(const char* className);
