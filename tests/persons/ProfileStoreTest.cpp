// The person record and store: field tables, field reads, flags, copies.
#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"

#include <gtest/gtest.h>

namespace {

// Builds a record whose only text is the name at language 0, index 0, with the given flags. The
// store takes it as a unique_ptr, so each call gives a fresh record.
std::unique_ptr<PROFILE_RECORD> Person(const std::string& name, uint16_t flags = 0)
{
    auto record = std::make_unique<PROFILE_RECORD>();
    record->SetName(0, 0, name);
    record->flags = flags;
    return record;
}

// Adds one record per name in order, so record n holds names[n] and every flag starts at 0.
CProfileStore StoreOf(std::initializer_list<const char*> names)
{
    CProfileStore store;
    for (const char* name : names)
        store.AddRecord(Person(name));
    return store;
}

// Collects every record's flags in store order, so one vector comparison can check the chosen and
// current state of the whole store.
std::vector<int32_t> Flags(const CProfileStore& store)
{
    std::vector<int32_t> flags;
    for (int32_t n = 0; n < store.GetCount(); ++n)
        flags.push_back(store.GetRecord(n)->flags);
    return flags;
}

TEST(ProfileStore, FieldTables)
{
    EXPECT_EQ(PROFILE_RECORD::kStringCount, 68) << "4 names, 60 fields, 4 images";
    struct Count { int32_t group, count; };
    // Groups 5 and -7 lie outside -2 to 1 and report 9 fields, the same count as group 0.
    for (const Count c : {Count{-2, 2}, Count{-1, 3}, Count{0, 9}, Count{1, 13}, Count{5, 9}, Count{-7, 9}})
        EXPECT_EQ(CProfileStore::GetFieldCount(c.group), c.count) << c.group;

    int32_t count = 0;
    // The name list runs to 15 entries while the count reports 13, so indexes 13 and 14 still have
    // names (for example 0/0/14 is メモ6).
    auto names = CProfileStore::GetFieldNames(1, 1, &count);
    EXPECT_EQ(count, 13);
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names[12], "HOME PAGE(Company)");
    EXPECT_EQ(CProfileStore::GetFieldNames(0, 0)[8], "SNS ID");
    EXPECT_EQ(CProfileStore::GetFieldNames(0, 0)[14], Sjis("メモ6"));
    EXPECT_EQ(CProfileStore::GetFieldNames(-2, 0)[1], Sjis("フリガナ"));
    EXPECT_EQ(CProfileStore::GetFieldNames(-1, 1)[0], Sjis("イメージ１")) << "one image table for both languages";
    EXPECT_EQ(CProfileStore::GetFieldNames(-1, 0)[3], "");

    struct Kind { int32_t group, language, index, kind; };
    // Only group -2, language 0, index 0 is a name kind; indexes past the table (15) or negative
    // (-1) fall back to kFieldText.
    const Kind kinds[] = {
        {-2, 0, 0, kFieldName}, {-2, 1, 0, kFieldText}, {-2, 0, 1, kFieldText}, {-1, 1, 2, kFieldImage},
        {-1, 0, 3, kFieldText}, {0, 0, 0, kFieldPostalCode}, {0, 1, 4, kFieldMobile}, {0, 1, 8, kFieldSnsId},
        {0, 0, 9, kFieldText},  {1, 1, 5, kFieldPostalCode}, {1, 0, 12, kFieldHomePage}, {1, 0, 13, kFieldText},
        {0, 0, 15, kFieldText}, {0, 0, -1, kFieldText},
    };
    for (const Kind& k : kinds)
        EXPECT_EQ(CProfileStore::GetFieldKind(k.group, k.language, k.index), k.kind)
            << k.group << "/" << k.language << "/" << k.index;

    // The same index can be listed in language 0 and unlisted in language 1, as slots 0 and 5
    // show.
    EXPECT_EQ(CProfileStore::IsFieldListed(0, 1, 0), 0);
    EXPECT_EQ(CProfileStore::IsFieldListed(1, 1, 5), 0);
    EXPECT_EQ(CProfileStore::IsFieldListed(0, 0, 0), 1);
    EXPECT_EQ(CProfileStore::IsFieldListed(1, 0, 5), 1);

