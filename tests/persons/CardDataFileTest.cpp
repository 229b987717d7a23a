// The card-data file KADRI.PFD on exact bytes: fixtures of the documented
// layout, round trips, damaged and foreign files, and saves that fail.
#include "persons/CardDataFile.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using test_support::Hex;
using test_support::ToHex;
using Result = CProfileStore::LoadResult;

// The 32 leading bytes every file must start with, text followed by NUL padding; a difference
// anywhere, padding included, makes a load report foreign.
const std::string kHeader = "4B616472694361726420 50726F66696C652044617461 00000000000000000000"; // "KadriCard Profile Data"

// A record of the given flags whose strings are all empty; version 0x100
// records hold no image strings.
std::string EmptyRecordHex(const std::string& flags, int32_t strings = 68)
{
    // Each empty string is a single zero length byte, so an empty record is 2 flag bytes plus one
    // byte per string: 70 bytes for the 68 strings of the current layout, and 66 for the 64
    // strings of version 0x100.
    std::string hex = flags;
    for (int32_t i = 0; i < strings; ++i)
        hex += " 00";
    return hex;
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    // The stream truncates an existing file, so this plants exactly the given bytes in place of
    // whatever was there.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A store whose strings cover every length form and every field.
CProfileStore SampleStore(int32_t persons = 3)
{
    // Every fifth string is empty and the rest hold CP932 text with a number unique to each person
    // and string; flags cycle through 0 to 3.
    CProfileStore store;
    for (int32_t n = 0; n < persons; ++n) {
        auto record = std::make_unique<PROFILE_RECORD>();
        for (int32_t i = 0; i < PROFILE_RECORD::kStringCount; ++i)
            record->SetText(i, (i % 5 == 0) ? "" : Sjis("山田") + std::to_string(n * 100 + i));
        record->flags = uint16_t(n % 4);
        store.AddRecord(std::move(record));
    }
    // Record 0 also gets a 255-byte field, a 0x10000-byte field and a non-empty image string, so
    // the one-byte, three-byte and seven-byte length forms all appear.
    if (persons > 0) {
        store.GetRecord(0)->SetField(0, 0, 9, std::string(255, 'x'));
        store.GetRecord(0)->SetField(0, 0, 10, std::string(0x10000, 'y'));
        store.GetRecord(0)->SetImage(3, "spare");
    }
    return store;
}

TEST(CardDataFile, EmptyStoreIsTheHeaderVersionAndCount)
{
    CProfileStore store;
    const std::vector<uint8_t> bytes = store.ToBytes();
    // 32 header bytes, then the version 0x200 as two little-endian bytes, then a four-byte record
    // count of 0, which makes 38 bytes.
    EXPECT_EQ(ToHex(bytes), ToHex(Hex(kHeader + "0002 00000000")));
    EXPECT_EQ(bytes.size(), 38u);
    CProfileStore back;
    EXPECT_EQ(back.FromBytes(bytes), Result::loaded);
    EXPECT_EQ(back.GetCount(), 0);
}

TEST(CardDataFile, RecordLayoutAndStringLengthForms)
{
    CProfileStore store;
    store.AddRecord(std::make_unique<PROFILE_RECORD>());
    EXPECT_EQ(store.ToBytes().size(), 38u + 2 + 68) << "flags and 68 one-byte zero lengths";

    PROFILE_RECORD& record = *store.GetRecord(0);
    record.flags = 3;
    record.SetName(0, 0, "A");
    record.SetField(0, 0, 0, std::string(254, 'b'));
    record.SetField(1, 1, 14, std::string(255, 'c'));
    record.SetImage(0, std::string(0xFFFE, 'd'));
    const std::vector<uint8_t> bytes = store.ToBytes();
    // flags 3, the name "A", the first personal field with the one-byte length FE.
    EXPECT_EQ(ToHex({bytes.begin() + 38, bytes.begin() + 38 + 2 + 2 + 3 + 1}), ToHex(Hex("0300 0141 00 00 00 FE")));
    // c255 skips the header (38), the flags (2), the name (2), three empty strings (3), the
    // 254-byte field with its length byte (255) and 58 empty strings, landing on field (1,1,14),
    // which is string 63.
    const std::size_t c255 = 38 + 2 + 2 + 3 + 255 + 58;
    EXPECT_EQ(ToHex({bytes.begin() + c255, bytes.begin() + c255 + 3}), ToHex(Hex("FFFF00"))) << "255 bytes: FF FF 00";
    // The image string follows the 3 length bytes and 255 content bytes of field (1,1,14); it is
    // string 64, the first of the four image strings.
    const std::size_t image = c255 + 3 + 255;
    EXPECT_EQ(ToHex({bytes.begin() + image, bytes.begin() + image + 7}), ToHex(Hex("FF FFFF FEFF0000")))
        << "0xFFFE bytes and more: FF FFFF and a 32-bit length";
    // After the 0xFFFE content bytes come the three remaining empty image strings, one byte each.
    EXPECT_EQ(bytes.size(), image + 7 + 0xFFFE + 3);
}

TEST(CardDataFile, RoundTripIsByteExact)
{
    const CProfileStore store = SampleStore();
    const std::vector<uint8_t> bytes = store.ToBytes();
    CProfileStore back;
    ASSERT_EQ(back.FromBytes(bytes), Result::loaded);
    // Serialising the loaded store again gives identical bytes, so every length form and the flags
    // survive a read.
    EXPECT_EQ(back.ToBytes(), bytes);
    ASSERT_EQ(back.GetCount(), 3);
    for (int32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(back.IsRecordEqual(n, *store.GetRecord(n)), 1);
        EXPECT_EQ(back.GetRecord(n)->flags, store.GetRecord(n)->flags);
    }

    // Through the file: chosen and current persons survive a restart.
    const fs::path file = CProfileStore::DefaultPath(test_support::FreshFolder("card-data-round-trip"));
    EXPECT_EQ(file.filename(), "KADRI.PFD");
    CProfileStore live;
    live.CopyFrom(store);
    live.SetCurrent(2, 1);
    live.SetSelected(0, 1, 0);
    ASSERT_EQ(live.Save(file), 1);
    EXPECT_EQ(test_support::ReadFile(file), live.ToBytes());
    CProfileStore next;
    ASSERT_EQ(next.Load(file), Result::loaded);
    EXPECT_EQ(next.FindCurrent(), 2);
    // The IsSelected results are summed, so the check counts the chosen persons without fixing
    // which ones they are.
    EXPECT_EQ(next.IsSelected(0) + next.IsSelected(1) + next.IsSelected(2), 2);
}

TEST(CardDataFile, OlderLayoutWithoutImagesIsUpgraded)
{
    // Version 0x100 with two records of 64 strings: the first has flags 1 and all strings empty;
    // the second has flags 0 and only its last string set, 2 bytes long, which is field (1,1,14).
    const std::vector<uint8_t> old =
        Hex(kHeader + "0001 02000000" + EmptyRecordHex("0100", 64) + EmptyRecordHex("0000", 63) + "02 4142");
    CProfileStore store;
    ASSERT_EQ(store.FromBytes(old), Result::loaded);
    ASSERT_EQ(store.GetCount(), 2);
    EXPECT_EQ(store.GetRecord(1)->Field(1, 1, 14), "AB");
    EXPECT_EQ(store.GetRecord(0)->flags, 1);
    // Loading raises the version to 0x200 in memory, so saving adds four empty image strings to
    // each record.
    EXPECT_EQ(store.Version(), 0x200);
    const std::vector<uint8_t> saved = store.ToBytes();
    EXPECT_EQ(ToHex(saved), ToHex(Hex(kHeader + "0002 02000000" + EmptyRecordHex("0100") + EmptyRecordHex("0000", 63)
                                      + "02 4142 00 00 00 00")))
        << "version 0x200 with four empty image strings per record";
}

TEST(CardDataFile, Utf16StringsAreReadAsCp932)
{
    // The first name in the UTF-16 form: FF FEFF, a length of 2 units, 山田.
    const std::vector<uint8_t> bytes =
        Hex(kHeader + "0002 01000000 0000 FF FEFF 02 715C 3075" + EmptyRecordHex("", 67));
    CProfileStore store;
    // The two UTF-16 units are converted to their CP932 bytes on load; the record's other 67
    // strings are empty.
    ASSERT_EQ(store.FromBytes(bytes), Result::loaded);
    EXPECT_EQ(store.GetRecord(0)->Name(0, 0), Sjis("山田"));
}

TEST(CardDataFile, ForeignAndDamagedFilesKeepWhatIsComplete)
{
    // A complete first record with flags 1, then a second record that has flags and one 3-byte
    // string and then ends, so only the first record is whole.
    const std::string twoRecords = kHeader + "0002 02000000" + EmptyRecordHex("0100") + "0000 03 414243";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        Result result;
        int32_t records;
    };
    std::string nonNulPadding = kHeader;
    // Only the last padding byte is changed to a non-NUL value, so the header text itself still
    // matches.
    nonNulPadding.replace(nonNulPadding.size() - 2, 2, "58");
    const Case cases[] = {
        {"another header", Hex("4B616472694361726420 50726F66696C652044617462 00000000000000000000 0002 00000000"),
         Result::foreign, 0},
        {"the header text with something after its NUL", Hex(nonNulPadding + "0002 00000000"), Result::foreign, 0},
        {"shorter than the header", Hex("4B6164726943"), Result::foreign, 0},
        {"empty", {}, Result::foreign, 0},
        {"no count", Hex(kHeader + "0002"), Result::damaged, 0},
        {"cut inside the second record", Hex(twoRecords), Result::damaged, 1},
        {"a count far beyond the bytes", Hex(kHeader + "0002 FFFFFFFF" + EmptyRecordHex("0000")), Result::damaged, 1},
        {"a string longer than the file", Hex(kHeader + "0002 01000000 0000 FF FFFF FFFFFF7F"), Result::damaged, 0},
        {"a UTF-16 length beyond the file", Hex(kHeader + "0002 01000000 0000 FF FEFF FF FFFF 00000080"),
         Result::damaged, 0},
    };
    // Every case, foreign or empty ones included, leaves the store at version 0x200 and holding
    // only the records read completely before the failure.
    for (const Case& c : cases) {
        CProfileStore store;
        EXPECT_EQ(store.FromBytes(c.bytes), c.result) << c.what;
        EXPECT_EQ(store.GetCount(), c.records) << c.what;
        EXPECT_EQ(store.Version(), 0x200) << c.what;
    }
}

