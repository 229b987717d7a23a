/*
 * Binds an adjustment page to its record and a private picture copy, loads its controls once at
 * the first show, and forwards changes to the sheet.
 */
#include "app/panes/picture/DibAdjustPage.h"

#include "app/panes/picture/DibSheet.h"

void CDibAdjustPage::Bind(const Binding& binding)
{
    CDibPage::Bind(binding);
    m_record = binding.record;
    // The pages draw through the picture's caches, so they keep a copy of
    // the (small) page picture.
    m_picture = binding.picture != nullptr && m_shown.Copy(*binding.picture) ? &m_shown : nullptr;
}

void CDibAdjustPage::showEvent(QShowEvent* event)
{
    CDibPage::showEvent(event);
    // Waits for a record, so a page shown before Bind loads nothing; after ResetInitialised the
    // next show loads again.
    if (!m_initialised && m_record != nullptr) {
        OnInitDialog();
        m_initialised = true;
    }
}

void CDibAdjustPage::Notify(int32_t kind, int32_t flag) { Sheet().OnPageChanged(kind, flag); }

RECT CDibAdjustPage::PreviewArea(const QWidget* frame) const
{
    const QRect r = frame->geometry().adjusted(1, 1, -1, -1);
    // QRect's right and bottom are inclusive, so one is added for an exclusive RECT: a 100 by 50
    // frame at 0,0 gives {1, 1, 99, 49}.
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

RECT CDibAdjustPage::PictureArea(const RECT& area)
{
    return {area.left + 10, area.top + 10, area.right - 10, area.bottom - 10};
}