    // Form positions map to slots. Personal positions 8 to 12 have no slot, and 13 maps to 8.
    // Company positions 0 to 7 map to slots 5 to 12, and 8 to 12 map to 0 to 4. For example,
    // company position 8 gives slot 0.
    const int32_t personal[] = {0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1, -1, 8};
    const int32_t company[] = {5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 13};
    for (int32_t position = 0; position < 14; ++position) {
        EXPECT_EQ(CProfileStore::PositionToSlot(0, position), personal[position]);
        EXPECT_EQ(CProfileStore::PositionToSlot(1, position), company[position]);
    }
    EXPECT_EQ(CProfileStore::PositionToSlot(1, 14), -1);
    // Packs three slots into one number: company TEL 8, mail 11 and note 13 give 800 + 110 + 13.
    // For personal, 368 reads as TEL 3, mail 6 and note 8.
    EXPECT_EQ(CProfileStore::TelSlot(1) * 100 + CProfileStore::MailSlot(1) * 10 + CProfileStore::NoteSlot(1), 800 + 110 + 13);
    EXPECT_EQ(CProfileStore::TelSlot(0) * 100 + CProfileStore::MailSlot(0) * 10 + CProfileStore::NoteSlot(0), 368);
    EXPECT_EQ(CProfileStore::TelSlot(7), 3) << "any other group is read as personal";
}

