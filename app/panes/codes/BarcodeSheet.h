#pragma once
// CBarcodeSheet: the property sheet of the barcode pane. With a barcode
// object selected every valid change of its page goes into the object at
// once (undo snapshot first, then the object takes its new natural size);
// without one the page's values are what the next inserted barcode takes.
#include "app/document/BoundPart.h"
#include "app/panes/common/PropertySheet.h"
#include "codes/BarcodeSettings.h"

class CBarcodeDialog;
class CKadri7Doc;

class CBarcodeSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    CBarcodeSheet(CKadri7Doc& document, QWidget* parent);
    ~CBarcodeSheet() override;

    void ApplyToPart(CVxParts* part) override;
    void LoadFromPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t kind, int32_t argument) override;
    CVxParts* GetBoundPart() override { return m_current.Get(); }
    int32_t IsEditFocused() override;

    // Insert: the page's values, checked with messages, into a new barcode
    // object that the document inserts at its natural size. 1 when inserted.
    int32_t InsertNew();

    CBarcodeDialog* Page() const { return m_page; }
    const BARCODE_SETTINGS& Settings() const { return m_settings; }

private:
    void ResetSettings();

    CKadri7Doc& m_doc;
    BARCODE_SETTINGS m_settings = BARCODE_SETTINGS::Defaults();
    BoundPart m_current;
    CBarcodeDialog* m_page;
};
