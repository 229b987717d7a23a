/*
 * Owns the persons as unique_ptr records whose vector positions are the store's indexes. Per group
 * and language, it also describes the person fields: their display names, their kinds, and the map
 * from the editor's form positions to slots. Methods that take an index check it through GetRecord
 * and do nothing, or return 0, -1 or an empty text, when it is out of range. Records carry two
 * marks in flags, selected and current. GetField returns stored texts, and from kPhoneBookIndex on
 * a phone-book QR text assembled from the name, reading, contact and note slots.
 */
#include "persons/ProfileStore.h"

#include "codes/QrData.h"
#include "framework/strings/WidthConversion.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <array>

namespace {

// Display names of one (group, language), converted once to CP932.
struct NameTable {
    explicit NameTable(std::initializer_list<const char*> utf8)
    {
        for (const char* name : utf8)
            names.push_back(Sjis(name));
    }
    std::vector<std::string> names;
};

// Any group other than names, images and company gets the personal tables; the image names are
// shared by both languages.
const NameTable& Names(int32_t group, int32_t language)
{
    static const NameTable namesJa{"名前", "フリガナ"};
    static const NameTable namesEn{"NAME", "NICKNAME"};
    static const NameTable images{"イメージ１", "イメージ２", "イメージ３", ""};
    static const NameTable personalJa{"郵便番号", "住所1", "住所2", "個人TEL", "携帯電話", "個人FAX", "e-メール",
                                      "ホームページ", "SNS ID", "メモ1", "メモ2", "メモ3", "メモ4", "メモ5", "メモ6"};
    static const NameTable personalEn{"ZIP", "ADDRESS1", "ADDRESS2", "TEL", "MOBILE", "FAX", "E-MAIL", "HOME PAGE",
                                      "SNS ID", "MEMO1", "MEMO2", "MEMO3", "MEMO4", "MEMO5", "MEMO6"};
    static const NameTable companyJa{"会社名1", "会社名2", "部署名1", "部署名2", "役職", "会社郵便番号",
                                     "会社住所1", "会社住所2", "会社TEL", "会社携帯電話", "会社FAX",
                                     "会社e-メール", "会社ホームページ", "会社メモ1", "会社メモ2"};
    static const NameTable companyEn{"COMPANY NAME1", "COMPANY NAME2", "SECTION1", "SECTION2", "POSITION", "ZIP",
                                     "ADDRESS1(Company)", "ADDRESS2(Company)", "TEL(Company)", "MOBILE(Company)",
                                     "FAX(Company)", "E-MAIL(Company)", "HOME PAGE(Company)", "MEMO1(Company)",
                                     "MEMO2(Company)"};
    const bool english = language != 0;
    switch (group) {
    case kGroupNames: return english ? namesEn : namesJa;
    case kGroupImages: return images;
    case kGroupCompany: return english ? companyEn : companyJa;
    default: return english ? personalEn : personalJa;
    }
}

// Entries past the listed initializers are zero, as in the last six personal and last two company
// kinds. English names are all kFieldText.
constexpr std::array<int32_t, 2> kNameKindsJa{kFieldName, kFieldText};
constexpr std::array<int32_t, 4> kImageKinds{kFieldImage, kFieldImage, kFieldImage, kFieldText};
constexpr std::array<int32_t, 15> kPersonalKinds{kFieldPostalCode, kFieldAddress1, kFieldAddress2, kFieldTel,
                                                 kFieldMobile, kFieldFax, kFieldMail, kFieldHomePage, kFieldSnsId};
constexpr std::array<int32_t, 15> kCompanyKinds{kFieldText, kFieldText, kFieldText, kFieldText, kFieldText,
                                                kFieldPostalCode, kFieldAddress1, kFieldAddress2, kFieldTel,
                                                kFieldMobile, kFieldFax, kFieldMail, kFieldHomePage};

// Slots of the editor's form positions 0-13; -1 where the group has no box.
constexpr std::array<int32_t, 14> kPersonalPositions{0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1, -1, 8};
// Position 13 maps to each group's note slot (8 and 13); company positions 0-7 reach slots 5-12
// and positions 8-12 reach slots 0-4.
constexpr std::array<int32_t, 14> kCompanyPositions{5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 13};

// An index outside the table gives the fallback: -1 for positions and kFieldText for kinds.
template <std::size_t N>
int32_t At(const std::array<int32_t, N>& table, int32_t index, int32_t outside)
{
    return index >= 0 && std::size_t(index) < N ? table[std::size_t(index)] : outside;
}

bool IsLanguage(int32_t language) { return language == 0 || language == 1; }

std::string FieldText(const PROFILE_RECORD& record, int32_t group, int32_t language, int32_t index)
{
    return std::string(record.Text(PROFILE_RECORD::TextAt(group, language, index)));
}

} // namespace