TEST(ProfileStore, GetFieldAddressesEveryStringAndNothingOutside)
{
    PROFILE_RECORD record;
    record.SetName(1, 1, "nick");
    record.SetImage(3, "spare");
    record.SetField(0, 1, 14, "memo6");
    record.SetField(1, 0, 0, "company");
    struct Case { int32_t group, language, index; const char* text; };
    // The image group reads the same spare slot in both languages. Index 15 is outside only for
    // groups -2 and -1, because groups 0 and 1 use it for the QR text in the next test.
    const Case cases[] = {
        {-2, 1, 1, "nick"}, {-1, 0, 3, "spare"}, {-1, 1, 3, "spare"}, {0, 1, 14, "memo6"}, {1, 0, 0, "company"},
        // Outside the record: groups -2 and -1 at index 15 and up, unknown
        // groups and languages, negative indexes.
        {-2, 0, 15, ""}, {-1, 0, 15, ""}, {-2, 0, 2, ""}, {-1, 0, 4, ""}, {-3, 0, 0, ""}, {2, 0, 0, ""},
        {0, 2, 0, ""}, {0, -1, 0, ""}, {0, 0, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CProfileStore::GetField(record, c.group, c.language, c.index), c.text)
            << c.group << "/" << c.language << "/" << c.index;
    // Position 8 of the company group goes through PositionToSlot to slot 0, where "company" was
    // stored.
    EXPECT_EQ(CProfileStore::GetFieldByPosition(record, 1, 0, 8), "company");
    // Personal position 9 maps to slot -1, so the read yields an empty string.
    EXPECT_EQ(CProfileStore::GetFieldByPosition(record, 0, 0, 9), "") << "personal has no company-name box";

    CProfileStore store;
    store.AddRecord(std::make_unique<PROFILE_RECORD>(record));
    EXPECT_EQ(store.GetFieldByIndex(0, -2, 1, 1), "nick");
    // A record index past the one stored record reads as an empty string instead of failing.
    EXPECT_EQ(store.GetFieldByIndex(1, -2, 1, 1), "");
}

TEST(ProfileStore, PhoneBookQrTextOfEachGroup)
{
    PROFILE_RECORD record;
    record.SetName(0, 0, Sjis("甲 乙"));
    record.SetName(0, 1, Sjis("コウ オツ"));
    record.SetField(0, 0, 3, "Tel/Fax:03-1111");
    record.SetField(0, 0, 4, Sjis("携帯電話090"));
    record.SetField(0, 0, 6, "E-mail:a@b.jp");
    record.SetField(0, 0, 8, "sns;id");
    record.SetField(1, 0, 8, "TEL.06-2222");
    record.SetField(1, 0, 9, "070");
    record.SetField(1, 0, 11, "c@d.jp");
    record.SetField(1, 0, 13, "note");
    // Index 15 builds MECARD text from the names and that group's own contact slots. Labels such
    // as "Tel/Fax:" and "携帯電話" are removed, hyphens are dropped (03-1111 becomes 031111), and a
    // ";" inside the note is escaped as "\;".
    EXPECT_EQ(CProfileStore::GetField(record, 0, 0, 15),
              Sjis("MECARD:N:甲,乙;SOUND:ｺｳ ｵﾂ;TEL:031111;TEL:090;EMAIL:a@b.jp;NOTE:sns\\;id;;"))
        << "the longest label is cut off; the reading becomes half-width";
    EXPECT_EQ(CProfileStore::GetField(record, 1, 0, 15),
              Sjis("MECARD:N:甲,乙;SOUND:ｺｳ ｵﾂ;TEL:062222;TEL:070;EMAIL:c@d.jp;NOTE:note;;"));
    // Index 16 with form 0x101 gives a line-based form instead, with the note first, then the
    // names, mail and the numbered telephones.
    EXPECT_EQ(CProfileStore::GetField(record, 1, 0, 16, 0x101),
              Sjis("MEMORY:note\r\nNAME1:甲 乙\r\nNAME2:ｺｳ ｵﾂ\r\nMAIL1:c@d.jp\r\nTEL1:062222\r\nTEL2:070\r\n"))
        << "only the low byte of the form counts";

    // A reading the strict conversion takes gives voiced hiragana without
    // their mark; one it refuses goes to the QR text as stored, where the
    // general conversion keeps the marks and drops what stays double-byte.
    const struct {
        const char* reading;
        const char* sound;
    } readings[] = {{"がっこう", "SOUND:ｶｯｺｳ;"}, {"がっこう山", "SOUND:ｶﾞｯｺｳ;"}, {"山田", ""}};
    for (const auto& c : readings) {
        record.SetName(0, 1, Sjis(c.reading));
        // The expected text carries the company contacts (062222, 070), matching the group 1 text
        // above.
        EXPECT_EQ(CProfileStore::BuildQrText(record, 1, 0, 0),
                  Sjis(std::string("MECARD:N:甲,乙;") + c.sound + "TEL:062222;TEL:070;EMAIL:c@d.jp;NOTE:note;;"))
            << c.reading;
    }
}

TEST(ProfileStore, ChoosingAndCurrentPersons)
{
    CProfileStore store = StoreOf({"a", "b", "c"});
    // Making a person current sets flags to 3, while a chosen-only person holds 1.
    store.SetCurrent(1, 1);
    EXPECT_EQ(Flags(store), (std::vector<int32_t>{0, 3, 0}));
    store.SetSelected(2, 1, 0);
    EXPECT_EQ(Flags(store), (std::vector<int32_t>{0, 3, 1})) << "a second chosen person keeps the current one";
    EXPECT_EQ(store.FindCurrent(), 1);
    // Encodes three reads as one number: selected 1, current 0 and out-of-range index 3 read as 0,
    // giving 1.
    EXPECT_EQ(store.IsSelected(2) + store.IsCurrent(2) * 10 + store.IsSelected(3), 1);
    store.SetSelected(0, 1, 1);
    // Clear-current drops record 1's current bit but keeps its selected bit, so it goes from 3 to
    // 1.
    EXPECT_EQ(Flags(store), (std::vector<int32_t>{1, 1, 1})) << "choosing with clear-current";
    EXPECT_EQ(store.FindCurrent(), -1);
    store.SetCurrent(2, 1);
    // Index -1 addresses every record, so switching off clears all three.
    store.SetSelected(-1, 0, 1);
    EXPECT_EQ(Flags(store), (std::vector<int32_t>{0, 0, 0}));
    store.SetSelected(-1, 1, 0);
    store.SetCurrent(0, 1);
    store.SetCurrent(0, 0);
    // After everyone is selected, making record 0 current and then switching it off leaves only
    // record 0 selected.
    EXPECT_EQ(Flags(store), (std::vector<int32_t>{1, 0, 0}));
    store.SetCurrent(1, 1);
    store.SetCurrent(-1, 1);
    EXPECT_EQ(Flags(store), (std::vector<int32_t>{0, 3, 0})) << "n < 0 with on does nothing";
    store.SetCurrent(-1, 0);
    store.SetCurrent(7, 1);
    store.SetSelected(7, 1, 1);
    // Index 7 lies past the three records. After the sequence, record 1 keeps only its selected
    // bit.
    EXPECT_EQ(Flags(store), (std::vector<int32_t>{0, 1, 0}));
}

TEST(ProfileStore, RecordsEmptinessAndEquality)
{
    PROFILE_RECORD record;
    record.flags = 3;
    // Emptiness looks only at the texts, so a record whose only content is flags 3 is empty.
    EXPECT_EQ(CProfileStore::IsRecordEmpty(record), 1) << "flags do not count";
    record.SetImage(3, "x");
    EXPECT_EQ(CProfileStore::IsRecordEmpty(record), 0) << "the spare image slot counts";
    CProfileStore::ClearRecord(record);
    EXPECT_EQ(record.flags, 0);
    EXPECT_EQ(CProfileStore::IsRecordEmpty(record), 1);

    CProfileStore store = StoreOf({"a"});
    // The comparison takes record 0's copy. Flags are ignored, a differing language 1 memo slot
    // counts, and a missing index reads as equal.
    PROFILE_RECORD other = *store.GetRecord(0);
    other.flags = 1;
    EXPECT_EQ(store.IsRecordEqual(0, other), 1) << "flags do not count";
    other.SetField(1, 1, 14, "z");
    EXPECT_EQ(store.IsRecordEqual(0, other), 0);
    EXPECT_EQ(store.IsRecordEqual(5, other), 1) << "no such record";
}

TEST(ProfileStore, ListOperationsAndDeepCopies)
{
    CProfileStore store = StoreOf({"b", "d"});
    auto a = Person("a");
    // On success the store takes ownership and nulls the caller's pointer. Trace: {b,d} becomes
    // a,b,d, then a,b,c,d after the insert after 1.
    EXPECT_EQ(store.InsertRecordBefore(0, a), 1);
    EXPECT_EQ(a, nullptr);
    auto c = Person("c");
    EXPECT_EQ(store.InsertRecordAfter(1, c), 1);
    auto lost = Person("x");
    // With four records, after index 4 and before -1 are both rejected and return 0.
    EXPECT_EQ(store.InsertRecordAfter(4, lost), 0);
    EXPECT_EQ(store.InsertRecordBefore(-1, lost), 0);
    ASSERT_NE(lost, nullptr) << "a record that found no place stays with the caller";
    // Replacing index 3 turns d into D, while index 9 past the end changes nothing.
    store.ReplaceRecord(3, Person("D"));
    store.ReplaceRecord(9, Person("y"));
    std::string order;
    for (int32_t n = 0; n < store.GetCount(); ++n)
        order += store.GetRecord(n)->Name(0, 0);
    EXPECT_EQ(order, "abcD");
    EXPECT_EQ(store.IndexOf(store.GetRecord(2)), 2);
    EXPECT_EQ(store.IndexOf(lost.get()), -1);
    EXPECT_EQ(store.GetRecord(4), nullptr);
    EXPECT_EQ(store.GetRecord(-1), nullptr);

    store.GetRecord(0)->flags = 3;
    CProfileStore copy;
    copy.AddRecord(Person("old"));
    // CopyFrom discards "old" and copies all four records. Changing the copy's name later leaves
    // the store's record "a" untouched.
    copy.CopyFrom(store);
    ASSERT_EQ(copy.GetCount(), 4);
    EXPECT_EQ(copy.GetRecord(0)->flags, 3) << "flags are copied";
    copy.GetRecord(0)->SetName(0, 0, "changed");
    copy.RemoveRecord(3);
    // Removing index 8 past the end is ignored, so only one removal shows in the count of 3.
    copy.RemoveRecord(8);
    EXPECT_EQ(store.GetRecord(0)->Name(0, 0), "a");
    EXPECT_EQ(store.GetCount(), 4);
    EXPECT_EQ(copy.GetCount(), 3);
    copy.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 0);
}

} // namespace