// Why a read failed, as the caller is told it.
std::string Why(const std::exception_ptr& failure)
{
    // Turns the captured exception into text: a FileOpenError gives its failure kind as a number
    // plus its error code, any other exception gives its message, and no exception gives "no
    // failure".
    if (!failure)
        return "no failure";
    try {
        std::rethrow_exception(failure);
    } catch (const FileOpenError& e) {
        return "open failure " + std::to_string(int(e.Failure())) + ", error " + std::to_string(e.Error());
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(CardDataFile, LoadResultsOfFilesAndWhyOneCannotBeRead)
{
    const fs::path folder = test_support::FreshFolder("card-data-load");
    // Sets up paths that cannot be read as files: a directory, a symlink pointing to itself, and a
    // symlink whose target does not exist.
    fs::create_directory(folder / "folder.PFD");
    fs::create_symlink(folder / "loop.PFD", folder / "loop.PFD");
    fs::create_symlink(folder / "gone.PFD", folder / "dangling.PFD");
    struct Case {
        const char* name;
        Result result;
        std::string why;
    };
    // A missing file and a dangling link both count as missing with no exception, a directory is
    // an open failure with error 0, and the self-loop carries the system's ELOOP.
    const Case cases[] = {
        {"KADRI.PFD", Result::missing, "no failure"},
        {"dangling.PFD", Result::missing, "no failure"},
        {"folder.PFD", Result::cannotOpen, "open failure " + std::to_string(int(OpenFailure::folder)) + ", error 0"},
        {"loop.PFD", Result::cannotOpen,
         "open failure " + std::to_string(int(OpenFailure::other)) + ", error " + std::to_string(ELOOP)},
    };
    for (const Case& c : cases) {
        CProfileStore store;
        std::exception_ptr failure;
        EXPECT_EQ(store.Load(folder / c.name, &failure), c.result) << c.name;
        EXPECT_EQ(Why(failure), c.why) << c.name;
        EXPECT_EQ(store.GetCount(), 0) << c.name;
    }
}

TEST(CardDataFile, StartUpSetsADamagedFileAsideAndKeepsWhatItHolds)
{
    const fs::path folder = test_support::FreshFolder("card-data-start-up");
    const fs::path file = folder / "KADRI.PFD";
    {
        CProfileStore none;
        // With no file in the folder, start-up reports missing and sets nothing aside.
        const CardDataStartUp missing = LoadCardDataAtStartUp(none, folder);
        EXPECT_EQ(missing.result, Result::missing);
        EXPECT_TRUE(missing.setAside.empty());
    }
    std::vector<uint8_t> damaged = SampleStore().ToBytes();
    // Cutting 5 bytes off the end breaks the third record, so a load keeps the two complete
    // records before it.
    damaged.resize(damaged.size() - 5);
    WriteBytes(file, damaged);

    CProfileStore store;
    const CardDataStartUp first = LoadCardDataAtStartUp(store, folder);
    EXPECT_EQ(first.result, Result::damaged);
    EXPECT_EQ(first.setAside, folder / "KADRI.PFD.bad");
    EXPECT_EQ(test_support::ReadFile(first.setAside), damaged);
    EXPECT_EQ(store.GetCount(), 2) << "the complete records before the damage";

    // Later starts with the same damaged file keep the one copy.
    for (int start = 2; start <= 3; ++start) {
        CProfileStore again;
        EXPECT_EQ(LoadCardDataAtStartUp(again, folder).setAside, folder / "KADRI.PFD.bad");
    }
    EXPECT_FALSE(fs::exists(folder / "KADRI.PFD.2.bad"));

    // Saving the two kept records replaces the damaged file, so the next start loads cleanly and
    // the .bad copy stays unchanged.
    ASSERT_EQ(store.Save(file), 1);
    CProfileStore next;
    EXPECT_EQ(LoadCardDataAtStartUp(next, folder).result, Result::loaded);
    EXPECT_EQ(next.GetCount(), 2);
    EXPECT_EQ(test_support::ReadFile(folder / "KADRI.PFD.bad"), damaged);

    // Four bytes cannot even hold the header, so they load as foreign; their content differs from
    // the first copy, so they go to KADRI.PFD.2.bad.
    WriteBytes(file, Hex("00112233"));
    CProfileStore foreign;
    const CardDataStartUp other = LoadCardDataAtStartUp(foreign, folder);
    EXPECT_EQ(other.result, Result::foreign);
    EXPECT_EQ(other.setAside, folder / "KADRI.PFD.2.bad") << "another damaged file does not overwrite the first copy";
    CProfileStore foreignAgain;
    // A repeat start with the same foreign bytes reuses .2.bad rather than adding another file.
    EXPECT_EQ(LoadCardDataAtStartUp(foreignAgain, folder).setAside, folder / "KADRI.PFD.2.bad");
    EXPECT_EQ(test_support::ReadFile(folder / "KADRI.PFD.bad"), damaged);
}

TEST(CardDataFile, AFailedSaveKeepsThePreviousFile)
{
    const fs::path folder = test_support::FreshFolder("card-data-failed-save");
    const fs::path file = folder / "KADRI.PFD";
    CProfileStore previous = SampleStore(2);
    previous.GetRecord(0)->SetField(0, 0, 10, {});
    CProfileStore big = SampleStore(1);
    big.GetRecord(0)->SetImage(0, std::string(200000, 'z')); // far beyond the 64 KiB of the folder
    ASSERT_LT(previous.ToBytes().size(), 8000u);
    // 0 the previous file is intact, 1 the save reported success, 2 the
    // previous file changed, 3 setting up failed, 99 the previous file is gone.
    auto failedSave = [&](bool readOnly) {
        // Each run first saves the small previous store, optionally remounts the folder read-only,
        // then tries a save far too big to fit, and finally checks that the file still holds the
        // previous bytes.
        return [&, readOnly]() {
            if (previous.Save(file) != 1)
                return 3;
            if (readOnly && mount("tmpfs", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") != 0)
                return 3;
            if (big.Save(file) != 0)
                return 1;
            return test_support::ReadFile(file) == previous.ToBytes() ? 0 : 2;
        };
    };
    for (bool readOnly : {false, true}) {
        // The lambda runs with a small tmpfs mounted at the folder; a negative outcome means that
        // setup was not possible, and the test is skipped.
        const int outcome = test_support::RunOnSmallTmpfs(folder, failedSave(readOnly));
        if (outcome < 0)
            GTEST_SKIP() << "no user namespaces here";
        // Both a full disk and a read-only folder must end in outcome 0, with the previous file
        // intact.
        EXPECT_EQ(outcome, 0) << (readOnly ? "read-only folder" : "full disk");
    }
}

} // namespace
