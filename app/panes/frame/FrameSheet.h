#pragma once
// CFrameSheet: the property sheet of the merge-frame pane, with its one
// page CFrameInsertDialog. It follows the selected merge frame (kept by its
// serial) and rebinds it to the field chosen on the page, or lets the page
// insert a new frame bound to a field.
#include "app/document/BoundPart.h"
#include "app/panes/common/PropertySheet.h"

#include <string>

class CFrameInsertDialog;
class CKadri7View;
class CVxFrameParts;

class CFrameSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    CFrameSheet(CKadri7View& view, QWidget* parent);

    void LoadFromPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    // Apply with the page's group.
    void OnPageChanged(int32_t kind, int32_t argument) override;
    // With a selected frame and a chosen field: an undo snapshot, the field
    // into the frame (free text for group 0) and the frame refreshed.
    void Apply(int32_t group);
    // The page's choice into the frame; the group is the page's, or free
    // text (0) for the assign command.
    void StoreToFrame(CVxFrameParts& frame, int32_t group);
    // A new frame bound to the page's field, inserted by the view.
    void InsertFrame();

    CVxFrameParts* SelectedFrame() const;
    CFrameInsertDialog* Page() const { return m_page; }
    CKadri7View& View() const { return m_view; }
    int32_t Group() const { return m_group; }
    int32_t Item() const { return m_item; }
    std::string& Sample() { return m_sample; }

private:
    void Reset();

    CKadri7View& m_view;
    BoundPart m_bound;
    int32_t m_group = 1;
    int32_t m_item = 0;
    std::string m_sample; // CP932
    CFrameInsertDialog* m_page;
};
