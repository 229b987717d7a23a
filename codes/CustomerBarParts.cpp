/*
 * Joins the shared code-object behaviour to a CustomerBarcode. Fitting a box sets the barcode's
 * point size and tooSmall. Drawing either hands the packed parameters to the barcode library or
 * shows the crossed box. The size texts derive from the point size, so each constructor and each
 * load recomputes them.
 */
#include "codes/CustomerBarParts.h"

#include "codes/BarcodeLibrary.h"
#include "platform/core/Archive.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>

KADRI_IMPLEMENT_CLASS(CVxCustomerBarParts, CVxRectParts, 9, true)

namespace {
constexpr double kMinPointSize = 8.0;
constexpr double kMaxPointSize = 11.5;
} // namespace

CVxCustomerBarParts::CVxCustomerBarParts() { code.UpdateSizeTexts(); }

CVxCustomerBarParts::CVxCustomerBarParts(const CVxCustomerBarParts& other) : CVxCodeParts(other), code(other.code)
{
    code.UpdateSizeTexts();
}

CVxCustomerBarParts::~CVxCustomerBarParts() = default;

std::unique_ptr<CVxParts> CVxCustomerBarParts::Clone(int32_t)
{
    return std::unique_ptr<CVxParts>(new CVxCustomerBarParts(*this));
}

void CVxCustomerBarParts::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        // The write order and the read order must match field by field; after reading, the texts
        // that are not stored are derived again.
        ar << boxWidth << boxHeight << code.data << code.pointSize << code.tooSmall;
        return;
    }
    ar >> boxWidth >> boxHeight >> code.data >> code.pointSize >> code.tooSmall;
    code.UpdateSizeTexts();
}

CodeSize CVxCustomerBarParts::GetNaturalSize()
{
    const CustomerBarcode::Size size = code.NaturalSize();
    return {size.width, size.height};
}

int64_t CVxCustomerBarParts::FitToBox(int32_t& width, int32_t& height)
{
    // Sides below 1 are raised to 1 and written back through the references.
    width = std::max(width, 1);
    height = std::max(height, 1);
    code.FitToBox(width, height);
    const CodeSize natural = GetNaturalSize();
    boxWidth = width;
    boxHeight = height;
    // Bit 32 tells whether the fitted width reaches the natural width: 900 against 837 gives 1 | 1
    // << 32.
    return 1 | (int64_t(width >= natural.width ? 1 : 0) << 32);
}

void CVxCustomerBarParts::SetStandardRatio()
{
    CVxCodeParts::SetStandardRatio();
    // A point size outside 8.0-11.5 leaves tooSmall as it was.
    if (code.pointSize >= kMinPointSize && code.pointSize <= kMaxPointSize)
        code.tooSmall = 0;
}

void CVxCustomerBarParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    if (GetPointCount() != 2)
        return;
    DRect box = GetRectPoints();
    box.NormalizeRect();
    if (code.tooSmall) {
        if (ShowsCrossedBox(dc, event))
            DrawCrossedBox(dc, box);
        return;
    }
    const DPoint position = code.DrawPosition(box, m_angle);
    // The mirror bits pass as 1 and 2, and the angle passes in tenths of a degree, truncated: 12.5
    // degrees gives 125.
    BarcodeDraw(dc, dc.IsPrinting() ? 1 : 0, code.Param().Pack(), TruncToInt(position.x), TruncToInt(position.y),
                (m_mirror & kMirrorLeftRight) ? 1 : 0, (m_mirror & kMirrorTopBottom) ? 2 : 0, TruncToInt(m_angle * 10),
                0);
    DrawGuide(dc, event);
}
