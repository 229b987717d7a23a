/*
 * Answers kind questions by walking a part's runtime-class chain, from its own class through each
 * base, and comparing the stored names. A subclass therefore counts as every class above it.
 * IsDecoFrame instead uses a C++ cast and the picture's own flag.
 */
#include "view/PartKinds.h"

#include "framework/parts/Parts.h"
#include "pictures/ImageParts.h"

#include <cstring>

namespace part_kind {

bool IsKindOf(const CVxParts* part, const char* className)
{
    if (!part)
        return false;
    // Example: a part whose class derives from CVxRectParts makes IsRectBased true once the loop
    // reaches that base entry. A null part answers false for every kind.
    for (const RuntimeClass* cls = part->GetRuntimeClass(); cls; cls = cls->base)
        if (std::strcmp(cls->name, className) == 0)
            return true;
    return false;
}

bool IsGroupLike(const CVxParts* part)
{
    return IsKindOf(part, "CVxGroupParts") || IsKindOf(part, "CVxWmfParts") || IsKindOf(part, "CVxCalendarParts");
}

bool IsPolyline(const CVxParts* part) { return IsKindOf(part, "CVxPolyParts"); }
bool IsBezier(const CVxParts* part) { return IsKindOf(part, "CVxBezierParts"); }
bool IsFreeText(const CVxParts* part) { return IsKindOf(part, "CVxTextParts"); }
bool IsFigure(const CVxParts* part) { return IsKindOf(part, "CVxFigParts"); }
bool IsRectBased(const CVxParts* part) { return IsKindOf(part, "CVxRectParts"); }

bool IsDecoFrame(const CVxParts* part)
{
    const auto* picture = dynamic_cast<const CVxImageParts*>(part);
    return picture && picture->IsDecoFrame();
}

} // namespace part_kind
