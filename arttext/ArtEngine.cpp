#include "arttext/ArtEngine.h"

#include "platform/core/Archive.h"

namespace {
// Documents of this version and older store the short block.
constexpr int32_t kOldBlockVersion = 0x400;
} // namespace

void CArtEngine::LoadAttr(Archive& ar, ARTTEXT_ATTR& attr)
{
    if (ar.FileVersion() <= kOldBlockVersion) {
        uint8_t old[kOldArtTextAttrSize];
        ar.ReadBytes(old, sizeof old);
        ConvertOldArtTextAttr(attr, old);
    } else {
        ar.ReadBytes(&attr, sizeof attr);
    }
    if (!IsArtTextAttrSound(attr))
        ar.Fail(ArchiveException::badIndex);
}
