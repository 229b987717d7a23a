/*
 * Reads and writes the archive byte format over a ByteStream: fixed-width little-endian numbers,
 * length-prefixed strings, escaped counts, and tagged class and object references. Every read
 * passes RequireLoading and every write passes RequireStoring, and any failure is thrown as an
 * ArchiveException that carries the archive's file name. When storing, m_storeIndex numbers each
 * class and object written from m_nextStoreIndex, so a repeat is written as a back-reference tag.
 * When loading, m_loaded grows in the same order, so tag n names the nth class or object read.
 * When loading from an InMemoryStream, bytes are taken in place instead of being copied through
 * Read.
 */
#include "platform/core/Archive.h"

#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {
// Tag values of the object stream: 0 for null, 0xFFFF before a new class, the top bit of a 16-bit
// tag for a class index, and 0x7FFF as the escape before a 32-bit tag, whose top bit marks a
// class.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
// A new class name that is empty or longer than this is refused as bad class before its bytes are
// read.
constexpr uint32_t kMaxClassNameBytes = 64;

// Gives the message text for each cause; a value outside the enum falls back to the generic text.
const char* CauseText(ArchiveException::Cause cause)
{
    switch (cause) {
    case ArchiveException::none: return "no error";
    case ArchiveException::generic: return "archive error";
    case ArchiveException::readOnly: return "archive is for reading";
    case ArchiveException::endOfFile: return "unexpected end of file";
    case ArchiveException::writeOnly: return "archive is for writing";
    case ArchiveException::badIndex: return "bad object index";
    case ArchiveException::badClass: return "unexpected object class";
    case ArchiveException::badSchema: return "unknown object schema";
    }
    return "archive error";
}
} // namespace

// The message is the cause text, followed by ": " and the file name when a file name is given.
ArchiveException::ArchiveException(Cause cause, std::string fileName)
    : m_cause(cause), m_fileName(std::move(fileName))
{
    m_message = CauseText(cause);
    if (!m_fileName.empty())
        m_message += ": " + m_fileName;
}

// m_inPlace is set only when loading from an InMemoryStream; storing, or loading from any other
// stream, leaves it null, so reads go through ByteStream::Read.
Archive::Archive(ByteStream& stream, Mode mode, std::string fileName)
    : m_stream(stream), m_mode(mode), m_fileName(std::move(fileName)),
      m_inPlace(mode == Mode::load ? dynamic_cast<InMemoryStream*>(&stream) : nullptr)
{
}

void Archive::Fail(ArchiveException::Cause cause) const { throw ArchiveException(cause, m_fileName); }

void Archive::RequireStoring() const
{
    if (!IsStoring())
        Fail(ArchiveException::readOnly);
}

void Archive::RequireLoading() const
{
    if (!IsLoading())
        Fail(ArchiveException::writeOnly);
}

// A stream write error of any std::exception kind becomes a generic archive failure, so callers
// only ever see ArchiveException.
void Archive::WriteBytes(const void* data, std::size_t count)
{
    RequireStoring();
    try {
        m_stream.Write(data, count);
    } catch (const std::exception&) {
        Fail(ArchiveException::generic);
    }
}

// A read that returns fewer than count bytes fails with end of file.
void Archive::ReadBytes(void* data, std::size_t count)
{
    RequireLoading();
    if (m_stream.Read(data, count) != count)
        Fail(ArchiveException::endOfFile);
}

void Archive::ReadBytes(std::vector<uint8_t>& bytes, std::size_t count)
{
    RequireLoading();
    // From memory the bytes are copied once, into storage not cleared first.
    if (m_inPlace) {
        // A null answer from ReadInPlace falls through to the checked read below.
        if (const uint8_t* read = m_inPlace->ReadInPlace(count)) {
            bytes.assign(read, read + count);
            return;
        }
    }
    // For any other stream, the size is checked against the bytes left before the vector grows, so
    // a damaged length cannot force a huge allocation.
    RequireBytes(count);
    bytes.resize(count);
    ReadBytes(bytes.data(), count);
}

// Unlike ReadBytes, a short read is not an error here: the caller gets the count actually read.
std::size_t Archive::ReadAvailable(void* data, std::size_t count)
{
    RequireLoading();
    return m_stream.Read(data, count);
}

