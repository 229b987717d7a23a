// Reads arbitrary bytes as a paper definition cache (".LLB") or a list
// cache (".DAT"). The first byte chooses the reader and whether the right
// header strings go in front, so that the records themselves get fuzzed.
#include "paper/FormFileSup.h"
#include "paper/MediaDataList.h"
#include "paper/PaperNameList.h"
#include "platform/core/Archive.h"

#include <cstddef>
#include <cstdint>

namespace {
std::vector<uint8_t> WithHeader(const CacheHeader& header, bool addHeader, const uint8_t* data, std::size_t size)
{
    MemoryStream stream;
    if (addHeader) {
        Archive ar(stream, Archive::Mode::store);
        for (const std::string& line : header)
            ar.WriteString(line);
    }
    std::vector<uint8_t> bytes = stream.TakeBytes();
    bytes.insert(bytes.end(), data, data + size);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const bool addHeader = choice & 1;
    ++data;
    --size;
    switch ((choice >> 1) % 3) {
    case 0: {
        FormList list;
        MemoryStream stream(WithHeader(CFormFileSup::Header(), addHeader, data, size));
        CFormFileSup::ReadCache(stream, list, (choice >> 3) & 1);
        for (const auto& record : list)
            record->Labels(1);
        break;
    }
    case 1: {
        CMediaDataList media;
        MemoryStream stream(WithHeader(media.Header(), addHeader, data, size));
        media.ReadCache(stream);
        break;
    }
    default: {
        CPhotoPaperList photo;
        MemoryStream stream(WithHeader(photo.Header(), addHeader, data, size));
        photo.ReadCache(stream);
        break;
    }
    }
    return 0;
}
