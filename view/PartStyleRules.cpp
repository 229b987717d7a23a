/*
 * Decides line-style and shadow rules for polylines and groups, and sets a merge frame's faces.
 * Group handling is recursive: GroupTakesLineStyle follows first children down through nested
 * groups, while PushShadowToPolylines visits every descendant. ApplyFace cuts the face with the
 * CP932 cutter and writes the Japanese and alphabet font records by mode. The alphabet font's
 * unused flag ties it to the Japanese face.
 */
#include "view/PartStyleRules.h"

#include "framework/parts/GroupParts.h"
#include "platform/core/Cp932.h"
#include "text/FrameTextStyle.h"
#include "view/PartKinds.h"

namespace {
// The byte limit handed to the CP932 cutter, so a double-byte character is never split.
constexpr std::size_t kFaceBytes = 31;
} // namespace

namespace part_style {

bool AcceptsLineStyle(const CVxParts* part) { return part_kind::IsPolyline(part); }

bool GroupTakesLineStyle(const CVxGroupParts& group)
{
    // Only the first child is consulted. A group whose first child is a polyline answers true
    // whatever its later children are.
    if (group.GetChildren().empty())
        return true;
    const CVxParts* first = group.GetChildren().front().get();
    if (const auto* inner = dynamic_cast<const CVxGroupParts*>(first))
        return GroupTakesLineStyle(*inner);
    return AcceptsLineStyle(first);
}

void PushShadowToPolylines(CVxParts& part, const BLOCK_EFFECT_PARAM& effect)
{
    if (auto* group = dynamic_cast<CVxGroupParts*>(&part)) {
        for (const auto& child : group->GetChildren())
            PushShadowToPolylines(*child, effect);
    } else if (AcceptsLineStyle(&part)) {
        part.SetBlockEffect(effect);
    }
}

void ApplyFace(FRAME_TEXT_STYLE& style, int32_t mode, const std::string& face)
{
    const std::string cut = cp932::Cut(face, kFaceBytes);
    FRAME_FONT& japanese = style.fontJapanese;
    FRAME_FONT& alpha = style.fontAlpha;
    switch (mode) {
    case kJapaneseFace:
        japanese.face = cut;
        // While the alphabet face is flagged unused it mirrors the Japanese face, so both change
        // together.
        if (alpha.flags & FRAME_FONT::kAlphaFaceUnused)
            alpha.face = cut;
        break;
    case kAlphabetFace:
        alpha.face = cut;
        alpha.flags &= uint16_t(~FRAME_FONT::kAlphaFaceUnused);
        break;
    case kJapaneseForBoth:
        alpha.flags |= FRAME_FONT::kAlphaFaceUnused;
        // Copies the Japanese face already stored; the face argument is not used in this mode.
        alpha.face = japanese.face;
        alpha.style = japanese.style;
        break;
    default: break;
    }
}

} // namespace part_style
