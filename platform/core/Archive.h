#pragma once
// The archive: the byte format in which documents, caches and clipboard
// data are stored. Numbers are little-endian and fixed-width; strings,
// counts and objects have the tagged forms below. Every count and length
// read from a stream is checked against the bytes left before anything is
// allocated.
#include "platform/core/ByteStream.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/RuntimeClass.h"

#include <bit>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class ArchiveException : public std::exception {
public:
    enum Cause : int32_t {
        none = 0,
        generic = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };
    ArchiveException(Cause cause, std::string fileName);
    Cause GetCause() const { return m_cause; }
    const std::string& FileName() const { return m_fileName; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    Cause m_cause;
    std::string m_fileName;
    std::string m_message;
};

class Archive {
public:
    enum class Mode { load, store };
    static constexpr uint32_t kNoSchema = 0xFFFFFFFFu;
    static constexpr int32_t kCurrentFileVersion = 0x7500;
    static constexpr uint32_t kMaxObjectDepth = 256;

    Archive(ByteStream& stream, Mode mode, std::string fileName = {});
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsLoading() const { return m_mode == Mode::load; }
    bool IsStoring() const { return m_mode == Mode::store; }
    const std::string& FileName() const { return m_fileName; }

    // The document the archive reads or writes (opaque here) and its file
    // version, which gates the fields older files hold.
    void SetDocument(void* document) { m_document = document; }
    void* Document() const { return m_document; }
    void SetFileVersion(int32_t version) { m_fileVersion = version; }
    int32_t FileVersion() const { return m_fileVersion; }

    // Raises an exception of the cause with this archive's file name.
    [[noreturn]] void Fail(ArchiveException::Cause cause) const;
    // Throws readOnly unless storing / writeOnly unless loading.
    void RequireStoring() const;
    void RequireLoading() const;

    // Raw bytes.
    void WriteBytes(const void* data, std::size_t count);
    void ReadBytes(void* data, std::size_t count);       // end of file when short
    // Replaces bytes with the next count bytes; end of file when short.
    void ReadBytes(std::vector<uint8_t>& bytes, std::size_t count);
    std::size_t ReadAvailable(void* data, std::size_t count);
    uint64_t BytesLeft() const;
    // The stream position, and moving it: a writer patches a length it wrote
    // before the data it counts.
    uint64_t Position() const;
    void Seek(uint64_t position);
    // Throws end of file unless at least count bytes remain.
    void RequireBytes(uint64_t count) const;

    // Fixed-width numbers.
    Archive& operator<<(uint8_t v) { return PutLe(v, 1); }
    Archive& operator<<(int8_t v) { return PutLe(uint8_t(v), 1); }
    Archive& operator<<(uint16_t v) { return PutLe(v, 2); }
    Archive& operator<<(int16_t v) { return PutLe(uint16_t(v), 2); }
    Archive& operator<<(uint32_t v) { return PutLe(v, 4); }
    Archive& operator<<(int32_t v) { return PutLe(uint32_t(v), 4); }
    Archive& operator<<(uint64_t v) { return PutLe(v, 8); }
    Archive& operator<<(int64_t v) { return PutLe(uint64_t(v), 8); }
    Archive& operator<<(float v);
    Archive& operator<<(double v);
    Archive& operator>>(uint8_t& v) { v = GetLe<uint8_t>(); return *this; }
    Archive& operator>>(int8_t& v) { v = int8_t(GetLe<uint8_t>()); return *this; }
    Archive& operator>>(uint16_t& v) { v = GetLe<uint16_t>(); return *this; }
    Archive& operator>>(int16_t& v) { v = int16_t(GetLe<uint16_t>()); return *this; }
    Archive& operator>>(uint32_t& v) { v = GetLe<uint32_t>(); return *this; }
    Archive& operator>>(int32_t& v) { v = int32_t(GetLe<uint32_t>()); return *this; }
    Archive& operator>>(uint64_t& v) { v = GetLe<uint64_t>(); return *this; }
    Archive& operator>>(int64_t& v) { v = int64_t(GetLe<uint64_t>()); return *this; }
    Archive& operator>>(float& v) { v = std::bit_cast<float>(GetLe<uint32_t>()); return *this; }
    Archive& operator>>(double& v) { v = std::bit_cast<double>(GetLe<uint64_t>()); return *this; }

