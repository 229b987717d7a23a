/*
 * Builds the base property sheet: a widget whose only child is the tab area, filling it with zero
 * margins under a caption given by string id or as text. Its virtual slots do nothing and return
 * null or 0. Pages are added in order, and the index given at construction becomes current as soon
 * as that page is added.
 */
#include "app/panes/common/PropertySheet.h"

#include "app/mainframe/SidePane.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

CVxPropertySheet::CVxPropertySheet(uint32_t captionId, QWidget* parent, int32_t firstPage)
    : CVxPropertySheet(QString::fromStdString(string_table::LoadUtf8(captionId)), parent, firstPage)
{
}

CVxPropertySheet::CVxPropertySheet(const QString& caption, QWidget* parent, int32_t firstPage)
    : QWidget(parent), m_tabs(new QTabWidget(this)), m_firstPage(firstPage)
{
    setWindowTitle(caption);
    m_tabs->setObjectName(QStringLiteral("control%1").arg(kTabControlId));
    m_tabs->resize(kTabWidth, kTabHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

CVxPropertySheet::~CVxPropertySheet() = default;

void CVxPropertySheet::ApplyToPart(CVxParts*) {}
void CVxPropertySheet::LoadFromPart(CVxParts*) {}
void CVxPropertySheet::OnSelectionChanged(CVxParts*) {}
void CVxPropertySheet::OnPageChanged(int32_t, int32_t) {}
CVxParts* CVxPropertySheet::GetBoundPart() { return nullptr; }
void* CVxPropertySheet::ApplyAndGetRecord() { return nullptr; }
int32_t CVxPropertySheet::GetSheetKind() { return 0; }
void CVxPropertySheet::Refresh(int32_t) {}

int32_t CVxPropertySheet::IsEditFocused()
{
    const QWidget* focus = QApplication::focusWidget();
    // Gives 1 only when the focused widget lies inside the current tab's page and is a text edit;
    // focus on another page or outside the sheet gives 0.
    return focus && m_tabs->currentWidget() && m_tabs->currentWidget()->isAncestorOf(focus) &&
                   IsTextEditWidget(focus)
               ? 1
               : 0;
}

void CVxPropertySheet::AddPage(QWidget* page, const QString& title)
{
    m_tabs->addTab(page, title);
    if (m_tabs->count() - 1 == m_firstPage)
        m_tabs->setCurrentIndex(m_firstPage);
}
