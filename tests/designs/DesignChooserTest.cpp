// The design chooser over a small template tree: folders by category,
// orientation and genre, the sorted list of 全て, the user folder, the
// header texts and preview kinds, the grid's scrolling, and a click that
// applies a design to the current card.
#include "tests/document/DocumentTestSupport.h"

#include "app/panes/design/DesignSelectDialog.h"
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/DibQImage.h"
#include "framework/parts/RectParts.h"
#include "app/files/DesignTemplates.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ControlId.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"

#include "platform/gdi/PackedDib.h"

#include <QComboBox>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace doc_test;
namespace dt = design_templates;
namespace fs = std::filesystem;

namespace {

// Builds a path from UTF-8 text by reinterpreting the bytes as char8_t, so the Japanese folder and
// file names below reach the filesystem as UTF-8 whatever the narrow locale is.
fs::path U8(const char* text) { return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text))); }

// A design document of one card holding width-tagged rectangles, written
// with a preview of the given kind (1 raw, 2 compressed) and header text.
std::vector<uint8_t> TemplateBytes(double width, int32_t kind = 2, const char* header = "カドリTenra for Windows")
{
    // The rectangle's width tags the template: after a design is applied, the card's rectangle
    // width shows which file was used (the click test expects 11, the width of "b").
    CKadri7Doc doc;
    doc.ResetCards(0);
    doc.FrontCards()[0]->AddPart(new CVxRectParts(DRect{0, 0, width, 10}));
    // The saved document keeps everything after its first 72 bytes; the hand-written prefix below
    // takes the place of those bytes.
    std::vector<uint8_t> bytes = SaveBytes(doc);
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store);
    // Zero-filled, so a shorter Shift-JIS header is padded with zeros up to the fixed 64 bytes.
    char banner[64] = {};
    const std::string text = Sjis(header);
    std::memcpy(banner, text.data(), text.size());
    ar.WriteBytes(banner, 64);
    // 64 header bytes plus two int32 values make the 72-byte prefix that matches the 72 bytes
    // skipped from the saved document.
    ar << int32_t(0x1000) << kind;
    QImage image(60, 36, QImage::Format_RGB32);
    // The red channel follows the width modulo 256 (width 11 gives red 11), so each template's
    // preview has its own colour.
    image.fill(QColor(int(width) % 256, 120, 200));
    CDIB preview;
    preview.Attach(DibFromQImage(image));
    // Only kind 1 is written raw; every other kind, including the 0 and 4 used by the preview
    // test, is still followed by a compressed preview.
    if (kind == 1)
        preview.Serialize(ar);
    else
        preview.SerializeCompressed(ar);
    // The stream now holds the prefix and the preview; the document body is appended after them.
    std::vector<uint8_t> result = stream.TakeBytes();
    // The document after its header, version and preview kind 0.
    result.insert(result.end(), bytes.begin() + 72, bytes.end());
    return result;
}

// Creates the folder chain first, because the tree below is many levels deep; ASSERT_TRUE stops
// only this helper, not the calling test.
void WriteTemplate(const fs::path& path, double width, int32_t kind = 2, const char* header = "カドリTenra for Windows")
{
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(WriteFileAtomically(path, TemplateBytes(width, kind, header)));
}

// Keeps the order ListTemplates returned and uses forward slashes relative to the root, so
// comparing against a list checks both the contents and the sort.
std::vector<std::string> Names(const std::vector<std::unique_ptr<CAlbumObj>>& entries, const fs::path& root)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(fs::relative(fs::path(entry->Path()), root).generic_string());
    return names;
}