uint64_t Archive::BytesLeft() const
{
    // The result is clamped at 0, so a position past the end never wraps round to a huge value.
    const uint64_t size = m_stream.Size();
    const uint64_t pos = m_stream.Position();
    return pos >= size ? 0 : size - pos;
}

uint64_t Archive::Position() const { return m_stream.Position(); }

void Archive::Seek(uint64_t position)
{
    try {
        m_stream.Seek(position);
    } catch (const std::exception&) {
        Fail(ArchiveException::generic);
    }
}

void Archive::RequireBytes(uint64_t count) const
{
    if (count > BytesLeft())
        Fail(ArchiveException::endOfFile);
}

// Writes the low bytes of value, least significant first; for example 0x1234 with 2 gives 34 12.
Archive& Archive::PutLe(uint64_t value, int bytes)
{
    uint8_t buffer[8];
    for (int i = 0; i < bytes; ++i)
        buffer[i] = uint8_t(value >> (8 * i));
    WriteBytes(buffer, std::size_t(bytes));
    return *this;
}

// Reads through the stream and assembles the value little-endian; a width of 8 takes the default
// branch as two 32-bit halves, low half first.
uint64_t Archive::GetLeFromStream(int bytes)
{
    uint8_t buffer[8];
    ReadBytes(buffer, std::size_t(bytes));
    switch (bytes) {
    case 1: return buffer[0];
    case 2: return ReadLe16(buffer);
    case 4: return ReadLe32(buffer);
    default: return uint64_t(ReadLe32(buffer)) | uint64_t(ReadLe32(buffer + 4)) << 32;
    }
}

// Floating-point values are stored as their raw bit patterns, 4 or 8 bytes, little-endian.
Archive& Archive::operator<<(float v) { return PutLe(std::bit_cast<uint32_t>(v), 4); }
Archive& Archive::operator<<(double v) { return PutLe(std::bit_cast<uint64_t>(v), 8); }

// Lengths below 0xFF take one byte; lengths up to 0xFFFD take a 0xFF marker and a 16-bit length;
// longer ones take 0xFF, 0xFFFF and a 32-bit length. For example, a 300-byte string starts FF 2C
// 01.
void Archive::WriteString(const std::string& text)
{
    RequireStoring();
    const std::size_t length = text.size();
    if (length < 0xFF) {
        *this << uint8_t(length);
    } else if (length < 0xFFFE) {
        *this << uint8_t(0xFF) << uint16_t(length);
    } else {
        *this << uint8_t(0xFF) << uint16_t(0xFFFF) << uint32_t(length);
    }
    WriteBytes(text.data(), length);
}

std::string Archive::ReadString()
{
    RequireLoading();
    bool utf16 = false;
    uint32_t length = 0;
    // The loop lets a single 0xFF 0xFFFE prefix switch to UTF-16 and then read the length again; a
    // second such prefix fails with bad index.
    for (;;) {
        uint8_t shortLength = 0;
        *this >> shortLength;
        if (shortLength < 0xFF) {
            length = shortLength;
            break;
        }
        uint16_t wordLength = 0;
        *this >> wordLength;
        if (wordLength == 0xFFFE) {
            if (utf16)
                Fail(ArchiveException::badIndex);
            utf16 = true;
            continue;
        }
        if (wordLength == 0xFFFF)
            *this >> length;
        else
            length = wordLength;
        break;
    }
    // A UTF-16 length counts 2-byte units, so the byte need doubles; it is checked against the
    // bytes left and the string cap before any buffer is made.
    const uint64_t bytes = utf16 ? uint64_t(length) * 2 : length;
    RequireBytes(bytes);
    if (bytes > kMaxArchiveStringBytes)
        Fail(ArchiveException::badIndex);
    if (!utf16) {
        std::string text(length, '\0');
        ReadBytes(text.data(), length);
        return text;
    }
    // Each unit is read as a little-endian 16-bit number, and the whole text is then converted to
    // CP932.
    std::u16string units(length, u'\0');
    for (auto& unit : units) {
        uint16_t value = 0;
        *this >> value;
        unit = char16_t(value);
    }
    return cp932::FromUtf16(units);
}

