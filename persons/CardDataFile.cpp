// The card-data file: a 32-byte header text padded with NULs, the 16-bit
// version, the 32-bit record count, then per record the 16-bit flags and its
// strings as archive strings (version 0x100 files hold no image strings).
#include "persons/CardDataFile.h"

#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/FileSizeBounds.h"
#include "platform/core/WholeFile.h"
#include "platform/core/UserDataLock.h"
#include "platform/ui/WaitCursor.h"

#include <array>
#include <cstring>

namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr int32_t kStringsBeforeImages = PROFILE_RECORD::kStringCount - PROFILE_RECORD::kImages;

std::array<uint8_t, kHeaderBytes> Header()
{
    static constexpr char kText[] = "KadriCard Profile Data";
    static_assert(sizeof kText <= kHeaderBytes);
    std::array<uint8_t, kHeaderBytes> header{};
    std::memcpy(header.data(), kText, sizeof kText - 1);
    return header;
}

} // namespace

std::filesystem::path CProfileStore::DefaultPath(const std::filesystem::path& userDataFolder)
{
    return userDataFolder / kFileName;
}

std::vector<uint8_t> CProfileStore::ToBytes() const
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store);
    const auto header = Header();
    ar.WriteBytes(header.data(), header.size());
    ar << m_version << uint32_t(m_records.size());
    for (const auto& record : m_records) {
        ar << record->flags;
        for (int32_t i = 0; i < PROFILE_RECORD::kStringCount; ++i)
            ar.WriteString(std::string(record->Text(i)));
    }
    return stream.TakeBytes();
}

CProfileStore::LoadResult CProfileStore::FromBytes(std::vector<uint8_t> bytes, const std::string& fileName)
{
    m_version = kVersion; // whatever the file holds, the store writes the current layout
    const auto header = Header();
    if (bytes.size() < kHeaderBytes || !std::equal(header.begin(), header.end(), bytes.begin()))
        return LoadResult::foreign;
    MemoryStream stream(std::move(bytes));
    stream.Seek(kHeaderBytes);
    Archive ar(stream, Archive::Mode::load, fileName);
    try {
        uint16_t version = 0;
        uint32_t count = 0;
        ar >> version >> count;
        const bool withImages = version != kVersionWithoutImages;
        // The count is not trusted: records are read one by one until the
        // bytes run out, and nothing is reserved for it.
        PROFILE_RECORD::Texts texts;
        for (uint32_t i = 0; i < count; ++i) {
            auto record = std::make_unique<PROFILE_RECORD>();
            ar >> record->flags;
            for (int32_t index = 0; index < PROFILE_RECORD::kStringCount; ++index)
                texts[std::size_t(index)] = index < kStringsBeforeImages || withImages ? ar.ReadString() : std::string();
            record->Pack(texts);
            m_records.push_back(std::move(record));
        }
    } catch (const ArchiveException&) {
        return LoadResult::damaged;
    }
    return LoadResult::loaded;
}

CProfileStore::LoadResult CProfileStore::Load(const std::filesystem::path& file, std::exception_ptr* readFailure)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec)
        return LoadResult::missing;
    WaitCursor wait;
    std::vector<uint8_t> bytes;
    try {
        // Only a regular file is read: a folder or a FIFO is refused at once.
        bytes = ReadWholeFile(file, file_bound::kCardData);
    } catch (const std::exception&) {
        if (readFailure)
            *readFailure = std::current_exception();
        return LoadResult::cannotOpen;
    }
    return FromBytes(std::move(bytes), file.string());
}

int32_t CProfileStore::Save(const std::filesystem::path& file) const
{
    if (!user_data_lock::MayWrite())
        return 0;
    WaitCursor wait;
    return WriteFileAtomically(file, ToBytes()) ? 1 : 0;
}

CardDataStartUp LoadCardDataAtStartUp(CProfileStore& store, const std::filesystem::path& userDataFolder)
{
    CardDataStartUp outcome;
    const std::filesystem::path file = CProfileStore::DefaultPath(userDataFolder);
    outcome.result = store.Load(file, &outcome.readFailure);
    if (outcome.result != CProfileStore::LoadResult::foreign && outcome.result != CProfileStore::LoadResult::damaged)
        return outcome;
    outcome.setAside = CopyAside(file);
    return outcome;
}
