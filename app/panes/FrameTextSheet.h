#pragma once
// CFrameTextSheet: the property sheet of the text pane for merge frames.
// Its page shows the field a frame is bound to and its text; the text of a
// free text frame is edited there. The frame is kept by its serial, so the
// sheet lets go of it when the card's contents are replaced or it is deleted.
#include "app/document/BoundPart.h"
#include "app/panes/PropertySheet.h"

#include <string>

class CKadri7View;
class QLabel;
class QLineEdit;

class CFrameTextSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    static constexpr int32_t kFieldControlId = 1001;
    static constexpr int32_t kTextControlId = 1002;

    CFrameTextSheet(CKadri7View& view, QWidget* parent);

    void ApplyToPart(CVxParts* part) override;
    void LoadFromPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t kind, int32_t argument) override;
    CVxParts* GetBoundPart() override { return m_bound.Get(); }
    // -1 without a bound frame, 0 a free text frame, 1 a frame bound to a field.
    int32_t GetSheetKind() override;

    // The working copy: the text the next frame gets or the bound frame shows.
    const std::string& WorkingText() const { return m_text; }

private:
    void Unbind();
    void ReloadPage();

    CKadri7View& m_view;
    BoundPart m_bound;
    std::string m_text;
    std::string m_field;
    bool m_loading = false;
    QLabel* m_fieldLabel;
    QLineEdit* m_textEdit;
};