void Archive::WriteCount(uint32_t count)
{
    // The value 0xFFFF itself takes the long form, because a short 0xFFFF is the escape; for
    // example, 70000 gives FF FF 70 11 01 00.
    if (count < 0xFFFF) {
        *this << uint16_t(count);
    } else {
        *this << uint16_t(0xFFFF) << count;
    }
}

uint32_t Archive::ReadCount()
{
    uint16_t shortCount = 0;
    *this >> shortCount;
    if (shortCount != 0xFFFF)
        return shortCount;
    uint32_t count = 0;
    *this >> count;
    return count;
}

uint32_t Archive::ReadCheckedCount(uint64_t minBytesPerItem, uint32_t maxItems)
{
    const uint32_t count = ReadCount();
    if (count > maxItems)
        Fail(ArchiveException::badIndex);
    // The product is taken in 64 bits so it cannot overflow; for example, 1000 items of at least
    // 12 bytes need 12000 bytes left.
    RequireBytes(uint64_t(count) * minBytesPerItem);
    return count;
}

uint32_t Archive::GetObjectSchema()
{
    // The schema can be read once: a second call within the same object gives kNoSchema.
    const uint32_t schema = m_objectSchema;
    m_objectSchema = kNoSchema;
    return schema;
}

void Archive::WriteIndexTag(uint32_t index, bool isClass)
{
    // Indices below 0x7FFF fit a 16-bit tag, with 0x8000 added for a class, so index 5 as a class
    // gives 0x8005. Larger indices follow the 0x7FFF escape as 32 bits, with bit 31 marking a
    // class.
    if (index < kBigObjectTag) {
        *this << uint16_t(isClass ? (kClassTag | index) : index);
    } else {
        *this << kBigObjectTag << uint32_t(isClass ? (kBigClassTag | index) : index);
    }
}

void Archive::WriteClass(const RuntimeClass* cls)
{
    RequireStoring();
    // A class already written becomes a back-reference tag. Otherwise 0xFFFF, the 16-bit schema,
    // the name length and the name bytes follow, and the class takes the next index, matching the
    // entry the reader adds to m_loaded.
    const auto found = m_storeIndex.find(cls);
    if (found != m_storeIndex.end()) {
        WriteIndexTag(found->second, true);
        return;
    }
    *this << kNewClassTag << uint16_t(cls->schema);
    const std::size_t nameLength = std::strlen(cls->name);
    *this << uint16_t(nameLength);
    WriteBytes(cls->name, nameLength);
    m_storeIndex.emplace(cls, m_nextStoreIndex++);
}

void Archive::WriteObject(const Serializable* object)
{
    RequireStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    const auto found = m_storeIndex.find(object);
    if (found != m_storeIndex.end()) {
        WriteIndexTag(found->second, false);
        return;
    }
    // The object gets its index after its class and before Serialize, matching ReadObjectImpl,
    // which adds its entry before reading the body; an object reached again inside its own
    // Serialize is therefore written as a reference.
    WriteClass(object->GetRuntimeClass());
    m_storeIndex.emplace(object, m_nextStoreIndex++);
    const_cast<Serializable*>(object)->Serialize(*this);
}

const RuntimeClass* Archive::ReadClassAfterTag(uint32_t tag, uint32_t* schema)
{
    // A new class goes into m_loaded at once so that later tags can name it. A non-versionable
    // class whose stored schema differs from its current schema fails with bad schema.
    if (tag == kNewClassTag) {
        uint16_t storedSchema = 0;
        uint16_t nameLength = 0;
        *this >> storedSchema >> nameLength;
        if (nameLength == 0 || nameLength > kMaxClassNameBytes)
            Fail(ArchiveException::badClass);
        std::string name(nameLength, '\0');
        ReadBytes(name.data(), nameLength);
        const RuntimeClass* cls = class_registry::Find(name);
        if (!cls || !cls->create)
            Fail(ArchiveException::badClass);
        if (!cls->versionable && storedSchema != cls->schema)
            Fail(ArchiveException::badSchema);
        m_loaded.push_back(LoadedEntry{cls, nullptr, storedSchema});
        if (schema)
            *schema = storedSchema;
        return cls;
    }
    // A class seen before: the index of its entry.
    const uint32_t index = tag & ~kBigClassTag;
    // The entry must be a class, not an object, so an object index used as a class tag fails.
    if (index == 0 || index >= m_loaded.size() || !m_loaded[index].cls || m_loaded[index].object)
        Fail(ArchiveException::badIndex);
    if (schema)
        *schema = m_loaded[index].schema;
    return m_loaded[index].cls;
}

