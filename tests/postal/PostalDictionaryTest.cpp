/*
 * Tests the postal dictionary reader against a small fixture file and, when it was built, against
 * the full table. It covers code normalisation, lookups by full code, by three-digit prefix and by
 * address, queries that combine keys, the unsupported old-code and telephone searches, refusal of
 * damaged files, and the ZipLookup helpers that turn a code or an address into a settled address.
 * Fixture() opens the fixture once and shares it between tests. ByCode and ByAddress each build a
 * fresh PostalQuery with one key set and pass it to Search. PostalLevels::From groups the returned
 * rows into towns and companies, which the tests count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persons/ZipLookup.h"
#include "platform/core/Cp932.h"
#include "platform/outside/PostalDictionary.h"

namespace {

const PostalDictionary& Fixture()
{
    // The function-local static opens the file on the first call; later calls return the same
    // object.
    static const PostalDictionary dic = *PostalDictionary::Open(KADRI_POSTAL_FIXTURE);
    return dic;
}

PostalAnswer ByCode(const PostalDictionary& dic, const std::string& code)
{
    PostalQuery query;
    query.postalCode = code;
    return dic.Search(query);
}

PostalAnswer ByAddress(const PostalDictionary& dic, const char* address)
{
    PostalQuery query;
    // Addresses are given as Sjis-converted text, the same form the entries' fields are compared
    // against throughout.
    query.address = Sjis(address);
    return dic.Search(query);
}

}  // namespace

TEST(PostalDictionary, NormalisesCodesToDigits)
{
    EXPECT_EQ(PostalDictionary::NormalizeCode("100-0005"), "1000005");
    // Full-width digits and the full-width hyphen fold to the same seven ASCII digits as the plain
    // form.
    EXPECT_EQ(PostalDictionary::NormalizeCode(Sjis("１００－０００５")), "1000005");
    // A trailing asterisk is dropped, leaving the three digits that ByCode later uses as a prefix
    // search.
    EXPECT_EQ(PostalDictionary::NormalizeCode("100*"), "100");
    // Eight digits is one more than a postal code holds, and a letter anywhere also gives no code.
    EXPECT_EQ(PostalDictionary::NormalizeCode("12345678"), std::nullopt);
    EXPECT_EQ(PostalDictionary::NormalizeCode("10a"), std::nullopt);
}

TEST(PostalDictionary, FixtureLookups)
{
    const PostalDictionary& dic = Fixture();
    const auto one = ByCode(dic, "100-0005").entries;
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].prefecture + one[0].city + one[0].town, Sjis("東京都千代田区丸の内"));
    EXPECT_EQ(one[0].townReading, Sjis("ﾏﾙﾉｳﾁ"));

    // Two rows share 011-0951, so grouping yields two towns and the code alone does not settle an
    // address.
    const auto two = PostalLevels::From(ByCode(dic, "0110951").entries);
    EXPECT_EQ(two.towns.size(), 2u);

    // An office code returns one row whose company field carries the office's name.
    const auto office = ByCode(dic, "1008799").entries;
    ASSERT_EQ(office.size(), 1u);
    EXPECT_EQ(office[0].company, Sjis("見本商事　株式会社"));

    const auto prefix = PostalLevels::From(ByCode(dic, "100").entries);
    // 丸の内 (also the office's town), its building, 千代田, 永田町; 大島町's 元町
    // and 岡田; 利島村's one row. The placeholders of 千代田区 and 大島町 are no towns.
    EXPECT_EQ(prefix.towns.size(), 7u);
    // The prefix search also returns the one office row under 100, counted among the companies and
    // not among the towns.
    EXPECT_EQ(prefix.companies.size(), 1u);

    // An exact town wins over longer towns that start with it.
    const auto town = PostalLevels::From(ByAddress(dic, "東京都千代田区丸の内").entries);
    // Only 丸の内's own row is kept, although its building row's town name starts with the same text.
    ASSERT_EQ(town.towns.size(), 1u);
    EXPECT_EQ(town.towns[0].code, "1000005");
    // The full building name matches exactly, so it reaches its own code rather than 丸の内's.
    EXPECT_EQ(ByAddress(dic, "東京都千代田区丸の内新東京ビル（地階・階層不明）").entries.at(0).code, "1006490");
    // A city's key finds its towns, its placeholder among the rows.
    EXPECT_EQ(ByAddress(dic, "東京都千代田区").entries.size(), 6u);
    // Six rows make four towns: the other two rows are the city's placeholder and the office,
    // which From keeps out of towns.
    EXPECT_EQ(PostalLevels::From(ByAddress(dic, "東京都千代田区").entries).towns.size(), 4u);
    // A village known by one row is settled by it.
    EXPECT_TRUE(PostalLevels::From(ByAddress(dic, "東京都利島村").entries).IsSingleTown());
}

TEST(PostalDictionary, QueriesCarryAllTheirKeys)
{
    const PostalDictionary& dic = Fixture();
    PostalQuery query;
    query.postalCode = "100";
    query.company = Sjis("見本");
    // The company key narrows the prefix-100 search to the single office row.
    EXPECT_EQ(dic.Search(query).entries.size(), 1u);
    query.company.clear();  // a fresh query: no company key left from before
    // With only the prefix key, ten rows come back: the seven towns, the office, and the
    // placeholders of 千代田区 and 大島町.
    EXPECT_EQ(dic.Search(query).entries.size(), 10u);
    query.address = Sjis("東京都千代田区永田町");
    // An address key added to the prefix key leaves the one row that meets both.
    ASSERT_EQ(dic.Search(query).entries.size(), 1u);
}

TEST(PostalDictionary, OldCodesAndTelephoneHaveNoData)
{
    PostalQuery query;
    query.postalCode = "100";
    query.oldCodes = true;
    // Old codes are flagged unsupported rather than answered with an empty list, so a caller can
    // tell "no data" from "no match".
    EXPECT_TRUE(Fixture().Search(query).unsupported);
    PostalQuery phone;
    phone.telephone = "03";
    // A telephone-only query is flagged unsupported in the same way.
    EXPECT_TRUE(Fixture().Search(phone).unsupported);
}

TEST(PostalDictionary, RefusesDamagedFiles)
{
    const auto folder = std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "postal";
    std::filesystem::create_directories(folder);
    std::ifstream in(KADRI_POSTAL_FIXTURE, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    // Each call overwrites bad.dic with the given bytes and tries to open it, requiring an error
    // message; the return tells whether it opened anyway.
    const auto write = [&](const std::string& bytes) {
        std::ofstream(folder / "bad.dic", std::ios::binary) << bytes;
        std::string error;
        const bool opened = PostalDictionary::Open(folder / "bad.dic", &error).has_value();
        EXPECT_FALSE(error.empty());
        return opened;
    };
    EXPECT_FALSE(write(good.substr(0, good.size() - 1)));  // truncated pool
    std::string hugeCount = good;
    // Byte 11 is raised to 0x7f; the file must still be refused, with an error.
    hugeCount[11] = '\x7f';
    EXPECT_FALSE(write(hugeCount));
    std::string badOffset = good;
    badOffset[16 + 4 + 3] = '\x7f';  // the first row's prefecture far outside the pool
    EXPECT_FALSE(write(badOffset));
    // A file whose first eight bytes are replaced by KZIPDIC0 must also be refused.
    EXPECT_FALSE(write("KZIPDIC0" + good.substr(8)));
    // A missing file fails too; Open is called here without the error argument.
    EXPECT_FALSE(PostalDictionary::Open(folder / "missing.dic").has_value());
}

TEST(ZipLookup, AddressKeys)
{
    // The key keeps prefecture, city and town, and drops the 丁目 and house number that follow.
    EXPECT_EQ(AddressSearchKey(Sjis("東京都千代田区千代田一丁目1番")), Sjis("東京都千代田区千代田"));
    // Line breaks inside the address are removed before the key is formed.
    EXPECT_EQ(AddressSearchKey(Sjis("東京都\r\n千代田区")), Sjis("東京都千代田区"));
    // A 99-byte cut never splits a double-byte character.
    std::string longAddress;
    for (int i = 0; i < 60; ++i)
        longAddress += Sjis("あ");
    // Sixty double-byte characters are 120 bytes. A 99-byte cut would end halfway through the 50th
    // character, so the key stops at 98 bytes, which is 49 characters.
    EXPECT_EQ(AddressSearchKey(longAddress).size(), 98u);
}

TEST(ZipLookup, SearchByAddressDropsTrailingCharacters)
{
    std::string sent;
    // Trailing characters are dropped until a town matches; two extra characters are trimmed back
    // to 永田町, and sent receives the address that matched.
    const auto answer = SearchPostalByAddress(Fixture(), Sjis("東京都千代田区永田町あい"), &sent);
    ASSERT_EQ(answer.entries.size(), 1u);
    EXPECT_EQ(sent, Sjis("東京都千代田区永田町"));
    // With three extra characters nothing is found, so the trimming stops short of that many.
    EXPECT_TRUE(SearchPostalByAddress(Fixture(), Sjis("東京都千代田区永田町あいう")).entries.empty());
}

TEST(ZipLookup, Lookup)
{
    const ZipLookup lookup(Fixture(), {});
    EXPECT_TRUE(ZipLookup::IsSevenDigitCode("123-4567"));
    EXPECT_FALSE(ZipLookup::IsSevenDigitCode("1234"));

    std::string code = "100-0005", address, company;
    // A settled code fills the address, and the code keeps its hyphenated form.
    ASSERT_TRUE(lookup.Lookup(code, address, company));
    EXPECT_EQ(address, Sjis("東京都千代田区丸の内"));
    EXPECT_EQ(code, "100-0005");

    code = "1008799";
    ASSERT_TRUE(lookup.Lookup(code, address, company));
    // An office code fills the office's street address and its company name.
    EXPECT_EQ(address, Sjis("東京都千代田区丸の内２丁目７－２"));
    EXPECT_EQ(company, Sjis("見本商事　株式会社"));

    // Two towns: not settled, nothing changed.
    code = "011-0951";
    address = "x";
    EXPECT_FALSE(lookup.Lookup(code, address, company));
    EXPECT_EQ(address, "x");

    // Not a seven-digit code: the address decides.
    code = "1234";
    address = Sjis("東京都千代田区千代田一丁目1番");
    // A code that is not seven digits is replaced by the one found from the address, written with
    // its hyphen.
    ASSERT_TRUE(lookup.Lookup(code, address, company));
    EXPECT_EQ(code, "100-0001");

    const ZipLookup withoutPrefecture(Fixture(), {false, true});
    code = "100-0005";
    ASSERT_TRUE(withoutPrefecture.Lookup(code, address, company));
    EXPECT_EQ(address, Sjis("千代田区丸の内"));
}

// The dictionary built from the whole Japan Post table (when it was built).
TEST(PostalDictionary, FullTable)
{
    // The test is skipped rather than failed when the full dictionary file is absent.
    if (!std::filesystem::exists(KADRI_POSTAL_DIC))
        GTEST_SKIP() << "the full dictionary is not built (scripts/install-deps.sh fetches its table)";
    std::string error;
    const auto dic = PostalDictionary::Open(KADRI_POSTAL_DIC, &error);
    ASSERT_TRUE(dic) << error;
    // More than 140000 rows shows that the whole table was built into the file.
    EXPECT_GT(dic->Size(), 140000u);

    const auto marunouchi = ByCode(*dic, "100-0005").entries;
    ASSERT_EQ(marunouchi.size(), 1u);
    EXPECT_EQ(marunouchi[0].prefecture + " " + marunouchi[0].city + " " + marunouchi[0].town,
              Sjis("東京都 千代田区 丸の内"));
    EXPECT_EQ(PostalLevels::From(ByCode(*dic, "011-0951").entries).towns.size(), 2u);
    EXPECT_EQ(ByCode(*dic, "450-6201").entries.at(0).town, Sjis("名駅ミッドランドスクエア（高層棟）１階"));
    const auto office = ByCode(*dic, "100-8050").entries;
    ASSERT_EQ(office.size(), 1u);
    EXPECT_EQ(office[0].company, Sjis("東京海上日動火災保険　株式会社"));
    const auto byAddress = PostalLevels::From(ByAddress(*dic, "東京都千代田区丸の内").entries);
    ASSERT_EQ(byAddress.towns.size(), 1u);
    EXPECT_EQ(byAddress.towns[0].code, "1000005");
    const auto prefixed = ByCode(*dic, "100").entries;
    // Every row of the prefix search must start with 100, so the prefix never matches codes
    // elsewhere.
    EXPECT_GT(PostalLevels::From(prefixed).towns.size(), 20u);
    for (const PostalEntry& e : prefixed)
        EXPECT_EQ(e.code.substr(0, 3), "100");
}