    // Strings: byte length (1, 3 or 7 bytes) then the CP932 bytes. A reader
    // also accepts the UTF-16 form (0xFF 0xFE 0xFF, a length in units, UTF-16
    // text) and converts it to CP932.
    void WriteString(const std::string& text);
    std::string ReadString();
    Archive& operator<<(const std::string& text) { WriteString(text); return *this; }
    Archive& operator>>(std::string& text) { text = ReadString(); return *this; }

    // Counts: 16-bit, or 0xFFFF then 32-bit.
    void WriteCount(uint32_t count);
    uint32_t ReadCount();
    // A count of items each taking at least minBytesPerItem bytes in the
    // stream, bounded by what remains and by maxItems; end of file or bad
    // index otherwise.
    uint32_t ReadCheckedCount(uint64_t minBytesPerItem, uint32_t maxItems = 0x10000000u);

    // Objects with their class tags. WriteObject accepts null.
    void WriteObject(const Serializable* object);
    // Reads an object or null. The result must be of kind expected (bad class
    // otherwise). Objects nest at most kMaxObjectDepth deep (bad index for a
    // deeper one, before it is created), so a damaged file cannot exhaust
    // the stack. A newly created object belongs to the caller; a reference to
    // an object read before returns that same object again.
    Serializable* ReadObject(const RuntimeClass* expected);
    template <class T>
    T* ReadObjectOf() { return static_cast<T*>(ReadObject(RuntimeClassOf<T>())); }
    // For containers that own what they read: like ReadObject, but a reference
    // to an object read before fails with bad index, so that no object ends up
    // with two owners.
    Serializable* ReadOwnedObject(const RuntimeClass* expected);
    template <class T>
    T* ReadOwnedObjectOf() { return static_cast<T*>(ReadOwnedObject(RuntimeClassOf<T>())); }
    // For containers that hold only objects of some classes exactly: like
    // ReadOwnedObject, but any other class (a derived one too) fails with
    // bad class before an object of it is created.
    Serializable* ReadOwnedObjectAmong(std::span<const RuntimeClass* const> allowed);

    // The schema of the versionable class whose object is being read; reading
    // it resets it to kNoSchema. Nested objects do not disturb it.
    uint32_t GetObjectSchema();
    void SetObjectSchema(uint32_t schema) { m_objectSchema = schema; }

    // Writes and reads just a class tag (for lists that store their classes).
    void WriteClass(const RuntimeClass* cls);
    const RuntimeClass* ReadClass(const RuntimeClass* expected, uint32_t* schema);

private:
    Archive& PutLe(uint64_t value, int bytes);
    // A fixed-width number; taken in place when loading from memory.
    template <class T>
    T GetLe()
    {
        if (m_inPlace) {
            if (const uint8_t* read = m_inPlace->ReadInPlace(sizeof(T))) {
                if constexpr (sizeof(T) == 1)
                    return read[0];
                else if constexpr (sizeof(T) == 2)
                    return ReadLe16(read);
                else if constexpr (sizeof(T) == 4)
                    return ReadLe32(read);
                else
                    return uint64_t(ReadLe32(read)) | uint64_t(ReadLe32(read + 4)) << 32;
            }
        }
        return T(GetLeFromStream(sizeof(T)));
    }
    uint64_t GetLeFromStream(int bytes);
    void WriteIndexTag(uint32_t index, bool isClass);
    uint32_t ReadTag();
    const RuntimeClass* ReadClassAfterTag(uint32_t tag, uint32_t* schema);
    Serializable* ReadObjectImpl(const RuntimeClass* expected, std::span<const RuntimeClass* const> allowed,
                                 bool allowReference);

    ByteStream& m_stream;
    Mode m_mode;
    std::string m_fileName;
    // Loading from memory: the stream whose bytes are read in place.
    InMemoryStream* m_inPlace;
    void* m_document = nullptr;
    int32_t m_fileVersion = kCurrentFileVersion;
    uint32_t m_objectSchema = kNoSchema;
    // Loading: how many objects are being read inside one another.
    uint32_t m_depth = 0;

    // Storing: index of each class and object written.
    std::unordered_map<const void*, uint32_t> m_storeIndex;
    // Loading: what each index stands for, with whether it is a class.
    struct LoadedEntry {
        const RuntimeClass* cls = nullptr;
        Serializable* object = nullptr;
        uint32_t schema = 0;
    };
    std::vector<LoadedEntry> m_loaded{LoadedEntry{}}; // index 0 is null
    uint32_t m_nextStoreIndex = 1;
};

// Sane maximum for lengths of a single string read from a stream.
constexpr uint32_t kMaxArchiveStringBytes = 0x4000000u;
