/*
 * Tests CFontFaceList: building the list from installed faces plus table names whose targets
 * exist, finding a face by either of its locale names, sorting that ignores case, width and kana
 * type, looking up names across lists, and the archive form of a 32-bit count followed by
 * length-prefixed names. Entries are made from UTF-8 literals through Sjis and read back through
 * cp932::ToUtf8, so the list holds code page 932 bytes while the checks compare UTF-8. Several
 * checks depend on which fonts are installed, such as IPAMincho.
 */
#include "framework/dc/FontFaceList.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Only the face name is set here, converted to Shift-JIS and copied into the fixed-size lfFaceName
// field.
ENUMLOGFONTA Entry(const std::string& utf8Name)
{
    ENUMLOGFONTA entry;
    CopyFaceField(entry.elfLogFont.lfFaceName, LF_FACESIZE, Sjis(utf8Name));
    return entry;
}

// Reads the face names in list order as UTF-8, so whole lists can be compared with literals.
std::vector<std::string> Names(const CFontFaceList& list)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        names.push_back(cp932::ToUtf8(FaceNameOf(*list.GetAt(i))));
    return names;
}
} // namespace

TEST(CFontFaceList, EnumeratesInstalledFacesAndTableNames)
{
    CFontFaceList list;
    // Every later lookup depends on a filled list, so the test stops if Enumerate does not report
    // 1.
    ASSERT_EQ(list.Enumerate(), 1);
    const int32_t mincho = list.FindIndex("IPAMincho");
    ASSERT_GE(mincho, 0);
    EXPECT_EQ(list.GetAt(mincho)->elfLogFont.lfCharSet, SHIFTJIS_CHARSET);
    // "ＭＳ 明朝" is not installed; it comes from the table because its target is.
    const ENUMLOGFONTA* msMincho = list.Find(Sjis("ＭＳ 明朝"));
    ASSERT_NE(msMincho, nullptr);
    EXPECT_EQ(cp932::ToUtf8(FaceField(msMincho->elfFullName, LF_FULLFACESIZE)),
              cp932::ToUtf8(FaceField(list.GetAt(mincho)->elfFullName, LF_FULLFACESIZE)));
    // Table names whose targets are missing are left out; so is the fallback.
    EXPECT_EQ(list.FindIndex("Courier New") >= 0, IsFaceInstalled("Liberation Mono") || IsFaceInstalled("DejaVu Sans Mono"));
    EXPECT_EQ(list.FindIndex("*"), -1);
    // Every name appears once.
    std::vector<std::string> names = Names(list);
    std::sort(names.begin(), names.end());
    // After sorting, adjacent_find reaches the end only if no two neighbours are equal, that is,
    // no name is listed twice.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    // Enumerating again starts afresh.
    const int32_t count = list.GetCount();
    list.Enumerate();
    EXPECT_EQ(list.GetCount(), count);
}

TEST(CFontFaceList, AnInstalledFaceIsFoundByEachOfItsNames)
{
    CFontFaceList list;
    ASSERT_EQ(list.Enumerate(), 1);
    // Listed once, under the name the locale prefers.
    const int32_t mincho = list.FindIndex("IPAMincho");
    ASSERT_GE(mincho, 0);
    EXPECT_EQ(list.FindIndex(Sjis("IPA明朝")), mincho);
    const std::vector<std::string> names = Names(list);
    // The face is listed under exactly one of its two names.
    EXPECT_EQ(std::count(names.begin(), names.end(), "IPAMincho") + std::count(names.begin(), names.end(), "IPA明朝"), 1);
    EXPECT_EQ(cp932::ToQString(FaceNameOf(*list.GetAt(mincho))), InstalledFamilyName("IPAMincho"));
    // A document's list, written under either locale, finds the face by its
    // other name.
    for (const auto& [stored, asked] : {std::pair{"IPAMincho", "IPA明朝"}, std::pair{"IPA明朝", "IPAMincho"}}) {
        CFontFaceList document;
        document.Add(Entry("one"));
        document.Add(Entry(stored));
        EXPECT_EQ(document.FindIndex(Sjis(asked)), 1) << stored;
        // A different installed face is not matched just because the document holds a name of the
        // same type.
        EXPECT_EQ(document.FindIndex(Sjis("IPAゴシック")), -1) << stored; // another face
    }
}

