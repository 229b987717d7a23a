/*
 * Maps each page slot to a new page and to its tab title. Each page is created without a parent
 * widget, so the caller must own it or re-parent it.
 */
#include "app/panes/picture/DibPage.h"

#include "app/panes/picture/DibBrightPage.h"
#include "app/panes/picture/DibFitPage.h"
#include "app/panes/picture/DibFramePage.h"
#include "app/panes/picture/DibStylePage.h"
#include "app/panes/picture/DibTransPage.h"

CDibPage* MakeDibPage(CDibPage::Slot slot, CDibSheet& sheet)
{
    switch (slot) {
    case CDibPage::Slot::border: return new CDibStyle(sheet);
    case CDibPage::Slot::transparency: return new CDibTrans(sheet);
    case CDibPage::Slot::cutout: return new CDibFrame(sheet);
    case CDibPage::Slot::tone: return new CDibBright(sheet);
    case CDibPage::Slot::fit: return new CDibFit(sheet);
    }
    // This is reached only for a value outside the enumerators, and the caller then gets null.
    return nullptr;
}

QString DibPageTitle(CDibPage::Slot slot)
{
    switch (slot) {
    case CDibPage::Slot::border: return QStringLiteral("枠");
    case CDibPage::Slot::transparency: return QStringLiteral("透明");
    case CDibPage::Slot::cutout: return QStringLiteral("型抜き");
    case CDibPage::Slot::tone: return QStringLiteral("明るさ調整");
    case CDibPage::Slot::fit: return QStringLiteral("サイズフィット");
    }
    // Likewise, a value outside the enumerators gives an empty title.
    return {};
}