// Each test starts from a fresh template tree, an emptied user folder and no stored chooser
// choices.
class DesignChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = test_support::FreshFolder("design-templates") / "Template";
        const fs::path personalWide = root / U8("名刺/個人/横長");
        // Two templates in one genre folder test the sort: "A.dsf" comes before "b.DSF".
        WriteTemplate(personalWide / U8("1_デザイナーズ/b.DSF"), 11);
        // This one has a lower-case extension, a raw preview and the shorter "カドリ for Windows"
        // header, and it is still listed.
        WriteTemplate(personalWide / U8("1_デザイナーズ/A.dsf"), 12, 1, "カドリ for Windows");
        WriteTemplate(personalWide / U8("2_バラエティ/c.DSF"), 13);
        WriteTemplate(personalWide / U8("3_フォトデザイン/d.DSF"), 14);
        WriteTemplate(personalWide / U8("4_カード/e.DSF"), 15);
        // The company category gets one portrait template, which lets the genre and 全て cases be
        // checked in a three-genre list.
        WriteTemplate(root / U8("名刺/会社/縦長/1_シンプル/f.DSF"), 16);
        // Left out: another header, a short file, another extension.
        WriteTemplate(personalWide / U8("1_デザイナーズ/other.DSF"), 17, 2, "Other for Windows");
        // Three bytes, too short to carry the header, so it must not be listed.
        WriteFileAtomically(personalWide / U8("1_デザイナーズ/short.DSF"), {1, 2, 3});
        WriteTemplate(personalWide / U8("1_デザイナーズ/g.kd5"), 19);
        // Removed first so a user template left by an earlier run does not add a second entry to
        // the user list.
        fs::remove_all(ProgramFolders::UserDataFolder() / "TempUser");
        WriteTemplate(ProgramFolders::UserDataFolder() / "TempUser" / U8("横長") / "mine.DSF", 20);
        // With these stored choices removed the page opens on its defaults (個人, 横長, the first
        // genre), which the click test relies on when it expects two entries.
        Profile::User().Remove("DesignSelectDialog", "Bunrui");
        Profile::User().Remove("DesignSelectDialog", "Houkou");
        Profile::User().Remove("DesignSelectDialog", "Genre0");
        Profile::User().Remove("DesignSelectDialog", "ThumbSize");
    }

    fs::path root;
};

TEST_F(DesignChooser, FoldersListTheirTemplatesSortedByPath)
{
    struct Case {
        int32_t category, orientation, genre;
        std::vector<std::string> names;
    };
    // The genre index selects a row of GenresOf: 4 is the last of the five personal landscape rows
    // and lists every genre folder, and 2 is the last of the three company portrait rows, so both
    // of those give the 全て result.
    const Case cases[] = {
        {dt::personal, dt::landscape, 0, {"名刺/個人/横長/1_デザイナーズ/A.dsf", "名刺/個人/横長/1_デザイナーズ/b.DSF"}},
        {dt::personal, dt::landscape, 2, {"名刺/個人/横長/3_フォトデザイン/d.DSF"}},
        {dt::personal, dt::landscape, 4,
         {"名刺/個人/横長/1_デザイナーズ/A.dsf", "名刺/個人/横長/1_デザイナーズ/b.DSF", "名刺/個人/横長/2_バラエティ/c.DSF",
          "名刺/個人/横長/3_フォトデザイン/d.DSF", "名刺/個人/横長/4_カード/e.DSF"}},
        {dt::company, dt::portrait, 0, {"名刺/会社/縦長/1_シンプル/f.DSF"}},
        {dt::company, dt::portrait, 2, {"名刺/会社/縦長/1_シンプル/f.DSF"}},
        {dt::personal, dt::portrait, 0, {}},
    };
    for (const Case& c : cases) {
        // "/nowhere" is the user data folder, which only the user category reads.
        const auto entries = dt::ListTemplates(dt::BuildFolder(root, "/nowhere", c.category, c.orientation, c.genre));
        EXPECT_EQ(Names(entries, root), c.names) << c.category << c.orientation << c.genre;
        for (const auto& entry : entries) {
            // Every listed entry carries the 60-pixel-wide preview written by TemplateBytes, with
            // metafile flag 0.
            ASSERT_NE(entry->PictureObject(), nullptr);
            EXPECT_EQ(entry->PictureObject()->Width(), 60);
            EXPECT_EQ(entry->MetafileFlag(), 0);
        }
    }
    // The genre rows and the user folder.
    EXPECT_EQ(dt::GenresOf(dt::company, dt::landscape).size(), 5u);
    EXPECT_EQ(dt::GenresOf(dt::personal, dt::portrait).size(), 3u);
    // For the user category the genre (3 here) is ignored: the only folder is the orientation
    // folder under TempUser in the given data folder.
    const dt::TemplateFolder mine = dt::BuildFolder(root, "/data", dt::user, dt::landscape, 3);
    ASSERT_EQ(mine.folders.size(), 1u);
    EXPECT_EQ(mine.folders[0], fs::path("/data") / "TempUser" / U8("横長"));
}

