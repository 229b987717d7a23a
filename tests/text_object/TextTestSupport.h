/*
 * Builders for the text tests. Style makes a TEXT_STYLE with a face, a size in tenths of a point,
 * a solid fill and a colour. MakeText places a CVxTextParts in a box and applies the direction,
 * alignment and style through ApplyTextSettings with default decorations. It then sets the
 * converted text, with every byte on style 0.
 */
#pragma once
// Builders of free text objects for the tests.
#include "platform/core/Cp932.h"
#include "text/TextParts.h"

#include <memory>
#include <string>
#include <vector>

namespace text_test {

inline TEXT_STYLE Style(double points = 12.0, COLORREF colour = 0, const char* face = "ＭＳ ゴシック")
{
    TEXT_STYLE style;
    style.SetFace(Sjis(face));
    style.sizeUnit = 0;
    // Tenths of a point: 12 points becomes 120, and the cast drops any further fraction.
    style.size = uint16_t(points * 10);
    style.faceFill = 1;
    style.faceColor = colour;
    return style;
}

// A text object in box with one style for all its bytes, laid out.
inline std::unique_ptr<CVxTextParts> MakeText(const std::string& utf8, const DRect& box,
                                              int32_t direction = CVxTextParts::kHorizontal, int32_t alignment = 0,
                                              const TEXT_STYLE& style = Style())
{
    auto part = std::make_unique<CVxTextParts>();
    part->SetRectPoints(box);
    part->RecalcPoints();
    const int32_t values[4] = {direction, alignment, 1, 0};
    TEXT_DECO face, shadow;
    TextSettings settings;
    settings.values = values;
    settings.faceDeco = &face;
    settings.shadowDeco = &shadow;
    settings.style = &style;
    part->ApplyTextSettings(nullptr, &settings);
    const std::string text = Sjis(utf8);
    // The index vector has one zero per converted byte, so a two-byte character takes two entries.
    part->SetContent(text, std::vector<uint8_t>(text.size(), 0), {style});
    return part;
}

} // namespace text_test
