#pragma once
// CQrCodeSheet: the property sheet of the QR pane, a data page and a detail
// page over one QR_DATA and one QR_SETTINGS. Bound to a selected QR frame
// (item 15), every page change goes into the frame at once with an undo
// snapshot; a person's phone-book QR frame is edited on the detail page
// only. Unbound, the records are what the next inserted QR frame takes.
#include "app/document/BoundPart.h"
#include "app/panes/common/PropertySheet.h"
#include "app/panes/codes/QrSheetLogic.h"

#include <functional>

class CKadri7Doc;
class CQrDataDialog;
class CQrPropertyDialog;
class CVxFrameParts;

class CQrCodeSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    enum Page : int32_t { kDataPage, kDetailPage };

    CQrCodeSheet(CKadri7Doc& document, QWidget* parent);
    ~CQrCodeSheet() override;

    void ApplyToPart(CVxParts* part) override;
    void LoadFromPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t kind, int32_t argument) override;
    CVxParts* GetBoundPart() override { return m_current.Get(); }
    int32_t GetSheetKind() override;
    int32_t IsEditFocused() override;

    QR_DATA& Data() { return m_data; }
    QR_SETTINGS& Settings() { return m_settings; }
    bool IsPersonQr() const { return m_personQr; }
    bool IsPictureFrame() const { return m_picture; }
    // The bound frame's card data fit no QR version.
    bool BoundDataOverflow() const;
    CQrDataDialog* DataPage() const { return m_dataPage; }
    CQrPropertyDialog* DetailPage() const { return m_detailPage; }

    // Called after every selection change: the pane updates its Insert button.
    std::function<void()> selectionShown;

private:
    void RefreshPages();

    CKadri7Doc& m_doc;
    QR_DATA m_data;
    QR_SETTINGS m_settings = MakeFreshQrSettings();
    BoundPart m_current;
    bool m_personQr = false;
    bool m_picture = false;
    bool m_otherBound = false;
    CQrDataDialog* m_dataPage;
    CQrPropertyDialog* m_detailPage;
};