TEST_F(DesignChooser, DesignsWithoutAReadablePreviewAreListedWithAnEmptyThumbnail)
{
    const fs::path folder = root.parent_path() / "previews";
    WriteTemplate(folder / "a-whole.DSF", 21);
    WriteTemplate(folder / "b-none.DSF", 22, 0);
    WriteTemplate(folder / "c-unknown.DSF", 23, 4);
    std::vector<uint8_t> damaged = TemplateBytes(24);
    // Overwrites the first 24 bytes after the 72-byte prefix, so the header still matches but the
    // compressed preview cannot be read.
    std::fill(damaged.begin() + 72, damaged.begin() + 96, uint8_t(0xFF)); // the compressed preview's start
    ASSERT_TRUE(WriteFileAtomically(folder / "d-damaged.DSF", damaged));
    WriteTemplate(folder / "e-other.DSF", 25, 2, "Other for Windows");

    const auto entries = dt::ListTemplates(dt::TemplateFolder{{folder}});
    // Only the file with the other header is dropped; a missing, unknown-kind or damaged preview
    // still lists the design.
    ASSERT_EQ(Names(entries, folder),
              (std::vector<std::string>{"a-whole.DSF", "b-none.DSF", "c-unknown.DSF", "d-damaged.DSF"}));
    ASSERT_NE(entries[0]->PictureObject(), nullptr);
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_FALSE(entries[i]->HasPicture()) << Names(entries, folder)[i];
}

TEST_F(DesignChooser, GridScrollsByRows)
{
    // Size 1 in landscape is 4 columns by 5 rows, so 20 entries fit without scrolling.
    const dt::Grid standard = dt::GridOf(1, dt::landscape);
    EXPECT_EQ(standard.columns, 4);
    EXPECT_EQ(standard.rows, 5);
    EXPECT_EQ(dt::LargestPosition(12, standard), 0);
    EXPECT_EQ(dt::LargestPosition(20, standard), 0);
    // 21 entries need 6 rows, one more than the 5 shown, so the scroll range is one row.
    EXPECT_EQ(dt::LargestPosition(21, standard), 1);
    // The 30th entry (index 29) of 40 in a 4-column grid: its row comes first,
    // unless that would pass the last row.
    const dt::Grid large = dt::GridOf(2, dt::landscape);
    // The large grid is 2 by 3: index 29 sits in the row starting at 28, and 40 entries make 20
    // rows whose last full view starts at row 17 (entry 34), so 28 stands.
    EXPECT_EQ(dt::FirstVisibleFor(29, 40, large), 28);
    // In the standard grid the row of 29 starts at 28, but 40 entries make 10 rows and the last
    // view starts at row 5, so the result is capped at 20.
    EXPECT_EQ(dt::FirstVisibleFor(29, 40, standard), 20);
    // With 30 entries there are 8 rows; the last view starts at row 3, entry 12.
    EXPECT_EQ(dt::FirstVisibleFor(29, 30, standard), 12);
    // With no selection (-1) the view starts at the top.
    EXPECT_EQ(dt::FirstVisibleFor(-1, 40, standard), 0);
    // Size 0 in portrait has 35 cells.
    EXPECT_EQ(dt::GridOf(0, dt::portrait).Cells(), 35);
}

