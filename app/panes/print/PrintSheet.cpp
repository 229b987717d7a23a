/*
 * Builds the print sheet's pages in order: print, then merge only when the document's dataMerge is
 * set, then position. When there is no merge page m_data stays null, so every later use checks it
 * first. ApplyAndGetRecord writes the pages in that same order.
 */
#include "app/panes/print/PrintSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/print/PrintDataPage.h"
#include "app/panes/print/PrintOffsetPage.h"

#include <QTabWidget>

CPrintSheet::CPrintSheet(uint32_t captionId, CKadri7Doc& doc, CKadri7View& view, PrintSheetContext context,
                         QWidget* parent, int32_t firstPage)
    : CVxPropertySheet(captionId, parent, firstPage)
{
    m_frame = new CPrintFramePage(doc, view, std::move(context.printer), this);
    AddPage(m_frame, QStringLiteral("印刷指定"));
    if (doc.Merge().dataMerge) {
        m_data = new CPrintDataPage(doc, view, context.persons, context.helpFile, this);
        AddPage(m_data, QStringLiteral("流し込み"));
    }
    m_offset = new CPrintOffsetPage(doc, std::move(context.printableArea), this);
    AddPage(m_offset, QStringLiteral("位置調整"));
    // The note box shows the offset the position page left.
    connect(Tabs(), &QTabWidget::currentChanged, this, [this] {
        if (Tabs()->currentWidget() == m_frame)
            m_frame->UpdateSummary();
    });
}

void* CPrintSheet::ApplyAndGetRecord()
{
    m_frame->Apply();
    if (m_data)
        m_data->Apply();
    m_offset->Apply();
    // No record is passed back; the pages write straight into the document.
    return nullptr;
}

int32_t CPrintSheet::GetSheetKind() { return NumberOfCopies(); }

int32_t CPrintSheet::NumberOfCopies() const { return m_frame->Copies(); }

int32_t CPrintSheet::IsEditFocused()
{
    // Answers 1 only when the edit box of the current print or merge page has focus; on the
    // position page it is always 0.
    const QWidget* page = Tabs()->currentWidget();
    if (page == m_frame)
        return m_frame->IsCopiesFocused() ? 1 : 0;
    if (m_data && page == m_data)
        return m_data->IsCardsFocused() ? 1 : 0;
    return 0;
}
