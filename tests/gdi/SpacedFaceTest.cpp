// A spaced face is made once and kept in the user's cache folder: later
// runs register the kept copy; a copy that is not the face is made again,
// and copies of the face's older files go. Each run is a fresh process
// (the faces made are remembered for a run).
#include "platform/gdi/SpacedFace.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRawFont>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr char kResultFile[] = "KADRI_TEST_SPACED_FACE_RESULT";

std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& home)
{
    std::vector<std::filesystem::path> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(home / "XDG_CACHE_HOME" / "kadri" / "faces", error))
        copies.push_back(entry.path());
    return copies;
}

// The family a fresh process of this program gets for IPAMincho widened by
// two tenths of the em, with the given home folder; started under another
// name, so that it keeps its own profile.
QString SpacedFamilyElsewhere(const std::filesystem::path& home, const std::filesystem::path& result)
{
    const std::filesystem::path program = home.parent_path() / "tests_gdi_spaced_face";
    std::error_code ignored;
    std::filesystem::create_symlink(QCoreApplication::applicationFilePath().toStdString(), program, ignored);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KADRI_TEST_HOME", QString::fromStdString(home.string()));
    environment.insert(kResultFile, QString::fromStdString(result.string()));
    const test_support::ProgramRun run = test_support::RunToEnd(
        QString::fromStdString(program.string()),
        {"--gtest_filter=SpacedFaceRun.WritesTheSpacedFamily", "--gtest_color=no"}, environment);
    EXPECT_TRUE(run.Succeeded()) << run.Account();
    QFile file(QString::fromStdString(result.string()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(SpacedFaceRun, WritesTheSpacedFamily)
{
    const QString result = qEnvironmentVariable(kResultFile);
    if (result.isEmpty())
        GTEST_SKIP() << "the other process of SpacedFace's scenario";
    const QString family = SpacedFamily(QStringLiteral("IPAMincho"), 2);
    // The kept face's ideographs advance by the em and two tenths.
    QRawFont raw = QRawFont::fromFont(QFont(family));
    raw.setPixelSize(100);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("山"));
    ASSERT_EQ(glyphs.size(), 1);
    EXPECT_NEAR(raw.advancesForGlyphIndexes(glyphs).front().x(), 120, 0.5);
    QFile file(result);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(family.toUtf8());
}

TEST(SpacedFace, KeptCopyIsMadeOnceAndMadeAgainWhenItIsNotTheFace)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path home = folder.filePath("home").toStdString();
    const std::filesystem::path result = folder.filePath("family.txt").toStdString();

    ASSERT_EQ(SpacedFamilyElsewhere(home, result), "IPAMincho-Spaced20");
    ASSERT_EQ(KeptCopies(home).size(), 1u);
    const std::filesystem::path kept = KeptCopies(home).front();
    const auto made = std::filesystem::last_write_time(kept);

    // A second run registers the copy as it is.
    ASSERT_EQ(SpacedFamilyElsewhere(home, result), "IPAMincho-Spaced20");
    EXPECT_EQ(KeptCopies(home), std::vector<std::filesystem::path>{kept});
    EXPECT_EQ(std::filesystem::last_write_time(kept), made);

    // A copy that is no font is made again; one of an older file of the
    // same face goes, another face's stays.
    const std::string name = kept.filename().string();
    const std::filesystem::path older = kept.parent_path() / (name.substr(0, name.find('-')) + "-0000000000000000.ttf");
    const std::filesystem::path other = kept.parent_path() / "0000000000000000-0000000000000000.ttf";
    for (const auto& path : {kept, older, other}) {
        QFile damaged(QString::fromStdString(path.string()));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a face");
    }
    ASSERT_EQ(SpacedFamilyElsewhere(home, result), "IPAMincho-Spaced20");
    EXPECT_GT(std::filesystem::file_size(kept), 100000u);
    EXPECT_FALSE(std::filesystem::exists(older));
    EXPECT_TRUE(std::filesystem::exists(other));
}