uint32_t Archive::ReadTag()
{
    // A 16-bit tag, or the big-index escape and a 32-bit tag. Class tags come
    // out with the 32-bit class bit.
    uint16_t shortTag = 0;
    *this >> shortTag;
    if (shortTag == kBigObjectTag) {
        uint32_t tag = 0;
        *this >> tag;
        return tag;
    }
    if (shortTag == kNewClassTag)
        return kNewClassTag;
    // The class bit moves from bit 15 to bit 31: short tag 0x8003 gives 0x80000003, and 0x0003
    // gives 3.
    return (uint32_t(shortTag & kClassTag) << 16) | (shortTag & ~kClassTag);
}

const RuntimeClass* Archive::ReadClass(const RuntimeClass* expected, uint32_t* schema)
{
    RequireLoading();
    const uint32_t tag = ReadTag();
    // Only class tags are allowed here; null or an object reference fails with bad index.
    if (tag == kNullTag || (tag != kNewClassTag && !(tag & kBigClassTag)))
        Fail(ArchiveException::badIndex);
    const RuntimeClass* cls = ReadClassAfterTag(tag, schema);
    if (expected && !cls->IsDerivedFrom(expected))
        Fail(ArchiveException::badClass);
    return cls;
}

Serializable* Archive::ReadObject(const RuntimeClass* expected) { return ReadObjectImpl(expected, {}, true); }

Serializable* Archive::ReadOwnedObject(const RuntimeClass* expected) { return ReadObjectImpl(expected, {}, false); }

Serializable* Archive::ReadOwnedObjectAmong(std::span<const RuntimeClass* const> allowed)
{
    return ReadObjectImpl(nullptr, allowed, false);
}

Serializable* Archive::ReadObjectImpl(const RuntimeClass* expected, std::span<const RuntimeClass* const> allowed,
                                      bool allowReference)
{
    // Reference tags resolve to an object already read, while class tags create a new one; all
    // class checks and the depth limit run before create is called.
    RequireLoading();
    const uint32_t tag = ReadTag();
    if (tag == kNullTag)
        return nullptr;

    if (tag != kNewClassTag && !(tag & kBigClassTag)) {
        // A reference to an object read before.
        if (!allowReference || tag == 0 || tag >= m_loaded.size() || !m_loaded[tag].object)
            Fail(ArchiveException::badIndex);
        Serializable* object = m_loaded[tag].object;
        if (expected && !object->IsKindOf(expected))
            Fail(ArchiveException::badClass);
        return object;
    }

    uint32_t schema = kNoSchema;
    const RuntimeClass* cls = ReadClassAfterTag(tag, &schema);
    if (expected && !cls->IsDerivedFrom(expected))
        Fail(ArchiveException::badClass);
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), cls) == allowed.end())
        Fail(ArchiveException::badClass);
    if (m_depth >= kMaxObjectDepth)
        Fail(ArchiveException::badIndex);

    // The unique_ptr frees the new object if Serialize throws; on success, release hands ownership
    // to the caller.
    std::unique_ptr<Serializable> object(cls->create());
    const std::size_t entry = m_loaded.size();
    // The entry is added before Serialize so that tags read inside the body get the same indices
    // the writer gave them.
    m_loaded.push_back(LoadedEntry{nullptr, object.get(), 0});
    // The parent's schema is saved and restored around the body, so a nested object does not
    // change what the outer object later reads from GetObjectSchema.
    const uint32_t parentSchema = m_objectSchema;
    m_objectSchema = cls->versionable ? schema : kNoSchema;
    ++m_depth;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The entry must not point at the object destroyed here.
        m_loaded[entry].object = nullptr;
        m_objectSchema = parentSchema;
        --m_depth;
        throw;
    }
    m_objectSchema = parentSchema;
    --m_depth;
    return object.release();
}
