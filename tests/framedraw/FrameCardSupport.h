#pragma once
// What the card tests and the merge-print benchmark share: a host that
// merges one person's texts, and a bound frame in the default face.
#include "framework/parts/EventDefine.h"
#include "platform/core/Cp932.h"
#include "text/FrameParts.h"

#include <map>
#include <memory>

namespace frame_card {

// The host of one person: its merged texts by group × 100 + item; the
// picture item (group 1, item 2) merges as a picture path.
class PersonHost : public CVxEventDefine {
public:
    std::map<int32_t, std::string> texts;
    int32_t IsDataMerge() override { return 1; }
    double GetUnitsPerInch() override { return 254.0; }
    int32_t GetMergeText(std::string& out, const MergeTextRequest& request, int32_t& kind, int32_t group,
                         int32_t) override
    {
        const auto found = texts.find(group * 100 + request.item);
        if (found == texts.end())
            return 0;
        out = found->second;
        if (group == frameNameJapanese && request.item == 2)
            kind = contentPicture;
        return 1;
    }
};

inline std::unique_ptr<CVxFrameParts> Frame(const DRect& box, int32_t group, int32_t item, int32_t direction)
{
    auto frame = std::make_unique<CVxFrameParts>();
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    frame->SetItemGroup(group);
    frame->SetItemIndex(item);
    FRAME_TEXT_STYLE& style = frame->Style();
    style.fontJapanese.face = Sjis("ＭＳ 明朝");
    style.fontAlpha.face = Sjis("ＭＳ 明朝");
    style.direction = direction;
    return frame;
}

} // namespace frame_card
