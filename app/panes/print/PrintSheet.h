#pragma once
// CPrintSheet: the print settings sheet of the print pane, with the pages
// "印刷指定", "流し込み" (only when the document merges person data) and
// "位置調整". The pages write every change into the document and the view;
// apply-all writes them all again before printing.
#include "app/panes/print/PrintFramePage.h"
#include "app/panes/common/PropertySheet.h"
#include "app/render/DocumentRenderer.h"

#include <filesystem>
#include <functional>
#include <optional>

class CKadri7Doc;
class CKadri7View;
class CPrintDataPage;
class CPrintOffsetPage;
class CProfileStore;

// What the sheet is given besides the document and the view.
struct PrintSheetContext {
    CProfileStore* persons = nullptr; // may be null
    PrinterServices printer;
    // The printer's printable area in 0.1 mm; nothing when unknown.
    std::function<std::optional<PrinterMetrics>()> printableArea;
    std::filesystem::path helpFile;
};

class CPrintSheet final : public CVxPropertySheet {
    Q_OBJECT
public:
    CPrintSheet(uint32_t captionId, CKadri7Doc& doc, CKadri7View& view, PrintSheetContext context,
                QWidget* parent, int32_t firstPage);

    // Writes the print page, the merge page and the position page into the
    // document, in this order.
    void* ApplyAndGetRecord() override;
    // The number of copies of the print page.
    int32_t GetSheetKind() override;
    int32_t NumberOfCopies() const;
    int32_t IsEditFocused() override;

    CPrintFramePage* FramePage() const { return m_frame; }
    CPrintDataPage* DataPage() const { return m_data; }
    CPrintOffsetPage* OffsetPage() const { return m_offset; }

private:
    CPrintFramePage* m_frame = nullptr;
    CPrintDataPage* m_data = nullptr;
    CPrintOffsetPage* m_offset = nullptr;
};
