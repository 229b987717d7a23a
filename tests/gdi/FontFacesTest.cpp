/*
 * Checks four things: the lookup of installed faces, the parsing of the face substitution table,
 * the resolving of stored face names through that table, and the copying of names into fixed-size
 * fields. Tests that change the table put the shipped one back with SetFaceSubstitutes(nullptr)
 * before they end, so that later tests see it again.
 */
#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"

#include <gtest/gtest.h>

TEST(FontFaces, InstalledScalableFacesIncludeTheIpaFonts)
{
    EXPECT_TRUE(IsFaceInstalled("IPAMincho"));
    EXPECT_TRUE(IsFaceInstalled("ipagothic"));
    EXPECT_FALSE(IsFaceInstalled("No Such Face"));
    const InstalledFace* gothic = FindInstalledFace("IPAGothic");
    ASSERT_NE(gothic, nullptr);
    EXPECT_TRUE(gothic->japanese);
}

TEST(FontFaces, SubstitutionTableParsing)
{
    const std::vector<FaceSubstitute> table = ParseFaceSubstitutes(
        "; comment\n# another\n\r\n  ＭＳ 明朝 =  IPAMincho ,IPAexMincho,\r\nno equals sign\n = nameless\nArial=\n* = Missing, IPAGothic");
    // Comment lines, the blank line, the line without '=' and the line with an empty name are all
    // dropped, so three entries remain. The trailing comma's empty target is dropped and spaces
    // around names are trimmed.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].windowsName, Sjis("ＭＳ 明朝"));
    EXPECT_EQ(table[0].targets, (std::vector<QString>{"IPAMincho", "IPAexMincho"}));
    EXPECT_EQ(table[1].windowsName, "Arial");
    EXPECT_TRUE(table[1].targets.empty());
    // The '*' entry lists Missing first, so InstalledTarget passes over it to the next target.
    EXPECT_EQ(InstalledTarget(table[2]), InstalledFamilyName("IPAGothic")); // the first installed one
    EXPECT_TRUE(InstalledTarget(table[1]).isEmpty());
}

TEST(FontFaces, ResolveStoredFaceNames)
{
    // The shipped table.
    SetFaceSubstitutes(nullptr);
    // Faces go by the locale's names (FaceNamesLocaleTest).
    const auto installed = [](const char* name) { return InstalledFamilyName(QString::fromUtf8(name)); };
    EXPECT_EQ(ResolveFaceName(Sjis("ＭＳ 明朝")), installed("IPAMincho"));
    EXPECT_EQ(ResolveFaceName(Sjis("ＭＳ Ｐゴシック")), installed("IPAPGothic"));
    EXPECT_EQ(ResolveFaceName(Sjis("ＭＳ ゴシック")), installed("IPAGothic"));
    EXPECT_EQ(ResolveFaceName(Sjis("ＭＳ Ｐ明朝")), installed("IPAPMincho"));
    EXPECT_EQ(ResolveFaceName("IPAexMincho"), installed("IPAexMincho")); // installed: itself
    EXPECT_EQ(ResolveFaceName("Unknown Face"), installed("IPAPGothic"));  // the fallback
    // Without a fallback an unknown face resolves to nothing.
    const std::vector<FaceSubstitute> table = ParseFaceSubstitutes("A = Missing\n");
    SetFaceSubstitutes(&table);
    // A's only target is not installed, so its name does not come back as itself, and an empty
    // name gives nothing.
    EXPECT_TRUE(ResolveFaceName("A").isEmpty());
    EXPECT_TRUE(ResolveFaceName("").isEmpty());
    SetFaceSubstitutes(nullptr);
}

TEST(FontFaces, FixedFieldsKeepTheirTerminator)
{
    char field[8];
    CopyFaceField(field, sizeof field, Sjis("ああああ")); // 8 bytes: only 3 characters fit
    EXPECT_EQ(FaceField(field, sizeof field), Sjis("あああ"));
    // The fourth character would need bytes 6 and 7, leaving no room for the terminator, so it is
    // not copied at all and both bytes stay zero.
    EXPECT_EQ(field[6], 0);
    EXPECT_EQ(field[7], 0);
    CopyFaceField(field, sizeof field, "abc");
    EXPECT_EQ(FaceField(field, sizeof field), "abc");
}
