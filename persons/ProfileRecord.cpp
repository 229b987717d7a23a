/*
 * Stores a person's texts in one packed block. The block starts with a bit mask of kMaskBytes
 * bytes, where bit i is set when text i is not empty. For each present text, in index order, its
 * length follows in 7-bit groups (low group first), then its bytes. A record whose texts are all
 * empty has no block. Reading walks the block from its start, every change rebuilds the whole
 * block, and copies duplicate its bytes.
 */
#include "persons/ProfileStore.h"

#include <cstring>

namespace {
// (n + 7) / 8 rounds up, so 20 texts would need 3 mask bytes.
constexpr std::size_t kMaskBytes = (PROFILE_RECORD::kStringCount + 7) / 8;
using Views = std::array<std::string_view, PROFILE_RECORD::kStringCount>;

bool Present(const uint8_t* block, int32_t i) { return block[i / 8] >> (i % 8) & 1; }

// 127 fits in one byte, 128 needs two, 16384 three.
std::size_t LengthBytes(std::size_t length)
{
    std::size_t bytes = 1;
    while (length >>= 7)
        ++bytes;
    return bytes;
}

// Reads the length at p and moves p past it.
std::size_t TakeLength(const uint8_t*& p)
{
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t byte = *p++;
        length |= std::size_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return length;
    }
}

// Every text of the block; views into it.
Views ViewsOf(const uint8_t* block)
{
    Views views{};
    if (!block)
        return views;
    const uint8_t* p = block + kMaskBytes;
    for (int32_t i = 0; i < PROFILE_RECORD::kStringCount; ++i) {
        if (!Present(block, i))
            continue;
        const std::size_t length = TakeLength(p);
        views[std::size_t(i)] = {reinterpret_cast<const char*>(p), length};
        p += length;
    }
    return views;
}

template <class TextList>
std::unique_ptr<uint8_t[]> Build(const TextList& texts)
{
    std::size_t size = kMaskBytes;
    for (const auto& text : texts)
        if (!text.empty())
            size += LengthBytes(text.size()) + text.size();
    if (size == kMaskBytes)
        return nullptr;
    // Only the mask is zeroed, since the overwrite allocation leaves bytes indeterminate and
    // present bits are ORed in below; every byte after the mask is written.
    auto block = std::make_unique_for_overwrite<uint8_t[]>(size);
    std::memset(block.get(), 0, kMaskBytes);
    uint8_t* p = block.get() + kMaskBytes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = texts[i];
        if (text.empty())
            continue;
        block[i / 8] = uint8_t(block[i / 8] | 1u << (i % 8));
        // The high bit marks that another byte follows: a length of 300 is written 0xAC 0x02.
        for (std::size_t length = text.size();; length >>= 7) {
            *p++ = uint8_t((length & 0x7F) | (length >= 0x80 ? 0x80 : 0));
            if (length < 0x80)
                break;
        }
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    }
    return block;
}

std::unique_ptr<uint8_t[]> CopyOf(const uint8_t* block, std::size_t size)
{
    if (!block)
        return nullptr;
    auto copy = std::make_unique_for_overwrite<uint8_t[]>(size);
    std::memcpy(copy.get(), block, size);
    return copy;
}
} // namespace

// The block's size is not stored, so BlockSize walks the lengths to find its end.
PROFILE_RECORD::PROFILE_RECORD(const PROFILE_RECORD& other)
    : flags(other.flags), m_block(CopyOf(other.m_block.get(), other.BlockSize()))
{
}

PROFILE_RECORD& PROFILE_RECORD::operator=(const PROFILE_RECORD& other)
{
    if (this != &other) {
        flags = other.flags;
        m_block = CopyOf(other.m_block.get(), other.BlockSize());
    }
    return *this;
}

// Finding text i steps over the length and bytes of each earlier present text.
std::string_view PROFILE_RECORD::Text(int32_t i) const
{
    if (!m_block || i < 0 || i >= kStringCount || !Present(m_block.get(), i))
        return {};
    const uint8_t* p = m_block.get() + kMaskBytes;
    for (int32_t j = 0; j < i; ++j)
        if (Present(m_block.get(), j))
            p += TakeLength(p);
    const std::size_t length = TakeLength(p);
    return {reinterpret_cast<const char*>(p), length};
}

void PROFILE_RECORD::SetText(int32_t i, std::string_view text)
{
    if (i < 0 || i >= kStringCount || Text(i) == text)
        return;
    Views views = ViewsOf(m_block.get());
    views[std::size_t(i)] = text;
    // views still point into the old block; Build copies them all before the assignment frees it.
    m_block = Build(views);
}

PROFILE_RECORD::Texts PROFILE_RECORD::Unpack() const
{
    const Views views = ViewsOf(m_block.get());
    Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = views[i];
    return texts;
}

void PROFILE_RECORD::Pack(const Texts& texts) { m_block = Build(texts); }

std::size_t PROFILE_RECORD::BlockSize() const
{
    if (!m_block)
        return 0;
    const uint8_t* p = m_block.get() + kMaskBytes;
    for (int32_t i = 0; i < kStringCount; ++i)
        if (Present(m_block.get(), i))
            p += TakeLength(p);
    return std::size_t(p - m_block.get());
}

bool PROFILE_RECORD::SameTexts(const PROFILE_RECORD& other) const
{
    // The block of given texts is always the same bytes.
    const std::size_t size = BlockSize();
    // A size of 0 means both records have no block, and they count as equal.
    return size == other.BlockSize() && (size == 0 || std::memcmp(m_block.get(), other.m_block.get(), size) == 0);
}
