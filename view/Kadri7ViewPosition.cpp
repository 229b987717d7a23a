// The position and size dialog of one object: the page's texts from the
// object's box, the sheet captioned after the kind, and on OK the changes
// applied as one undo step (size by the bottom-right handle, angle, then
// the position of the turned extent).
#include "view/Kadri7View.h"
#include "shapes/StampParts.h"

#include "app/document/Kadri7Doc.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/NumberText.h"
#include "platform/ui/ModalRun.h"
#include "text/TextFrameFields.h"
#include "view/Kadri7Event.h"
#include "view/PartKinds.h"
#include "view/PositionRules.h"
#include "view/PositionSheet.h"

#include <algorithm>

namespace {

using part_kind::IsKindOf;

// How a kind applies the dialog.
enum ApplyFlags : uint32_t {
    // Each kind passes a combination of these bits; RunPositionSheet tests the size bits in the
    // order line, group, layout, handle, so only the first one set does the resize.
    sizeByHandle = 1,   // drag handle 4, turned with the object
    sizeOfLine = 2,     // move the lower end point
    sizeOfGroup = 4,    // drag handle 4, never turned
    sizeNumeric = 8,    // compare the size with the box, not the texts
    angleStep = 16,     // the angle text is applied
    sizeByLayout = 32,  // a seal: laid out again in a box of the new size
};

// Searches nested groups too: true when any descendant is art text, text, barcode or numbering,
// which makes the size uneditable; any part that is not a group gives false.
bool HasUnsizableChild(const CVxParts* part)
{
    const auto* group = dynamic_cast<const CVxGroupParts*>(part);
    if (!group)
        return false;
    return std::any_of(group->GetChildren().begin(), group->GetChildren().end(), [](const auto& child) {
        return IsKindOf(child.get(), "CVxArtTextParts") || IsKindOf(child.get(), "CVxTextParts") ||
               IsKindOf(child.get(), "CVxBarcodeParts") || IsKindOf(child.get(), "CVxNumberingParts") ||
               HasUnsizableChild(child.get());
    });
}

// These kinds show no angle on the page, and their extent is taken without turning.
bool CountsAsUnturned(const CVxParts* part)
{
    return IsKindOf(part, "CVxLineParts") || IsKindOf(part, "CVxBezierParts") || IsKindOf(part, "CVxPolyParts") ||
           IsKindOf(part, "CVxOLEParts");
}

// Ignores the angle: this is the bounding box of the stored points.
DRect UnturnedBox(const CVxParts* part)
{
    const std::vector<DPoint>& points = part->GetStoredPoints();
    return BoundingBox(points.data(), int32_t(points.size()));
}

// Bounding box of the stored box's corners turned about its centre: a 100 by 50 box at (0,0)
// turned 90 degrees gives (25,-25)-(75,75).
DRect TurnedExtent(CVxParts* part)
{
    const DRect box = UnturnedBox(part);
    if (CountsAsUnturned(part) || part->GetAngle() == 0)
        return box;
    Corners corners;
    RectCorners(box.left, box.top, box.right, box.bottom, corners);
    const DPoint centre = box.CenterPoint();
    RotatePoints(DegToRad(part->GetAngle()), centre.x, centre.y, corners.data(), 4);
    return BoundingBox(corners.data(), 4);
}

// Only frames of item group 0 get one of the two specific captions, picked by whether the content
// type is 12; every other frame gets the default caption.
QString FrameCaption(const CVxParts* part)
{
    const auto* fields = dynamic_cast<const TextFrameFields*>(part);
    if (fields && fields->GetItemGroup() == 0)
        return fields->GetContentType() == 12 ? QStringLiteral("QRコード") : QStringLiteral("文字");
    return QStringLiteral("流し込み枠");
}

} // namespace

int32_t CKadri7View::ShowPartProperties(CVxParts* part) { return EditPartProperties(part); }