TEST(ProfileRecord, TextsInOneBlockAtEveryLength)
{
    // Lengths at the edges of the one-, two- and three-byte length forms.
    const std::size_t lengths[] = {0, 1, 127, 128, 16383, 16384, 0x10000};
    PROFILE_RECORD record;
    EXPECT_EQ(record.BlockSize(), 0u) << "a person without text has no block";
    // The 68 strings cycle through the seven lengths by index mod 7, each filled with its own
    // letter, so a misplaced text shows up.
    for (int32_t i = 0; i < PROFILE_RECORD::kStringCount; ++i)
        record.SetText(i, std::string(lengths[std::size_t(i) % std::size(lengths)], char('a' + i % 26)));
    for (int32_t i = 0; i < PROFILE_RECORD::kStringCount; ++i)
        EXPECT_EQ(record.Text(i), std::string(lengths[std::size_t(i) % std::size(lengths)], char('a' + i % 26))) << i;
    PROFILE_RECORD copy = record;
    EXPECT_TRUE(copy.SameTexts(record));
    // Changing one text must repack the block without disturbing its neighbours 4 and 6.
    copy.SetText(5, "changed");
    EXPECT_FALSE(copy.SameTexts(record));
    EXPECT_EQ(copy.Text(4), record.Text(4));
    EXPECT_EQ(copy.Text(6), record.Text(6));
    // Emptying every text leaves no block; a short person costs little more than its text.
    for (int32_t i = 0; i < PROFILE_RECORD::kStringCount; ++i)
        copy.SetText(i, {});
    EXPECT_FALSE(copy.HasText());
    PROFILE_RECORD shortPerson;
    shortPerson.SetName(0, 0, "ab");
    shortPerson.SetField(1, 1, 14, "c");
    // Two non-empty texts holding three characters in all are expected to need 9 + 3 + 2 bytes.
    EXPECT_EQ(shortPerson.BlockSize(), 9u + 3u + 2u);
    // Unpack yields the texts in slot order, so FieldAt gives the position of company memo 14.
    EXPECT_EQ(shortPerson.Unpack()[std::size_t(PROFILE_RECORD::FieldAt(1, 1, 14))], "c");
}

