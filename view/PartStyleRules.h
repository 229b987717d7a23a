#pragma once
// Style rules the editing view applies to several objects at once: which
// objects take a line style, a face given to a merge frame's text style.
#include <cstdint>
#include <string>

class CVxGroupParts;
class CVxParts;
struct BLOCK_EFFECT_PARAM;
struct FRAME_TEXT_STYLE;

namespace part_style {
// Polylines take line styles; other objects (and null) do not.
bool AcceptsLineStyle(const CVxParts* part);

// Whether a group takes line styles: its first child decides (a group
// child by the same rule); an empty group does.
bool GroupTakesLineStyle(const CVxGroupParts& group);
// A polyline takes the block effect; a group hands it to every child,
// groups inside included; other objects keep theirs.
void PushShadowToPolylines(CVxParts& part, const BLOCK_EFFECT_PARAM& effect);

// Modes of ApplyFace.
enum FaceMode : int32_t { kJapaneseFace = 0, kAlphabetFace = 1, kJapaneseForBoth = 2 };
// 0: the Japanese face, and the alphabet face too while the Japanese one
// serves every character; 1: the alphabet face, used from now on; 2: the
// Japanese face and its style serve every character. Faces are cut to 31
// bytes on a character boundary; other modes change nothing.
void ApplyFace(FRAME_TEXT_STYLE& style, int32_t mode, const std::string& face);
} // namespace part_style
