#pragma once
// CVxTurnableParts: the rotation and bound corners shared by the turnable
// box objects that may be mirrored (barcodes, customer barcodes, serial
// numbers, calendars, pictures, free text, decorated text and seals). A
// mirrored object turns against its angle, so that on the screen it turns
// the same way as an unmirrored one, and its corners are turned by the angle
// as the mirrored drawing shows it.
#include "framework/parts/RectParts.h"

#include <QTransform>

class CVxTurnableParts : public CVxRectParts {
public:
    CVxTurnableParts() = default;
    using CVxRectParts::CVxRectParts;

    // Turns by degrees about the centre (or the centre of the box): the angle
    // grows, or shrinks when exactly one mirror bit is set. A half turn with
    // both mirror bits set becomes no turn and no mirroring.
    void Rotate(double degrees, const DPoint* centre) override;
    // The box grown by the margin, corners top-left, top-right, bottom-right,
    // bottom-left of the unturned box, turned by the angle as mirrored:
    // 180 - angle for left-right, then 360 - that for top-bottom.
    void GetBoundCorners(Corners& out, double margin) override;
    // How content laid out in the unturned box (in logical units) is drawn:
    // mirrored and turned onto the bound corners, as the outline and the
    // handles show the object. The identity for an upright object.
    QTransform ContentTransform(const DRect& box);

protected:
    CVxTurnableParts(const CVxTurnableParts& other) = default;
    // The angle the box shows at for a stored angle: 180 - angle when
    // mirrored left-right, then 360 - that when mirrored top-bottom.
    double ShownAngle(double angle) const;
    // The box resized to width x height with its top-left at the top-left of
    // the turned box's bounds, or at its first point.
    void ResizeBoxFromBoundsTopLeft(double width, double height);
    void ResizeBoxFromFirstPoint(double width, double height);
    double AngleAfterTurn(double degrees) const override;
};
