// The free text object of the every-kind cards, in a file of its own: the
// text object's headers and the merge frame's do not mix.
#include "bench/support/EveryKindCard.h"

#include "platform/core/Cp932.h"
#include "text/TextParts.h"

namespace every_kind {

namespace {
TEXT_STYLE Style(COLORREF colour)
{
    TEXT_STYLE style;
    style.SetFace(Sjis("ＭＳ ゴシック"));
    style.size = 120;
    style.faceFill = 1;
    style.faceColor = colour;
    return style;
}
} // namespace

void SetFreeTextColour(CVxParts& part, COLORREF colour)
{
    const std::string text = Sjis("株式会社カドリ");
    dynamic_cast<CVxTextParts&>(part).SetContent(text, std::vector<uint8_t>(text.size(), 0), {Style(colour)});
}

CVxParts* NewFreeText(const DRect& box)
{
    auto* part = new CVxTextParts;
    part->SetRectPoints(box);
    part->RecalcPoints();
    const TEXT_STYLE style = Style(0);
    const int32_t values[4] = {CVxTextParts::kHorizontal, 0, 1, 0};
    TEXT_DECO face, shadow;
    TextSettings settings;
    settings.values = values;
    settings.faceDeco = &face;
    settings.shadowDeco = &shadow;
    settings.style = &style;
    part->ApplyTextSettings(nullptr, &settings);
    SetFreeTextColour(*part, 0);
    return part;
}

} // namespace every_kind
