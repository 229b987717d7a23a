// Parses arbitrary text as a paper definition file (the version line, every
// record, and the record's label geometry and text form) and as the list
// files of media codes and photo paper.
#include "paper/DefinitionText.h"
#include "paper/FormData.h"
#include "paper/MediaDataList.h"
#include "paper/PaperNameList.h"
#include "persons/TextLineFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::vector<std::string> lines = SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t pos = 0;
    definition_text::FindVersionLine(lines, pos);
    FORMDATA scratch;
    int32_t counter = 0;
    BOOL complete = 0;
    while (scratch.ReadText(lines, pos, counter, complete)) {
        if (!complete)
            continue;
        FORMDATA record(scratch);
        DRect box;
        for (int32_t i = 0; i < record.GetLabelCount(); ++i)
            record.GetLabelRect(i, box);
        record.Labels(0);
        std::vector<std::string> written;
        record.WriteText(written);
        record.ConvertToTenthMm();
        record.RotateQuarterTurn(1);
    }
    CMediaDataList().ParseLines(lines);
    CPhotoPaperList().ParseLines(lines);
    return 0;
}
