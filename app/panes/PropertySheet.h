#pragma once
// CVxPropertySheet: the base of the property sheets that the side panes
// host, one for each kind of drawing object. It is a widget with a tab area
// (control 12320) for the sheet's pages, and the protocol through which the
// pane hands the sheet the selected part, the pages report their edits, the
// sheet applies its working copy to the part, and the main window asks
// whether an edit field has the keyboard focus. The base does nothing in
// each slot; a derived sheet answers the ones its kind needs.
#include <QWidget>
#include <cstdint>

class CVxParts;
class QTabWidget;

class CVxPropertySheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTabControlId = 12320;
    // The tab area's size in pixels before the pages are laid out.
    static constexpr int32_t kTabWidth = 280;
    static constexpr int32_t kTabHeight = 100;

    // Caption by string id or as text; the page shown first.
    CVxPropertySheet(uint32_t captionId, QWidget* parent, int32_t firstPage);
    CVxPropertySheet(const QString& caption, QWidget* parent, int32_t firstPage);
    ~CVxPropertySheet() override;

    // Stores the pages' controls into the working copy and writes it into
    // the part.
    virtual void ApplyToPart(CVxParts* part);
    // Binds the part and reloads the working copy and the pages from it.
    virtual void LoadFromPart(CVxParts* part);
    // A part of the sheet's kind is loaded; another part unbinds the sheet;
    // null unbinds it and resets the working copy for a new part.
    virtual void OnSelectionChanged(CVxParts* part);
    // A page changed a value: with a bound part, undo snapshot, apply and
    // refresh; without one only the working copy changes.
    virtual void OnPageChanged(int32_t kind, int32_t argument);
    virtual CVxParts* GetBoundPart();
    // The settings record of the sheet after the pages stored their controls.
    virtual void* ApplyAndGetRecord();
    // What the sheet edits, defined per sheet.
    virtual int32_t GetSheetKind();
    // Re-reads state that changed outside the sheet.
    virtual void Refresh(int32_t argument);
    // 1 while an edit field of the sheet has the keyboard focus.
    virtual int32_t IsEditFocused();

    QTabWidget* Tabs() const { return m_tabs; }
    // Adds a page; the first page index given at construction becomes current
    // once it exists.
    void AddPage(QWidget* page, const QString& title);

private:
    QTabWidget* m_tabs;
    int32_t m_firstPage;
};
