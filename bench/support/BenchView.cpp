/*
 * Builds the editing view for the view benchmarks. The zoom percent is checked first, then the
 * default paper goes into a new document, the grid setting is written, and the view is created,
 * shown and zoomed.
 */
#include "bench/support/BenchView.h"

#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "view/ZoomRules.h"

#include <QApplication>
#include <algorithm>
#include <stdexcept>

namespace {

int32_t ZoomCommand(int64_t percent)
{
    // The percent's position in the preset list, not the percent itself, is what becomes the zoom
    // command.
    const auto preset = std::find(zoom_rules::kPresets.begin(), zoom_rules::kPresets.end(), percent);
    if (preset == zoom_rules::kPresets.end())
        throw std::invalid_argument("not a zoom preset");
    return zoom_rules::ZoomCommandForIndex(int32_t(preset - zoom_rules::kPresets.begin()));
}

} // namespace

BenchView::BenchView(int64_t zoomPercent)
{
    const int32_t zoomCommand = ZoomCommand(zoomPercent);
    int32_t orientation = 0;
    FORMDATA paper;
    if (!ChooseDefaultPaper(paper, orientation))
        throw std::runtime_error("the default paper is not in the catalogue");
    doc.Paper() = paper;
    doc.ResetCards(0);
    // Written before the view is constructed from the user profile.
    Profile::User().WriteInt("Config", "GridUse", 1);
    view = std::make_unique<CKadri7View>(doc, nullptr, Profile::User());
    view->resize(1000, 700);
    view->show();
    // Pending events run after show, so the card and zoom calls act on a view already shown at
    // 1000 x 700.
    QApplication::processEvents();
    view->ResetToFirstCard(1);
    view->SetZoomPreset(zoomCommand);
}
