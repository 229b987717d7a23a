/*
 * KindOf classifies a part by its runtime type, testing frames and pictures before the other
 * kinds, so the order of the tests decides ties. Decide turns the kind and the currently shown
 * pane into an Action. The view fills Facts, including the result of KindOf, then carries out that
 * Action. Background handling depends on the kind: for most kinds the background pane is ignored,
 * but calendar, barcode, shape and other kinds defer to it whenever it is shown.
 */
#include "view/SidePaneRules.h"

#include "framework/parts/GroupParts.h"
#include "pictures/ImageParts.h"
#include "text/FrameParts.h"
#include "view/PartKinds.h"

namespace side_pane {

namespace {
// These names are compared with Facts::shown as strings.
constexpr const char* kText = "CViewText";
constexpr const char* kImage = "CViewImage";
constexpr const char* kBackground = "CViewBackGround";
constexpr const char* kFigure = "CViewFigure";

// Switch to the pane when another one is shown and the view has the focus;
// the pane takes the object when it is (or becomes) the one shown.
Action SwitchAndHand(const Facts& facts, const char* pane)
{
    Action action;
    // No switch happens when the pane is already shown or when the view lacks focus. The target is
    // set either way, so a shown pane of that class still takes the object.
    if (facts.shown != pane && facts.viewFocused)
        action.show = pane;
    action.target = pane;
    return action;
}
} // namespace

Kind KindOf(CVxParts* part)
{
    using namespace part_kind;
    if (!part)
        return Kind::none;
    // Content type decides the frame's kind: QR first, then picture, split into metafile or not.
    // Any other content counts as a text frame.
    if (const auto* frame = dynamic_cast<const CVxFrameParts*>(part)) {
        if (frame->GetContentType() == contentQr)
            return Kind::qrFrame;
        if (frame->GetContentType() == contentPicture)
            return frame->IsMetafile() ? Kind::metafileFrame : Kind::pictureFrame;
        return Kind::textFrame;
    }
    if (const auto* picture = dynamic_cast<const CVxImageParts*>(part))
        return picture->IsDecoFrame() ? Kind::decoFrame : Kind::picture;
    if (IsKindOf(part, "CVxArtTextParts"))
        return Kind::artText;
    if (IsKindOf(part, "CVxStampParts"))
        return Kind::stamp;
    if (IsKindOf(part, "CVxWmfParts"))
        return Kind::metafile;
    if (IsKindOf(part, "CVxCalendarParts"))
        return Kind::calendar;
    if (IsKindOf(part, "CVxBarcodeParts"))
        return Kind::barcode;
    // An empty group, or a group with any child that is not a polyline, counts as other.
    if (const auto* group = dynamic_cast<const CVxGroupParts*>(part)) {
        bool pieces = !group->GetChildren().empty();
        for (const auto& child : group->GetChildren())
            pieces = pieces && IsPolyline(child.get());
        return pieces ? Kind::polylineGroup : Kind::other;
    }
    // This test runs after the group test, so a group never reaches the shape kinds.
    if (IsKindOf(part, "CVxLineParts") || IsFigure(part) || IsPolyline(part) || IsBezier(part))
        return Kind::shape;
    return Kind::other;
}

Action Decide(const Facts& facts)
{
    const bool backgroundShown = facts.shown == kBackground;
    switch (facts.kind) {
    case Kind::none: {
        Action action;
        // With nothing selected, the picture pane, while it shows a frame's picture pages, is
        // shown again in mode 0 and focus returns to the view.
        if (facts.shown == kImage && facts.imageSheetOfFrame) {
            action.show = kImage;
            action.imageMode = 0;
            action.activateView = true;
        }
        // The background pane, when shown, always receives the background, even with nothing
        // selected.
        action.background = backgroundShown;
        return action;
    }
    case Kind::qrFrame: return SwitchAndHand(facts, "CViewQrCode");
    case Kind::pictureFrame: {
        Action action;
        // While the picture pane already shows this frame's pages, it only takes the frame. It is
        // shown in mode 1 when it shows something else, or when the view has focus. Otherwise the
        // action is empty.
        if (facts.shown == kImage && facts.imageSheetOfFrame) {
            action.target = kImage;
        } else if (facts.shown == kImage || facts.viewFocused) {
            action.show = kImage;
            action.imageMode = 1;
            action.target = kImage;
        }
        return action;
    }
    // The empty action has no target, so any pane shown gets null.
    case Kind::metafileFrame: return {};
    case Kind::textFrame: {
        // The merge-frame pane keeps a text frame: it rebinds the frame.
        if (facts.shown == "CViewFrame")
            return SwitchAndHand(facts, "CViewFrame");
        Action action = SwitchAndHand(facts, kText);
        // Layout is requested only when the text pane was already shown before this decision.
        action.layoutText = facts.shown == kText;
        return action;
    }
    case Kind::artText: return SwitchAndHand(facts, "CViewArtText");
    case Kind::picture: {
        Action action;
        action.target = kImage;
        // The picture pane always targets a picture. It is shown in mode 0 when it displays a
        // frame's pages, or when another pane is shown and the view has focus.
        if ((facts.shown == kImage && facts.imageSheetOfFrame) || (facts.shown != kImage && facts.viewFocused)) {
            action.show = kImage;
            action.imageMode = 0;
        }
        return action;
    }
    case Kind::decoFrame: return SwitchAndHand(facts, facts.photoMode ? "CViewPhoto" : "CViewDesign");
    case Kind::stamp: return SwitchAndHand(facts, "CViewStamp");
    case Kind::metafile: return {}; // the picture pane, when shown, gets null
    default: break;
    }
    // Only calendar, barcode, polyline-group, shape and other kinds reach here. While the
    // background pane is shown, it keeps the background and none of these kinds switches panes.
    if (backgroundShown) {
        Action action;
        action.background = true;
        return action;
    }
    switch (facts.kind) {
    case Kind::calendar: return SwitchAndHand(facts, "CViewCalendar");
    case Kind::barcode: return SwitchAndHand(facts, "CViewBarcode");
    case Kind::polylineGroup:
    case Kind::shape: return SwitchAndHand(facts, kFigure);
    // Other parts get the empty action, so any shown pane receives null.
    default: return {};
    }
}

} // namespace side_pane
