// Installed faces under a Japanese and an English locale: fontconfig gives
// each family's names in the locale's language first, which is the name the
// face lists show and the name Qt knows the face by; every name of a face
// finds it, whichever a document or the substitution table holds. Each
// locale is a fresh process of this program (fontconfig reads its languages
// once).
#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/SpacedFace.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr char kLanguage[] = "KADRI_TEST_FACE_LANGUAGE";

struct FaceNames {
    const char* english;
    const char* japanese;
};

constexpr FaceNames kIpaFaces[] = {
    {"IPAMincho", "IPA明朝"},         {"IPAGothic", "IPAゴシック"},     {"IPAPMincho", "IPA P明朝"},
    {"IPAPGothic", "IPA Pゴシック"}, {"IPAexMincho", "IPAex明朝"}, {"IPAexGothic", "IPAexゴシック"},
};

// The name a face goes by in the process's language ("ja" or "en").
QString NameIn(const QString& language, const FaceNames& face)
{
    return QString::fromUtf8(language == "ja" ? face.japanese : face.english);
}

} // namespace

TEST(FaceNamesInLocale, EveryNameFindsTheFaceWhichGoesByTheLocalesName)
{
    const QString language = qEnvironmentVariable(kLanguage);
    if (language.isEmpty())
        GTEST_SKIP() << "the other process of FaceNames' scenario";
    const QStringList qtFamilies = QFontDatabase::families();
    for (const FaceNames& names : kIpaFaces) {
        SCOPED_TRACE(names.english);
        const QString english = QString::fromUtf8(names.english), japanese = QString::fromUtf8(names.japanese);
        const QString expected = NameIn(language, names);
        const InstalledFace* face = FindInstalledFace(english);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(FindInstalledFace(japanese), face);
        EXPECT_EQ(FindInstalledFace(english.toLower()), face);
        EXPECT_EQ(face->family, expected);
        EXPECT_TRUE(face->names.contains(english) && face->names.contains(japanese));
        EXPECT_TRUE(face->japanese);
        // Qt knows the face by that name, and draws with that face.
        EXPECT_TRUE(qtFamilies.contains(expected));
        EXPECT_EQ(QFontInfo(QFont(expected)).family(), expected);
        // A document's face, stored under either name, draws with it.
        EXPECT_EQ(ResolveFaceName(Sjis(names.japanese)), expected);
        EXPECT_EQ(ResolveFaceName(names.english), expected);
        EXPECT_EQ(InstalledFamilyName(japanese), expected);
    }
    // The shipped table's targets are English names; its lines match the
    // installed faces under the locale's names, and the lists say so.
    SetFaceSubstitutes(nullptr);
    const QString mincho = NameIn(language, kIpaFaces[0]);
    EXPECT_EQ(ResolveFaceName(Sjis("ＭＳ 明朝")), mincho);
    EXPECT_EQ(ShownFaceName(Sjis("ＭＳ 明朝")), QStringLiteral("ＭＳ 明朝 → ") + mincho);
    EXPECT_EQ(ResolveFaceName(Sjis("ＭＳ Ｐゴシック")), NameIn(language, kIpaFaces[3]));
    // A table that names the target in the other language.
    const std::vector<FaceSubstitute> table = ParseFaceSubstitutes("Japanese = IPA明朝\nEnglish = IPAMincho\n");
    SetFaceSubstitutes(&table);
    EXPECT_EQ(ResolveFaceName("Japanese"), mincho);
    EXPECT_EQ(ResolveFaceName("English"), mincho);
    SetFaceSubstitutes(nullptr);
    // A spaced face is named in Latin letters under every locale.
    EXPECT_EQ(SpacedFamily(mincho, 2), QStringLiteral("IPAMincho-Spaced20"));
}

TEST(FaceNames, EachLocaleNamesTheFacesInItsLanguage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Started under another name, so that each run keeps its own profile.
    const std::filesystem::path program = std::filesystem::path(folder.path().toStdString()) / "tests_gdi_face_names";
    std::filesystem::create_symlink(QCoreApplication::applicationFilePath().toStdString(), program);
    const struct {
        const char* lang;
        const char* language;
    } locales[] = {{"C.UTF-8", "en"}, {"ja_JP.UTF-8", "ja"}};
    for (const auto& locale : locales) {
        SCOPED_TRACE(locale.lang);
        QProcess other;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE", "FC_LANG"})
            environment.remove(variable);
        environment.insert("LANG", locale.lang);
        environment.insert(kLanguage, locale.language);
        environment.insert("KADRI_TEST_HOME", folder.filePath(locale.language));
        other.setProcessEnvironment(environment);
        other.setProcessChannelMode(QProcess::MergedChannels);
        other.start(QString::fromStdString(program.string()),
                    {"--gtest_filter=FaceNamesInLocale.*", "--gtest_color=no"});
        ASSERT_TRUE(other.waitForFinished(-1));
        const QString output = QString::fromUtf8(other.readAll());
        EXPECT_EQ(other.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}