// The template root: the program's data folder first, then a mounted disc
// (names matched without case); while none has it the user is asked for the
// disc, and No gives the data folder's path.
TEST_F(DesignChooser, TheRootIsLookedForOnDiscsWithAPrompt)
{
    // Kept so the program data folder can be set back at the end for the tests that follow.
    const fs::path kept = ProgramFolders::ProgramDataFolder();
    const fs::path program = test_support::FreshFolder("design-program");
    const fs::path disc = test_support::FreshFolder("design-disc");
    // Upper-case on the disc while the expected name is "Template", so a match here shows that
    // case is ignored.
    fs::create_directories(disc / "TEMPLATE");
    ProgramFolders::SetProgramDataFolder(program);
    Profile::User().Remove("File", "Image");
    // A factory for the mount-list callback: the root file system always, plus the disc as iso9660
    // when mounted is true; disc is captured by reference and outlives every call.
    const auto mounts = [&disc](bool mounted) {
        return [&disc, mounted] {
            std::vector<MountEntry> list{{"/", "ext4"}};
            if (mounted)
                list.push_back({disc, "iso9660"});
            return list;
        };
    };
    {
        MessageLog none;
        // The data folder has no Template yet, so the mounted disc's folder is chosen without any
        // prompt.
        EXPECT_EQ(dt::FindTemplateRoot(mounts(true)), disc / "TEMPLATE");
        EXPECT_TRUE(none.texts.empty());
    }
    {
        MessageLog no(message_box::idNo);
        // With no disc and No answered, the data folder's path comes back even though that folder
        // does not exist.
        EXPECT_EQ(dt::FindTemplateRoot(mounts(false)), program / "Template");
        ASSERT_EQ(no.texts.size(), 1u);
        EXPECT_EQ(no.texts[0], "デザインデータが見つかりません。\nカドリTenra5のＣＤを正しくセットしてください。");
    }
    // Once the data folder has its own Template it wins over the mounted disc.
    fs::create_directories(program / "Template");
    EXPECT_EQ(dt::FindTemplateRoot(mounts(true)), program / "Template") << "the data folder comes first";
    ProgramFolders::SetProgramDataFolder(kept);
}

// Thirty templates in one folder: the standard grid scrolls; with the 30th
// selected, the large grid starts at its row and the small one shows all.
TEST_F(DesignChooser, ASizeChangeKeepsTheSelectedRowInView)
{
    const fs::path folder = root / U8("名刺/個人/横長/2_バラエティ");
    // 29 copies plus the original make 30 templates in the second genre folder, enough for the
    // standard 4-by-5 grid to scroll.
    for (int i = 0; i < 29; ++i)
        fs::copy_file(folder / "c.DSF", folder / ("c" + std::to_string(100 + i) + ".DSF"));
    CKadri7Doc doc;
    doc.ResetCards(0);
    CKadri7View view(doc, nullptr, Profile::User());
    view.ResetToFirstCard(0);
    CDesignSelectDialog page(view, {});
    page.SetTemplateRoot(root);
    page.resize(260, 520);
    page.show();
    page.Refresh();
    auto* combo = control_id::Find<QComboBox>(&page, CDesignSelectDialog::kGenre);
    // setCurrentIndex does not emit activated, which is QComboBox's user-action signal, so the
    // test emits it to make the page reload its list.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    ASSERT_EQ(page.Entries().size(), 30u);
    auto* scroll = control_id::Find<QScrollBar>(&page, CDesignSelectDialog::kScrollBar);
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_EQ(scroll->maximum(), 3) << "ceil(30 / 4) - 5";
    // Position 3 is a row count; the first visible entry becomes 3 × 4 = 12.
    scroll->setValue(3);
    QWidget* area = control_id::Find<QWidget>(&page, CDesignSelectDialog::kListArea);
    // Index 29 is in the last row (28, 29), second cell, of the view from 12.
    QTest::mouseClick(area, Qt::LeftButton, {}, page.CellRect(29 - 12).center());
    ASSERT_EQ(page.Selection(), 29);
    control_id::Find<QRadioButton>(&page, CDesignSelectDialog::kLarge)->click();
    // In the 2-by-3 grid the row of 29 starts at 28, but 30 entries make 15 rows and the last view
    // starts at row 12, that is entry 24.
    EXPECT_EQ(page.FirstVisible(), 24) << "its row as far as the last row allows (2 x 3 grid)";
    // The scroll bar counts rows: entry 24 in two columns is row 12.
    EXPECT_EQ(scroll->value(), 12);
    control_id::Find<QRadioButton>(&page, CDesignSelectDialog::kSmall)->click();
    // The small grid holds all 30 entries, so the view starts at 0 and the scroll bar hides.
    EXPECT_EQ(page.FirstVisible(), 0);
    EXPECT_FALSE(scroll->isVisible());
}