// Returns 0 without a dialog for null or locked parts. The page is filled for every kind before
// dispatch: size is locked for art text and for groups holding an unsizable part, and the angle is
// locked for groups and unturned kinds.
int32_t CKadri7View::EditPartProperties(CVxParts* part)
{
    if (!part || part->IsLocked())
        return 0;
    PositionPageLogic page;
    const bool showsAngle = !CountsAsUnturned(part);
    page.texts = position_rules::PageTexts(UnturnedBox(part), TurnedExtent(part), part->GetAngle(), showsAngle,
                                           m_doc.GetCardRect());
    const bool group = IsKindOf(part, "CVxGroupParts");
    if (IsKindOf(part, "CVxArtTextParts") || HasUnsizableChild(part))
        page.sizeEditable = 0;
    if (group || !showsAngle)
        page.angleEditable = 0;

    if (IsKindOf(part, "CVxImageParts"))
        return EditPicturePosition(part, page);
    if (IsKindOf(part, "CVxWmfParts"))
        return EditMetafilePosition(part, page);
    // Text, OLE, customer-bar and numbering parts, and any kind not matched here, open no dialog
    // and return 0.
    if (IsKindOf(part, "CVxTextParts"))
        return 0;
    if (IsKindOf(part, "CVxLineParts") || IsKindOf(part, "CVxFigParts") || IsKindOf(part, "CVxBezierParts") ||
        IsKindOf(part, "CVxPolyParts"))
        return EditFigurePosition(part, page);
    if (IsKindOf(part, "CVxArtTextParts"))
        return EditArtTextPosition(part, page);
    if (IsKindOf(part, "CVxOLEParts") || IsKindOf(part, "CVxCustomerBarParts"))
        return 0;
    if (IsKindOf(part, "CVxBarcodeParts"))
        return EditBarcodePosition(part, page, UnturnedBox(part));
    if (IsKindOf(part, "CVxStampParts"))
        return EditStampPosition(part, page, UnturnedBox(part));
    if (group)
        return EditGroupPosition(part, page, UnturnedBox(part));
    if (IsKindOf(part, "CVxCalendarParts"))
        return EditCalendarPosition(part, page);
    if (IsKindOf(part, "CVxNumberingParts"))
        return 0;
    if (IsKindOf(part, "CVxFrameParts"))
        return EditFramePosition(part, page, TurnedExtent(part));
    return 0;
}

int32_t CKadri7View::EditPicturePosition(CVxParts* part, const PositionPageLogic& page)
{
    return RunPositionSheet(part, page, QStringLiteral("イメージ"), sizeByHandle | angleStep, UnturnedBox(part));
}

int32_t CKadri7View::EditMetafilePosition(CVxParts* part, const PositionPageLogic& page)
{
    return RunPositionSheet(part, page, QStringLiteral("メタファイル"), sizeByHandle | angleStep, UnturnedBox(part));
}

int32_t CKadri7View::EditFigurePosition(CVxParts* part, const PositionPageLogic& page)
{
    // Lines move an end point and never take the angle; beziers and polys resize by handle without
    // it; other figures do both.
    const uint32_t flags = IsKindOf(part, "CVxLineParts") ? sizeOfLine
                           : CountsAsUnturned(part)       ? sizeByHandle
                                                          : sizeByHandle | angleStep;
    return RunPositionSheet(part, page, QStringLiteral("図形"), flags, UnturnedBox(part));
}

int32_t CKadri7View::EditArtTextPosition(CVxParts* part, const PositionPageLogic& page)
{
    return RunPositionSheet(part, page, QStringLiteral("アートテキスト"), angleStep, UnturnedBox(part));
}

int32_t CKadri7View::EditBarcodePosition(CVxParts* part, const PositionPageLogic& page, const DRect& box)
{
    return RunPositionSheet(part, page, QStringLiteral("バーコード"), sizeByHandle | sizeNumeric | angleStep, box);
}

int32_t CKadri7View::EditStampPosition(CVxParts* part, const PositionPageLogic& page, const DRect& box)
{
    // The seal lays itself out again in a box of the new size; its
    // character size stays.
    return RunPositionSheet(part, page, QStringLiteral("印鑑"), sizeByLayout | angleStep, box);
}

int32_t CKadri7View::EditGroupPosition(CVxParts* part, const PositionPageLogic& page, const DRect& box)
{
    return RunPositionSheet(part, page, QStringLiteral("グループ"), sizeOfGroup, box);
}

