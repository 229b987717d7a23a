/*
 * Keeps the raw settings block consistent. It resets the block to the defaults with every byte
 * zeroed and widens the older 660-byte layout to the current one. It also stores text cut on CP932
 * character boundaries and checks the counts of a block read from a document.
 */
#include "arttext/ArtTextAttr.h"

#include "arttext/ArtShared.h"
#include "platform/core/Cp932.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kDefaultFaceString = 42049;
// Old and new form agree up to here; the old form then has 4 bytes the new
// one drops, the new one 10 bytes of gradient detail and padding.
constexpr std::size_t kCommonPrefix = 194;
// The old form's bytes 194 to 197 are dropped; its tail starts here.
constexpr std::size_t kOldTailStart = 198;
constexpr std::size_t kNewTailStart = offsetof(ARTTEXT_ATTR, direction);
// The tail moves by exactly the size difference, so copying the old tail from 198 to 660 fills the
// new block from 206 to 668.
static_assert(kNewTailStart - kOldTailStart == kArtTextAttrSize - kOldArtTextAttrSize);
static_assert(offsetof(ARTTEXT_ATTR, style) + offsetof(ARTTEXT_STYLE, gradient) + offsetof(ArtGradient, detail1) ==
              kCommonPrefix);

} // namespace

void ResetArtTextAttr(ARTTEXT_ATTR& attr)
{
    // Padding is zeroed too, because the block is written raw into documents.
    std::memset(&attr, 0, sizeof attr);
    attr.engine = artEngineCurve;
    attr.sideColor = 0xFF0000;
    attr.depth = 50.0;
    ARTTEXT_STYLE& style = attr.style;
    // Converted once: every decorated text made, read ones too, starts from it.
    static const std::string face = string_table::Load(kDefaultFaceString);
    // At most 31 bytes are copied, so the zeroed block keeps the face name terminated.
    std::memcpy(style.faceName, face.data(), std::min(face.size(), sizeof style.faceName - 1));
    style.size = 200;
    style.fillKind = 1;
    style.patternColor = 0x808080;
    style.gradient.tileSide = 256;
    style.gradient.stopCount = 2;
    // With the first stop position left at zero, the default gradient runs between stops at 0 and
    // 100.
    style.gradient.stopPositions[1] = 100;
    style.gradient.stopColors[0] = 0x00FFFF;
    style.gradient.stopColors[1] = 0x0080FF;
    attr.direction = artHorizontal;
}

ARTTEXT_ATTR DefaultArtTextAttr()
{
    ARTTEXT_ATTR attr;
    ResetArtTextAttr(attr);
    return attr;
}

void ConvertOldArtTextAttr(ARTTEXT_ATTR& destination, const uint8_t* source660)
{
    auto* out = reinterpret_cast<uint8_t*>(&destination);
    // The bytes that are not copied (194 to 205, the gradient details and padding) stay zero.
    std::memset(out, 0, kArtTextAttrSize);
    std::memcpy(out, source660, kCommonPrefix);
    std::memcpy(out + kNewTailStart, source660 + kOldTailStart, kOldArtTextAttrSize - kOldTailStart);
}

void SetArtText(ARTTEXT_ATTR& attr, std::string_view text)
{
    std::size_t length = 0;
    while (length < text.size()) {
        // A character that would pass 64 bytes is dropped whole. For example, 63 single bytes
        // followed by a double-byte character store 63 bytes.
        const std::size_t step = cp932::IsLeadByte(uint8_t(text[length])) && length + 1 < text.size() ? 2 : 1;
        if (length + step > std::size_t(kArtTextMaxBytes))
            break;
        length += step;
    }
    std::memset(attr.text, 0, sizeof attr.text);
    std::memcpy(attr.text, text.data(), length);
    attr.byteCount = uint16_t(length);
    attr.charCount = uint16_t(CArtShared::CountChars(text.substr(0, length)));
}

std::string_view ArtText(const ARTTEXT_ATTR& attr)
{
    // The count is clamped to 64 so that a larger stored count never reads past the field.
    return {attr.text, std::min<std::size_t>(attr.byteCount, kArtTextMaxBytes)};
}

int32_t ArtCharCount(const ARTTEXT_ATTR& attr) { return CArtShared::CountChars(ArtText(attr)); }

bool IsArtTextAttrSound(const ARTTEXT_ATTR& attr)
{
    return attr.byteCount <= kArtTextMaxBytes && attr.charCount <= kArtTextMaxChars;
}