TEST_F(DesignChooser, ThePageListsAndAppliesWithAClick)
{
    CKadri7Doc doc;
    doc.ResetCards(0);
    // Width 99 differs from every template, so the check below shows that the applied design
    // replaced this rectangle rather than adding to it.
    doc.FrontCards()[0]->AddPart(new CVxRectParts(DRect{0, 0, 99, 10}));
    CKadri7View view(doc, nullptr, Profile::User());
    view.ResetToFirstCard(0);
    int applied = 0;
    // The first callback counts applied designs; the click must call it once.
    CDesignSelectDialog page(view, {[&] { ++applied; }, {}});
    page.SetTemplateRoot(root);
    page.resize(260, 520);
    page.show();
    page.Refresh();
    // Defaults from the cleared profile: 個人, 横長, genre 0, which holds A.dsf and b.DSF.
    ASSERT_EQ(page.Entries().size(), 2u) << "個人, 横長, デザイナーズ";
    auto* combo = control_id::Find<QComboBox>(&page, CDesignSelectDialog::kGenre);
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(4), QStringLiteral("全て"));
    EXPECT_FALSE(control_id::Find<QScrollBar>(&page, CDesignSelectDialog::kScrollBar)->isVisible());

    // A click on the second cell applies "b" (width 11) to the current card.
    QWidget* area = control_id::Find<QWidget>(&page, CDesignSelectDialog::kListArea);
    // Cell 1 is b.DSF, which sorts after A.dsf.
    QTest::mouseClick(area, Qt::LeftButton, {}, page.CellRect(1).center());
    EXPECT_EQ(page.Selection(), 1);
    EXPECT_EQ(applied, 1);
    const auto& parts = view.GetCurrentCard()->GetPartList();
    ASSERT_EQ(parts.size(), 1u);
    // Point 1 of the rectangle holds the far corner, whose x is b's width of 11.
    EXPECT_EQ(parts.front()->GetStoredPoints()[1].x, 11);

    // 全て lists the four genres; ユーザー its own folder, without genres.
    combo->setCurrentIndex(4);
    emit combo->activated(4);
    EXPECT_EQ(page.Entries().size(), 5u);
    // A new list clears the selection.
    EXPECT_EQ(page.Selection(), -1);
    control_id::Find<QRadioButton>(&page, CDesignSelectDialog::kUser)->click();
    EXPECT_FALSE(combo->isEnabled());
    // Choosing the user category empties the combo as well as disabling it.
    EXPECT_EQ(combo->count(), 0) << "no genre of another category shown";
    EXPECT_EQ(combo->currentText(), QString());
    ASSERT_EQ(page.Entries().size(), 1u);
    EXPECT_EQ(fs::path(page.Entries()[0]->Path()).filename(), "mine.DSF");
    // Turning the user's list and turning back keeps it without genres.
    control_id::Find<QRadioButton>(&page, CDesignSelectDialog::kPortrait)->click();
    control_id::Find<QRadioButton>(&page, CDesignSelectDialog::kLandscape)->click();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(page.Entries().size(), 1u);
    // Saved for a person to look at; nothing is compared against it.
    QImage userShot = page.grab().toImage();
    userShot.save(QString::fromStdString((test_support::OutputFolder() / "design-chooser-user.png").string()));
    // 個人 again: its genres come back with the one last chosen there.
    control_id::Find<QRadioButton>(&page, CDesignSelectDialog::kPersonal)->click();
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_EQ(combo->count(), 5);
    // 全て was the last genre chosen under 個人 and comes back with it.
    EXPECT_EQ(combo->currentText(), QStringLiteral("全て"));
    EXPECT_EQ(page.Entries().size(), 5u);
    control_id::Find<QRadioButton>(&page, CDesignSelectDialog::kCompany)->click();
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_FALSE(combo->currentText().isEmpty());
    control_id::Find<QRadioButton>(&page, CDesignSelectDialog::kPortrait)->click();
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(page.Entries().size(), 1u);
    // Portrait grids at this size are 5 columns wide.
    EXPECT_EQ(page.GridSize().columns, 5);
    QImage shot = page.grab().toImage();
    shot.save(QString::fromStdString((test_support::OutputFolder() / "design-chooser.png").string()));
}

} // namespace

