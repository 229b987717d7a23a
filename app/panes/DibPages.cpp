/*
 * Makes the same CDibPage type for every slot, ignoring the slot argument, and gives each of the
 * five slots its tab title.
 */
#include "app/panes/DibPage.h"

CDibPage* MakeDibPage(CDibPage::Slot, CDibSheet& sheet)
{
    return new CDibPage(sheet);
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
    return {};
}
