#pragma once
// The person records and the store that holds them: every read of a person
// field goes through CProfileStore by (group, language, index).
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Field groups: names, images, personal and company fields.
constexpr int32_t kGroupNames = -2;
constexpr int32_t kGroupImages = -1;
constexpr int32_t kGroupPersonal = 0;
constexpr int32_t kGroupCompany = 1;
// Field indexes from this one up ask for the phone-book QR text.
constexpr int32_t kPhoneBookIndex = 15;

// Input kinds of fields.
enum FieldKind : int32_t {
    kFieldText = 0,
    kFieldPostalCode = 1,
    kFieldName = 2,
    kFieldAddress1 = 3,
    kFieldAddress2 = 4,
    kFieldTel = 5,
    kFieldMobile = 6,
    kFieldFax = 7,
    kFieldMail = 8,
    kFieldHomePage = 9,
    kFieldImage = 10,
    kFieldSnsId = 11,
};

// One person's card data: 72 texts (CP932) kept in one block. Empty texts
// cost nothing: the block holds a bit per text that is there, then each
// such text as its length (7 bits a byte) and its bytes; a person without
// any text has no block.
struct PROFILE_RECORD {
    static constexpr int32_t kSlots = 15;
    static constexpr int32_t kImages = 4;
    // names, fields and images: the number of texts a record holds.
    static constexpr int32_t kStringCount = 2 * 2 + 2 * 2 * kSlots + kImages;
    // Every text in the one order in which records are stored, copied,
    // compared and cleared: names, personal and company fields (Japanese,
    // then English), images.
    using Texts = std::array<std::string, kStringCount>;

    static constexpr uint16_t kSelected = 0x1; // chosen for printing
    static constexpr uint16_t kCurrent = 0x2;  // the current person

    uint16_t flags = 0;

    PROFILE_RECORD() = default;
    PROFILE_RECORD(const PROFILE_RECORD& other);
    PROFILE_RECORD& operator=(const PROFILE_RECORD& other);
    PROFILE_RECORD(PROFILE_RECORD&&) noexcept = default;
    PROFILE_RECORD& operator=(PROFILE_RECORD&&) noexcept = default;

    // The place of a text in the stored order.
    static constexpr int32_t NameAt(int32_t language, int32_t which) { return language * 2 + which; }
    static constexpr int32_t FieldAt(int32_t group, int32_t language, int32_t slot)
    {
        return 4 + (group * 2 + language) * kSlots + slot;
    }
    static constexpr int32_t ImageAt(int32_t index) { return 4 + 4 * kSlots + index; }
    // The place of the text a (group, language, index) of the field tables
    // addresses; -1 outside them.
    static int32_t TextAt(int32_t group, int32_t language, int32_t index);

    // Text number i (0 to kStringCount - 1); valid until the record changes.
    std::string_view Text(int32_t i) const;
    void SetText(int32_t i, std::string_view text);

    // [language][0 name, 1 reading or nickname]
    std::string Name(int32_t language, int32_t which) const { return std::string(Text(NameAt(language, which))); }
    void SetName(int32_t language, int32_t which, std::string_view text) { SetText(NameAt(language, which), text); }
    // [group][language][slot]
    std::string Field(int32_t group, int32_t language, int32_t slot) const
    {
        return std::string(Text(FieldAt(group, language, slot)));
    }
    void SetField(int32_t group, int32_t language, int32_t slot, std::string_view text)
    {
        SetText(FieldAt(group, language, slot), text);
    }
    // images 1-3 and a spare slot
    std::string Image(int32_t index) const { return std::string(Text(ImageAt(index))); }
    void SetImage(int32_t index, std::string_view text) { SetText(ImageAt(index), text); }

    // All texts at once, for readers that fill a whole person.
    Texts Unpack() const;
    void Pack(const Texts& texts);
    bool HasText() const { return m_block != nullptr; }
    bool SameTexts(const PROFILE_RECORD& other) const;
    // The bytes the texts take in memory (the block).
    std::size_t BlockSize() const;

private:
    std::unique_ptr<uint8_t[]> m_block;
};

class CProfileStore {
public:
    static constexpr uint16_t kVersion = 0x200;
    static constexpr uint16_t kVersionWithoutImages = 0x100;

    CProfileStore() = default;
    CProfileStore(const CProfileStore&) = delete;
    CProfileStore& operator=(const CProfileStore&) = delete;
    CProfileStore(CProfileStore&&) = default;
    CProfileStore& operator=(CProfileStore&&) = default;

    // Field tables; they do not depend on the records.
    // Number of fields in use: -2 → 2, -1 → 3, 1 → 13, any other group → 9.
    static int32_t GetFieldCount(int32_t group);
    // The display names of the group and language (images: one table for
    // both), CP932; with count, also the group's number of fields in use.
    static std::span<const std::string> GetFieldNames(int32_t group, int32_t language, int32_t* count = nullptr);
    // The input kind; English names give kFieldText; 0 outside the tables.
    static int32_t GetFieldKind(int32_t group, int32_t language, int32_t index);
    // 0 for the English copies of the two postal codes, else 1.
    static int32_t IsFieldListed(int32_t group, int32_t language, int32_t index);
    // The slot of a box of the editor's form; group 0 personal, else company.
    static int32_t PositionToSlot(int32_t group, int32_t position);
    static int32_t TelSlot(int32_t group);
    static int32_t MailSlot(int32_t group);
    static int32_t NoteSlot(int32_t group);

