#pragma once
// What the line, figure, free curve and polyline share: the fill as they
// draw it, the painted-area allowance of their pens and arrowheads, the
// bytes their render-cache records compare, and how a gradient follows a
// turned or mirrored shape.
#include "framework/dc/VxFDC.h"
#include "framework/params/DrawParams.h"
#include "framework/render/DrawImage.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

class CVxEventDefine;
class CVxParts;

namespace shape {

// The fill handed to the drawing DC: the gradient angle negated (the DC
// turns the other way), the gradient picture 256 pixels a side on screen.
FILL_PARAM DrawnFill(const FILL_PARAM& fill, const GdiDC& dc);

// Half the pen width plus a little (0.6 x the width), and with arrowheads
// their length: the line width (at least 5), twice or three times that, or
// the custom length.
double PaintAllowance(const LINE_PARAM& line, const ARROW_PARAM& arrow, bool withArrows);

// The blocks' fields appended as bytes (no padding), for byte-for-byte
// comparison in the render cache.
void AppendBytes(std::vector<uint8_t>& out, const LINE_PARAM& line);
void AppendBytes(std::vector<uint8_t>& out, const ARROW_PARAM& arrow);
void AppendBytes(std::vector<uint8_t>& out, const FILL_PARAM& fill);
void AppendBytes(std::vector<uint8_t>& out, const FIGSHAPE_PARAM& shape);
void AppendBytes(std::vector<uint8_t>& out, int32_t value);

// A gradient after its shape turned by degrees: the angle turns with it, and
// the centre of circle, rectangle and cone gradients (percent of the box)
// moves with the shape from the old box to the new one.
void TurnGradient(FILL_PARAM& fill, double degrees, const DRect& oldBox, const DRect& newBox);
// A gradient after its shape was mirrored (left-right or top-bottom).
void MirrorGradient(FILL_PARAM& fill, bool leftRight);

} // namespace shape


namespace shape {
// The XOR preview of an edit: a copy of the part gets the change and draws
// its outline twice-erasable on the host's view; answers the copy's box.
DRect DrawChangedCopy(CVxParts& part, CVxEventDefine* host, const std::function<void(CVxParts&)>& change);
} // namespace shape


namespace shape {
// A drawing DC for the point generators and flattening alone: one logical
// unit per pixel on a scratch picture that nothing is drawn on.
class ScratchFDC {
public:
    ScratchFDC() : m_image(1, 1, QImage::Format_RGB32), m_dc(m_image), m_fdc(m_dc) {}
    CVxFDC& Get() { return m_fdc; }

private:
    QImage m_image;
    GdiDC m_dc;
    CVxFDC m_fdc;
};

// Property code 12: fill colour 0 (face) or 1 (pattern), the index passed in
// and the colour handed back in value; 0 for other indexes.
int32_t FillColorByIndex(const FILL_PARAM& fill, int32_t& value);
} // namespace shape