TEST(CFontFaceList, SortIgnoresCaseWidthAndKanaType)
{
    CFontFaceList list;
    for (const char* name : {"xyz", "ＡＢＣ", "ごしっく", "Abd", "abc", "ｺﾞｼｯｸ", "ab", "ゴジ"})
        list.Add(Entry(name));
    // Ascending: "abc" and "ＡＢＣ" compare equal, and "abc", added later, comes first; likewise
    // "ｺﾞｼｯｸ" before "ごしっく".
    list.Sort(1);
    // Equal names: the later entry is chosen first.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"ab", "abc", "ＡＢＣ", "Abd", "xyz", "ｺﾞｼｯｸ", "ごしっく", "ゴジ"}));
    // Descending is the exact reverse of the ascending order, including the order among equal
    // names.
    list.Sort(0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"ゴジ", "ごしっく", "ｺﾞｼｯｸ", "xyz", "Abd", "ＡＢＣ", "abc", "ab"}));
    // Exact lookups are case-sensitive even though sorting is not.
    EXPECT_EQ(list.FindIndex("ABC"), -1);
    EXPECT_GE(list.FindIndex("abc"), 0);
    EXPECT_EQ(CompareFaceNames(Sjis("ＭＳ　明朝"), Sjis("ms 明朝")), 0);
    EXPECT_LT(CompareFaceNames("a", "b"), 0);
}

TEST(CFontFaceList, LookupsAcrossLists)
{
    CFontFaceList a, b;
    for (const char* name : {"one", "two", "three"})
        a.Add(Entry(name));
    for (const char* name : {"three", "four"})
        b.Add(Entry(name));
    // Entry 0 of b ("three") is index 2 in a; entry 1 ("four") is not in a, and index 5 is beyond
    // b, both giving -1.
    EXPECT_EQ(a.FindIndexOf(0, b), 2);
    EXPECT_EQ(a.FindIndexOf(1, b), -1);
    EXPECT_EQ(a.FindIndexOf(5, b), -1);
    // Indexes outside the list give nullptr in either direction.
    EXPECT_EQ(a.GetAt(3), nullptr);
    EXPECT_EQ(a.GetAt(-1), nullptr);
    // Find returns the stored entry itself, the same pointer GetAt gives.
    EXPECT_EQ(a.Find("two"), a.GetAt(1));
}

TEST(CFontFaceList, ArchiveFormHasA32BitCount)
{
    CFontFaceList list;
    list.Add(Entry("ＭＳ 明朝"));
    list.Add(Entry("Arial"));
    MemoryStream stream;
    {
        // The inner scope ends the storing archive before the stream's bytes are read.
        Archive ar(stream, Archive::Mode::store);
        list.Serialize(ar);
    }
    const std::string mincho = Sjis("ＭＳ 明朝");
    // Expected layout: the count 2 in four bytes, then each name as a length byte followed by its
    // Shift-JIS bytes; "Arial" is the length 5 and its five bytes.
    std::vector<uint8_t> expected = test_support::Hex("02 00 00 00");
    expected.push_back(uint8_t(mincho.size()));
    expected.insert(expected.end(), mincho.begin(), mincho.end());
    for (uint8_t c : test_support::Hex("05 41 72 69 61 6C"))
        expected.push_back(c);
    EXPECT_EQ(test_support::ToHex(stream.Bytes()), test_support::ToHex(expected));

    // Loading appends zero-filled entries holding only the name.
    CFontFaceList loaded;
    // Loading appends after entries already present instead of replacing them.
    loaded.Add(Entry("kept"));
    MemoryStream in(stream.Bytes());
    Archive ar(in, Archive::Mode::load);
    loaded.Serialize(ar);
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"kept", "ＭＳ 明朝", "Arial"}));
    const ENUMLOGFONTA* entry = loaded.GetAt(2);
    // Loaded entries are zero apart from the name.
    EXPECT_EQ(entry->elfLogFont.lfWeight, 0);
    EXPECT_EQ(entry->elfFullName[0], 0);
}

TEST(CFontFaceList, LongStoredNamesAreCutOnACharacterBoundary)
{
    // 30 ASCII bytes then a two-byte character: 31 bytes would split it.
    const std::string longName = std::string(30, 'a') + Sjis("明朝体");
    MemoryStream stream;
    {
        Archive ar(stream, Archive::Mode::store);
        // Writes the archive by hand with a count of 1 and the long name.
        ar << uint32_t(1);
        ar.WriteString(longName);
    }
    CFontFaceList list;
    MemoryStream in(stream.Bytes());
    Archive ar(in, Archive::Mode::load);
    list.Serialize(ar);
    const ENUMLOGFONTA* entry = list.GetAt(0);
    EXPECT_EQ(FaceNameOf(*entry), std::string(30, 'a'));
    EXPECT_EQ(entry->elfLogFont.lfFaceName[31], 0);
    EXPECT_EQ(entry->elfFullName[0], 0);

    // A huge count in a short file fails before anything is allocated.
    MemoryStream bad(test_support::Hex("FF FF FF 7F 01 41"));
    Archive badAr(bad, Archive::Mode::load);
    CFontFaceList none;
    EXPECT_THROW(none.Serialize(badAr), ArchiveException);
    EXPECT_EQ(none.GetCount(), 0);
}