    // The list; the store owns its records.
    int32_t GetCount() const { return int32_t(m_records.size()); }
    PROFILE_RECORD* GetRecord(int32_t n) const;
    void AddRecord(std::unique_ptr<PROFILE_RECORD> record);
    // Insert before or after record n and return 1; when n is not an index
    // nothing is inserted, record stays with the caller and the result is 0.
    int32_t InsertRecordBefore(int32_t n, std::unique_ptr<PROFILE_RECORD>& record);
    int32_t InsertRecordAfter(int32_t n, std::unique_ptr<PROFILE_RECORD>& record);
    // Record n is replaced (and deleted) or removed; nothing when n is not an index.
    void ReplaceRecord(int32_t n, std::unique_ptr<PROFILE_RECORD> record);
    void RemoveRecord(int32_t n);
    void RemoveAll() { m_records.clear(); }
    // The index of a record of this store; -1 when it is not in the list.
    int32_t IndexOf(const PROFILE_RECORD* record) const;
    // Deletes this store's records and takes deep copies of the other's.
    void CopyFrom(const CProfileStore& other);
    uint16_t Version() const { return m_version; }

    // Chosen and current persons.
    int32_t IsSelected(int32_t n) const;
    int32_t IsCurrent(int32_t n) const;
    int32_t FindCurrent() const;
    // n < 0: every record; with clearCurrent the current mark goes too (on
    // a single record only when on is set as well).
    void SetSelected(int32_t n, int32_t on, int32_t clearCurrent);
    // Making record n current makes it the only chosen record as well.
    void SetCurrent(int32_t n, int32_t on);

    // Records: the flags do not count for emptiness and equality.
    static void ClearRecord(PROFILE_RECORD& record);
    static int32_t IsRecordEmpty(const PROFILE_RECORD& record);
    // 1 when record n holds the same strings as record, or n is not an index.
    int32_t IsRecordEqual(int32_t n, const PROFILE_RECORD& record) const;

    // Field reads. Outside the groups, languages and indexes of the tables
    // the text is empty; index kPhoneBookIndex and above on the personal and
    // company groups gives the phone-book QR text (form 1 the MEMORY form,
    // else MECARD).
    static std::string GetField(const PROFILE_RECORD& record, int32_t group, int32_t language, int32_t index,
                                int32_t form = 0);
    std::string GetFieldByIndex(int32_t n, int32_t group, int32_t language, int32_t index, int32_t form = 0) const;
    static std::string GetFieldByPosition(const PROFILE_RECORD& record, int32_t group, int32_t language,
                                          int32_t position);
    static std::string BuildQrText(const PROFILE_RECORD& record, int32_t group, int32_t language, int32_t form);
    static std::string GetQrName(const PROFILE_RECORD& record, int32_t language);
    static std::string GetQrReading(const PROFILE_RECORD& record, int32_t language);
    static std::string GetQrTel(const PROFILE_RECORD& record, int32_t group, int32_t language);
    static std::string GetQrMobile(const PROFILE_RECORD& record, int32_t group, int32_t language);
    static std::string GetQrMail(const PROFILE_RECORD& record, int32_t group, int32_t language);
    static std::string GetQrNote(const PROFILE_RECORD& record, int32_t group, int32_t language);

    // The card-data file (CardDataFile.cpp).
    enum class LoadResult {
        loaded,     // read completely
        missing,    // no such file: the store is unchanged
        cannotOpen, // the file exists but cannot be read
        foreign,    // not a card-data file: no record read
        damaged,    // short or damaged: the complete records before the damage are kept
    };
    static constexpr const char* kFileName = "KADRI.PFD";
    // The card-data file of a user data folder.
    static std::filesystem::path DefaultPath(const std::filesystem::path& userDataFolder);
    // Appends the records of file to the store (callers empty it first).
    // Afterwards the store writes the current layout. When the file exists
    // but cannot be read (cannotOpen), readFailure, when given, receives the
    // read's exception (FileOpenError, FileTooLargeError …): why.
    LoadResult Load(const std::filesystem::path& file, std::exception_ptr* readFailure = nullptr);
    // Writes the whole store; the previous file is replaced only when all
    // was written. 1 on success, 0 when the old file (if any) was kept.
    int32_t Save(const std::filesystem::path& file) const;
    // The file's bytes: header, version, count and records.
    std::vector<uint8_t> ToBytes() const;
    // Reads bytes as Load reads a file.
    LoadResult FromBytes(std::vector<uint8_t> bytes, const std::string& fileName = {});

private:
    std::vector<std::unique_ptr<PROFILE_RECORD>> m_records;
    uint16_t m_version = kVersion;
};
