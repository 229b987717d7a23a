/*
 * Builds the fit page, where four radio buttons pick how the bound picture fills a merge frame's
 * box and the preview draws that box over the picture. Bind takes the fit-mode pointer from the
 * binding and reloads the radios. SetFrameBox takes the box size from the caller and repaints. A
 * radio click writes the mode straight through the bound pointer and notifies the sheet. Store
 * writes the checked radio back only when the page is initialised, visible and bound.
 */
#include "app/panes/picture/DibFitPage.h"

#include "app/panes/picture/DibSheet.h"
#include "app/panes/common/RadioGroup.h"
#include "framework/bitmap/Dib.h"
#include "pictures/adjust/AdjustRules.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

CDibFit::CDibFit(CDibSheet& sheet, QWidget* parent) : CDibAdjustPage(sheet, parent), m_preview(control_id::Set(new QWidget(this), kPreview))
{
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    m_radios = MakeRadioGroup(group, new QVBoxLayout(group),
                              {{"縦フィット", kHeightRadio},
                               {"横フィット", kWidthRadio},
                               {"縦横フィット", kBothRadio},
                               {"ジャストフィット", kWholeRadio}});
    layout->addWidget(group);
    m_preview->setMinimumSize(240, 160);
    layout->addWidget(m_preview, 1);
    connect(m_radios, &QButtonGroup::idClicked, this, &CDibFit::OnRadio);
}

void CDibFit::Bind(const Binding& binding)
{
    CDibAdjustPage::Bind(binding);
    m_fitMode = binding.fitMode;
    Reload();
}

void CDibFit::SetFrameBox(double boxWidth, double boxHeight)
{
    m_boxWidth = boxWidth;
    m_boxHeight = boxHeight;
    update();
}

void CDibFit::OnInitDialog()
{
    // With no bound mode the radios show the index for mode 2.
    SetRadio(m_radios, adjust::fit::IndexFromMode(m_fitMode != nullptr ? *m_fitMode : 2));
}

void CDibFit::Reload()
{
    if (!m_initialised)
        return;
    OnInitDialog();
    update();
}

void CDibFit::Store()
{
    // A hidden or uninitialised page leaves the bound mode as OnRadio last wrote it.
    if (!m_initialised || !isVisible() || m_fitMode == nullptr)
        return;
    *m_fitMode = adjust::fit::ModeFromIndex(m_radios->checkedId());
}

void CDibFit::OnRadio(int32_t index)
{
    if (m_fitMode != nullptr)
        *m_fitMode = adjust::fit::ModeFromIndex(index);
    update();
    Notify(0);
}

void CDibFit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const RECT frame = PreviewArea(m_preview);
    const QRect frameRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    painter.setClipRect(frameRect);
    painter.fillRect(frameRect, Qt::white);
    // The white frame is painted before this check, so an empty or unbound page still shows a
    // blank preview.
    if (m_picture == nullptr || m_picture->IsEmpty() || m_fitMode == nullptr)
        return;
    const RECT area = PictureArea(frame);
    const RECT p = adjust::PlacePreview(area, m_picture->Width(), m_picture->Height());
    const auto box = adjust::fit::FrameBox(p, m_boxWidth, m_boxHeight);
    GdiDC dc(painter, GdiDeviceCaps{});
    if (!box) {
        // A frame without width or height: the picture alone.
        m_picture->Draw(dc, p);
        return;
    }
    // The picture is placed inside the frame box by the chosen mode, not at the preview position
    // p.
    m_picture->Draw(dc, adjust::fit::PictureInBox(*box, m_picture->Width(), m_picture->Height(), *m_fitMode));
    // XOR with white inverts the pixels under the outline, so the box shows over both light and
    // dark parts of the picture.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(box->left, box->top, box->right - box->left - 1, box->bottom - box->top - 1));
}