// Language must be 0 or 1 and the index must lie within the group, else -1. Text answers -1 with
// an empty view, so FieldText gives an empty text for any bad coordinate.
int32_t PROFILE_RECORD::TextAt(int32_t group, int32_t language, int32_t index)
{
    if (!IsLanguage(language) || index < 0)
        return -1;
    switch (group) {
    case kGroupNames: return index < 2 ? NameAt(language, index) : -1;
    case kGroupImages: return index < kImages ? ImageAt(index) : -1;
    case kGroupPersonal:
    case kGroupCompany: return index < kSlots ? FieldAt(group, language, index) : -1;
    default: return -1;
    }
}

// These counts cover names 2, the first 3 of the 4 image names, 9 of the 15 personal names and 13
// of the 15 company names; unknown groups count as personal.
int32_t CProfileStore::GetFieldCount(int32_t group)
{
    switch (group) {
    case kGroupNames: return 2;
    case kGroupImages: return 3;
    case kGroupCompany: return 13;
    default: return 9;
    }
}

std::span<const std::string> CProfileStore::GetFieldNames(int32_t group, int32_t language, int32_t* count)
{
    if (count)
        *count = GetFieldCount(group);
    // The span covers the whole table and can be longer than count.
    return Names(group, language).names;
}

int32_t CProfileStore::GetFieldKind(int32_t group, int32_t language, int32_t index)
{
    switch (group) {
    case kGroupNames: return language == 0 ? At(kNameKindsJa, index, kFieldText) : kFieldText;
    case kGroupImages: return At(kImageKinds, index, kFieldText);
    case kGroupCompany: return At(kCompanyKinds, index, kFieldText);
    default: return At(kPersonalKinds, index, kFieldText);
    }
}

int32_t CProfileStore::IsFieldListed(int32_t group, int32_t language, int32_t index)
{
    // English lists hide the personal and company postal code fields, at index 0 and 5.
    if (language == 1 && ((group == kGroupPersonal && index == 0) || (group == kGroupCompany && index == 5)))
        return 0;
    return 1;
}

int32_t CProfileStore::PositionToSlot(int32_t group, int32_t position)
{
    return At(group == kGroupPersonal ? kPersonalPositions : kCompanyPositions, position, -1);
}

// Contact slots: personal telephone 3, mobile 4 (telephone + 1), mail 6, note 8; company 8, 9, 11,
// 13.
int32_t CProfileStore::TelSlot(int32_t group) { return group == kGroupCompany ? 8 : 3; }
int32_t CProfileStore::MailSlot(int32_t group) { return group == kGroupCompany ? 11 : 6; }
int32_t CProfileStore::NoteSlot(int32_t group) { return group == kGroupCompany ? 13 : 8; }

PROFILE_RECORD* CProfileStore::GetRecord(int32_t n) const
{
    return n >= 0 && n < GetCount() ? m_records[std::size_t(n)].get() : nullptr;
}

void CProfileStore::AddRecord(std::unique_ptr<PROFILE_RECORD> record) { m_records.push_back(std::move(record)); }