namespace {

// The program's own templates: three or more in each genre folder, each
// preview a card picture of its orientation; their contact sheet is drawn
// into the test output for a person to look at.
TEST(OwnDesigns, EveryGenreHoldsCardsWithPreviews)
{
    // KADRI_TEST_PROGRAM_DATA is a build-time macro naming the program data the tests run against.
    const fs::path root = fs::path(KADRI_TEST_PROGRAM_DATA) / "Template";
    std::vector<const CAlbumObj*> all;
    // Owns every listed entry, so the raw pointers gathered in all stay valid until the contact
    // sheet is drawn.
    std::vector<std::vector<std::unique_ptr<CAlbumObj>>> kept;
    for (int32_t category : {dt::personal, dt::company})
        for (int32_t orientation : {dt::landscape, dt::portrait}) {
            const auto genres = dt::GenresOf(category, orientation);
            // Stops before the last genre row, the one that lists all genres, so each template is
            // counted once.
            for (int32_t genre = 0; genre + 1 < int32_t(genres.size()); ++genre) {
                auto entries = dt::ListTemplates(dt::BuildFolder(root, "/nowhere", category, orientation, genre));
                EXPECT_GE(entries.size(), 3u) << genres[std::size_t(genre)].folder;
                for (const auto& entry : entries) {
                    const CDIB* preview = entry->PictureObject();
                    ASSERT_NE(preview, nullptr);
                    // A landscape preview must be wider than it is tall, and a portrait one must
                    // not be.
                    EXPECT_EQ(preview->Width() > preview->Height(), orientation == dt::landscape) << entry->Path();
                    all.push_back(entry.get());
                }
                kept.push_back(std::move(entries));
            }
        }
    EXPECT_GE(all.size(), 36u);
    const int columns = 6, cell = 230;
    // Rows are rounded up, so a partial last row still gets its cells.
    QImage sheet(columns * cell, int((all.size() + columns - 1) / columns) * cell, QImage::Format_RGB32);
    sheet.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QImage picture = PackedDibToImage(all[i]->PictureObject()->Block());
        // Each 230-pixel cell keeps a 5-pixel margin on every side.
        const QRect place(int(i % columns) * cell + 5, int(i / columns) * cell + 5, cell - 10, cell - 10);
        const QSize size = picture.size().scaled(place.size(), Qt::KeepAspectRatio);
        // The scaled picture keeps its aspect ratio and is centred in its place.
        painter.drawImage(QRect(place.topLeft() + QPoint((place.width() - size.width()) / 2,
                                                          (place.height() - size.height()) / 2), size),
                          picture);
    }
    painter.end();
    sheet.save(QString::fromStdString((test_support::OutputFolder() / "own-designs.png").string()));
}

} // namespace