int32_t CKadri7View::EditCalendarPosition(CVxParts* part, const PositionPageLogic& page)
{
    return RunPositionSheet(part, page, QStringLiteral("カレンダー"), sizeByHandle | angleStep, UnturnedBox(part));
}

int32_t CKadri7View::EditFramePosition(CVxParts* part, const PositionPageLogic& page, const DRect&)
{
    return RunPositionSheet(part, page, FrameCaption(part), sizeByHandle | angleStep, UnturnedBox(part));
}

// Returns 0 and pushes no undo step when the dialog does not end with 1 or no text changed.
// Otherwise the whole edit is one undo step applied as size, then angle, then position, so the
// typed position is measured against the final turned extent.
int32_t CKadri7View::RunPositionSheet(CVxParts* part, const PositionPageLogic& filled, const QString& caption,
                                      uint32_t flags, const DRect& box)
{
    CPositionSheet sheet(caption, this);
    sheet.Page().Logic() = filled;
    sheet.LoadPage();
    if (modal_dialog::Run(sheet) != 1)
        return 0;
    const PositionTexts& was = filled.texts;
    const PositionTexts now = sheet.Page().Logic().texts;
    if (now == was)
        return 0;

    m_host->PushUndo();
    InvalidatePart(part);
    // Texts are in units ten times those of the box: a width text of 25.5 gives 255.
    const double width = c_number::ToDouble(now.width) * 10, height = c_number::ToDouble(now.height) * 10;
    // With sizeNumeric the typed value is compared with the box, so 25.50 for a box 255 wide
    // counts as no change; otherwise any change to the text counts.
    const bool sizeTyped = (flags & sizeNumeric) ? width != box.Width() || height != box.Height()
                                                 : now.width != was.width || now.height != was.height;
    if (filled.sizeEditable && sizeTyped) {
        const double dW = width - box.Width(), dH = height - box.Height();
        if (flags & sizeOfLine) {
            const std::vector<DPoint>& points = part->GetStoredPoints();
            if (points.size() >= 2) {
                // The lower end point follows; on a level line the first one.
                const int32_t end = points[1].y > points[0].y ? 1 : 0;
                // When the moved end lies left of the other, the width change is negated so that a
                // larger value pushes it further out: with ends (100,0) and (0,50) and dW of 20,
                // the second end moves to x -20.
                const bool leftOfOther = points[end].x < points[1 - end].x;
                part->MoveHandle(m_host.get(), end, leftOfOther ? -dW : dW, dH);
            }
        } else if (flags & sizeOfGroup) {
            part->MoveHandle(m_host.get(), 4, dW, dH);
        } else if (auto* seal = dynamic_cast<CVxStampParts*>(part); seal && (flags & sizeByLayout)) {
            const DPoint size{width, height};
            seal->Relayout(&size, false);
        } else if (flags & sizeByHandle) {
            // An unturned part takes the deltas as they are; a turned one gets the drag that
            // TurnedResizeDrag computes from the box, angle and deltas.
            const DPoint drag = part->GetAngle() == 0 ? DPoint{dW, dH}
                                                      : position_rules::TurnedResizeDrag(box, part->GetAngle(), dW, dH);
            part->MoveHandle(m_host.get(), 4, drag.x, drag.y);
        }
    }
    // The angle changes only for kinds with angleStep, when the page allowed it and its text
    // changed.
    if ((flags & angleStep) && filled.angleEditable && now.angle != was.angle)
        part->SetAngle(position_rules::AngleFromText(now.angle));
    MoveToPosition(part, now.x, now.y, nullptr);
    InvalidatePart(part);
    SetDocModified();
    OnSelectionChanged();
    return 1;
}

// Offsets the part by what MoveToText derives from each text, the extent's current edge and the
// card's matching edge; without an extent the turned extent is used, and a zero move in both
// directions leaves the part untouched.
void CKadri7View::MoveToPosition(CVxParts* part, const std::string& left, const std::string& top, const DRect* extent)
{
    const DRect current = extent ? *extent : TurnedExtent(part);
    const DRect card = m_doc.GetCardRect();
    const double dx = position_rules::MoveToText(left, current.left, card.left);
    const double dy = position_rules::MoveToText(top, current.top, card.top);
    if (dx != 0 || dy != 0)
        part->Offset(dx, dy);
}