// The record is moved only on success; for a bad index the caller keeps it, which is why it is
// taken by reference.
int32_t CProfileStore::InsertRecordBefore(int32_t n, std::unique_ptr<PROFILE_RECORD>& record)
{
    if (!GetRecord(n))
        return 0;
    m_records.insert(m_records.begin() + n, std::move(record));
    return 1;
}

int32_t CProfileStore::InsertRecordAfter(int32_t n, std::unique_ptr<PROFILE_RECORD>& record)
{
    if (!GetRecord(n))
        return 0;
    m_records.insert(m_records.begin() + n + 1, std::move(record));
    return 1;
}

// The unique_ptr assignment destroys the old record, so outside pointers to it must be replaced.
void CProfileStore::ReplaceRecord(int32_t n, std::unique_ptr<PROFILE_RECORD> record)
{
    if (GetRecord(n))
        m_records[std::size_t(n)] = std::move(record);
}

void CProfileStore::RemoveRecord(int32_t n)
{
    if (GetRecord(n))
        m_records.erase(m_records.begin() + n);
}

int32_t CProfileStore::IndexOf(const PROFILE_RECORD* record) const
{
    // Lookup is by address and linear in the store size; -1 for a record the store does not own.
    const auto found = std::ranges::find_if(m_records, [&](const auto& own) { return own.get() == record; });
    return found == m_records.end() ? -1 : int32_t(found - m_records.begin());
}

void CProfileStore::CopyFrom(const CProfileStore& other)
{
    // Copying into itself is skipped because clearing first would destroy the source's records.
    if (&other == this)
        return;
    m_records.clear();
    m_version = other.m_version;
    m_records.reserve(other.m_records.size());
    for (const auto& record : other.m_records)
        m_records.push_back(std::make_unique<PROFILE_RECORD>(*record));
}

int32_t CProfileStore::IsSelected(int32_t n) const
{
    const PROFILE_RECORD* record = GetRecord(n);
    return record && (record->flags & PROFILE_RECORD::kSelected) ? 1 : 0;
}

int32_t CProfileStore::IsCurrent(int32_t n) const
{
    const PROFILE_RECORD* record = GetRecord(n);
    return record && (record->flags & PROFILE_RECORD::kCurrent) ? 1 : 0;
}

int32_t CProfileStore::FindCurrent() const
{
    for (int32_t n = 0; n < GetCount(); ++n)
        if (IsCurrent(n))
            return n;
    return -1;
}

// A negative n marks every record and, with clearCurrent, drops every current mark. For one
// record, the current marks are dropped only when it is being selected.
void CProfileStore::SetSelected(int32_t n, int32_t on, int32_t clearCurrent)
{
    auto mark = [on](PROFILE_RECORD& record) {
        record.flags = on ? uint16_t(record.flags | PROFILE_RECORD::kSelected)
                          : uint16_t(record.flags & ~PROFILE_RECORD::kSelected);
    };
    if (n < 0) {
        for (auto& record : m_records) {
            mark(*record);
            if (clearCurrent)
                record->flags &= uint16_t(~PROFILE_RECORD::kCurrent);
        }
        return;
    }
    PROFILE_RECORD* record = GetRecord(n);
    if (!record)
        return;
    if (clearCurrent && on)
        for (auto& each : m_records)
            each->flags &= uint16_t(~PROFILE_RECORD::kCurrent);
    mark(*record);
}

void CProfileStore::SetCurrent(int32_t n, int32_t on)
{
    // With a negative n, every current mark is cleared when on is 0, and nothing happens
    // otherwise. Turning one record on first clears selected and current on every record, so it
    // ends as the only selected one.
    if (n < 0) {
        if (!on)
            for (auto& record : m_records)
                record->flags &= uint16_t(~PROFILE_RECORD::kCurrent);
        return;
    }
    PROFILE_RECORD* record = GetRecord(n);
    if (!record)
        return;
    if (!on) {
        record->flags &= uint16_t(~PROFILE_RECORD::kCurrent);
        return;
    }
    for (auto& each : m_records)
        each->flags &= uint16_t(~(PROFILE_RECORD::kSelected | PROFILE_RECORD::kCurrent));
    record->flags |= PROFILE_RECORD::kSelected | PROFILE_RECORD::kCurrent;
}

// Assigning a default-constructed record empties its block.
void CProfileStore::ClearRecord(PROFILE_RECORD& record) { record = PROFILE_RECORD(); }

int32_t CProfileStore::IsRecordEmpty(const PROFILE_RECORD& record) { return record.HasText() ? 0 : 1; }

int32_t CProfileStore::IsRecordEqual(int32_t n, const PROFILE_RECORD& record) const
{
    const PROFILE_RECORD* own = GetRecord(n);
    // A missing record counts as equal, so Commit makes no change for it.
    return !own || own->SameTexts(record) ? 1 : 0;
}

std::string CProfileStore::GetField(const PROFILE_RECORD& record, int32_t group, int32_t language, int32_t index,
                                    int32_t form)
{
    // Personal and company indexes from kPhoneBookIndex up give the generated QR text instead of a
    // stored value.
    if ((group == kGroupPersonal || group == kGroupCompany) && index >= kPhoneBookIndex)
        return BuildQrText(record, group, language, form);
    return FieldText(record, group, language, index);
}

std::string CProfileStore::GetFieldByIndex(int32_t n, int32_t group, int32_t language, int32_t index,
                                           int32_t form) const
{
    const PROFILE_RECORD* record = GetRecord(n);
    return record ? GetField(*record, group, language, index, form) : std::string();
}

std::string CProfileStore::GetFieldByPosition(const PROFILE_RECORD& record, int32_t group, int32_t language,
                                              int32_t position)
{
    return GetField(record, group, language, PositionToSlot(group, position), 0);
}

std::string CProfileStore::GetQrName(const PROFILE_RECORD& record, int32_t language)
{
    return FieldText(record, kGroupNames, language, 0);
}

std::string CProfileStore::GetQrReading(const PROFILE_RECORD& record, int32_t language)
{
    return FieldText(record, kGroupNames, language, 1);
}

std::string CProfileStore::GetQrTel(const PROFILE_RECORD& record, int32_t group, int32_t language)
{
    return FieldText(record, group, language, TelSlot(group));
}

std::string CProfileStore::GetQrMobile(const PROFILE_RECORD& record, int32_t group, int32_t language)
{
    return FieldText(record, group, language, TelSlot(group) + 1);
}

std::string CProfileStore::GetQrMail(const PROFILE_RECORD& record, int32_t group, int32_t language)
{
    return FieldText(record, group, language, MailSlot(group));
}

std::string CProfileStore::GetQrNote(const PROFILE_RECORD& record, int32_t group, int32_t language)
{
    return FieldText(record, group, language, NoteSlot(group));
}

// Labels are cut from the contact values so the QR holds the bare values. The reading is converted
// strictly to half-width and kept as stored when that conversion fails. Only the low byte of form
// is read: 1 selects phoneBookForm 1 and any other value 0, so 0x101 also gives 1.
std::string CProfileStore::BuildQrText(const PROFILE_RECORD& record, int32_t group, int32_t language, int32_t form)
{
    std::string tel = GetQrTel(record, group, language);
    std::string mobile = GetQrMobile(record, group, language);
    std::string mail = GetQrMail(record, group, language);
    StripContactLabel(language, 0, tel);
    StripContactLabel(language, 1, mobile);
    StripContactLabel(language, 2, mail);
    const std::string stored = GetQrReading(record, language);
    std::string reading;
    if (!ToHalfWidthStrict(stored, reading))
        reading = stored;

    QR_DATA data;
    data.kind = qrContact;
    data.fields = {GetQrName(record, language), reading, tel, mobile, mail, "", GetQrNote(record, group, language)};
    QR_SETTINGS settings = MakeFreshQrSettings();
    settings.phoneBookForm = (form & 0xFF) == 1 ? 1 : 0;
    // The :: selects the global BuildQrText, not this member of the same name.
    return ::BuildQrText(nullptr, settings, data);
}
