// The options sheet and its settings record, and the About box: values
// from an empty profile, round trips that keep the hidden values, the undo
// count's range, the bitmap-printing page, and pictures of both windows.
#include "app/dialogs/AboutDlg.h"
#include "app/options/EnvSheet.h"
#include "paper/FormData.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
using doc_test::MessageLog;


// Each profile gets its own fresh folder, so no test reads values another one wrote.
std::unique_ptr<Profile> FreshProfile(const std::string& name)
{
    return std::make_unique<Profile>(test_support::FreshFolder("options-" + name) / "user.ini", false);
}

// Looks up a child widget of type W by its control id. A miss is reported with the id, and the
// pointer is returned as found.
template <class W>
W* Control(const QWidget* parent, int id)
{
    W* widget = control_id::Find<W>(parent, id);
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
}

// Saves a picture of the widget under the test output folder, under the given file name.
void SavePicture(QWidget& widget, const std::string& name)
{
    widget.grab().save(QString::fromStdString((test_support::OutputFolder() / name).string()));
}

TEST(EnvSettingsRecord, EmptyProfileGivesTheDefaultsAndHiddenValuesPassThrough)
{
    const auto empty = FreshProfile("empty");
    // Nothing is stored, so every field comes from the reader's built-in defaults.
    const EnvSettings defaults = EnvSettings::Read(*empty);
    EXPECT_EQ(defaults.desktopColor, 0xFFFFE0u);
    EXPECT_EQ(defaults.backtopColor, 0xE0FFFFu);
    EXPECT_EQ(defaults.gridColor, 0xC0C0C0u);
    EXPECT_EQ(defaults.guidelineColor, 0x008200u);
    EXPECT_EQ(defaults.undo, 4);
    EXPECT_EQ(defaults.bitmapPrinting, 0) << "printed directly unless asked";
    EXPECT_EQ(defaults.pcdImageSize, 1);

    const auto profile = FreshProfile("round-trip");
    // Writes values the sheet does not show; they must survive reading, the sheet and writing.
    for (const auto& [key, value] : {std::pair{"PcdSelect", 1}, std::pair{"PcdImageSize", 3}, std::pair{"PcdColor", 2},
                                     std::pair{"PrintInvert", 1}, std::pair{"PrintDirect", 1}})
        profile->WriteInt("Config", key, value);
    // The key itself is CP932 text, so non-ASCII key names must round-trip too.
    profile->WriteInt("Config", Sjis("自動フリガナ"), 0);
    profile->WriteString("Config", "DefaultFolder", Sjis("/home/山田/名刺/"));
    const EnvSettings read = EnvSettings::Read(*profile);
    // A stored PrintDirect of 1 reads as bitmapPrinting 0.
    EXPECT_EQ(read.bitmapPrinting, 0) << "PrintDirect is stored negated";
    EXPECT_EQ(read.furigana, 0);

    // Through the sheet and back without changes: every value as it was.
    CEnvSheet sheet(read);
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    const auto written = FreshProfile("written");
    sheet.Settings().Write(*written);
    for (const char* key : {"PcdSelect", "PcdImageSize", "PcdColor", "PrintInvert", "PrintDirect", "Undo"})
        EXPECT_EQ(written->GetInt("Config", key, -1), profile->GetInt("Config", key, key[0] == 'U' ? 4 : -1)) << key;
    EXPECT_EQ(written->GetInt("Config", Sjis("自動フリガナ"), -1), 0);
    EXPECT_EQ(written->GetString("Config", "DefaultFolder", ""), Sjis("/home/山田/名刺/"));
}

TEST(EnvSettingsRecord, UndoCountAndFolderTexts)
{
    // Accepted texts are whole numbers from 0 to 16, with surrounding spaces allowed.
    // Out-of-range, empty and partly numeric texts give nullopt.
    const std::pair<const char*, std::optional<int32_t>> undo[] = {
        {"0", 0}, {"16", 16}, {" 7 ", 7}, {"17", std::nullopt}, {"-1", std::nullopt}, {"", std::nullopt},
        {"4a", std::nullopt}};
    for (const auto& [text, value] : undo)
        EXPECT_EQ(EnvSettings::ParseUndo(text), value) << text;
    EXPECT_EQ(cp932::ToUtf8(EnvSettings::UndoRangeMessage()), "0 から 16 までの整数を入力してください。");
    // A trailing separator is dropped, except when the path is the root alone.
    EXPECT_EQ(EnvSettings::BrowseStartFolder("/data/cards/"), "/data/cards");
    EXPECT_EQ(EnvSettings::BrowseStartFolder("/"), "/");
    EXPECT_EQ(EnvSettings::BrowseStartFolder("/data"), "/data");
}

TEST(EnvSheetWindow, ShowsTheDefaultsAndKeepsAWrongUndoCountOpen)
{
    const auto empty = FreshProfile("sheet");
    CEnvSheet sheet(EnvSettings::Read(*empty));
    sheet.resize(sheet.sizeHint());
    sheet.show();
    // The sheet has exactly three pages; the names of the first three are checked next.
    ASSERT_EQ(sheet.Tabs()->count(), 3);
    EXPECT_EQ(sheet.Tabs()->tabText(0), QStringLiteral("表示"));
    EXPECT_EQ(sheet.Tabs()->tabText(1), QStringLiteral("その他"));
    EXPECT_EQ(sheet.Tabs()->tabText(2), QStringLiteral("ビットマップ印刷"));
    EXPECT_EQ(Control<QComboBox>(&sheet, 1082)->currentText(), QStringLiteral("メッシュ"));
    EXPECT_TRUE(Control<QCheckBox>(&sheet, 1060)->isChecked());
    EXPECT_EQ(Control<QComboBox>(&sheet, 1084)->currentData().toInt(), 1) << "solid";
    EXPECT_EQ(Control<QLineEdit>(&sheet, 1111)->text(), QStringLiteral("4"));
    for (int id : {1373, 1233, 1377})
        EXPECT_TRUE(Control<QCheckBox>(&sheet, id)->isChecked()) << id;
    EXPECT_TRUE(Control<QCheckBox>(&sheet, 1374)->isHidden());
    EXPECT_FALSE(Control<QCheckBox>(&sheet, 2210)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(&sheet, 1915)->isChecked());
    for (int i = 0; i < 3; ++i) {
        sheet.Tabs()->setCurrentIndex(i);
        SavePicture(sheet, "options-sheet-" + std::to_string(i) + ".png");
    }

    // The spin control stops at 16; a typed 17 keeps the sheet open.
    sheet.Tabs()->setCurrentIndex(1);
    auto* undo = Control<QLineEdit>(&sheet, 1111);
    undo->setText(QStringLiteral("15"));
    // The spin control's two arrow buttons. Two clicks on the first from 15 reach 16 and then stay
    // there.
    const auto arrows = Control<QWidget>(&sheet, 1504)->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    arrows[0]->click();
    arrows[0]->click();
    EXPECT_EQ(undo->text(), QStringLiteral("16"));
    // A typed 17 bypasses the spin limit; accept must then refuse, show the range message and
    // leave the sheet open.
    undo->setText(QStringLiteral("17"));
    MessageLog messages;
    sheet.accept();
    EXPECT_EQ(messages.texts, std::vector<std::string>{"0 から 16 までの整数を入力してください。"});
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_NE(sheet.result(), QDialog::Accepted);
}

TEST(EnvSheetWindow, UntickingBitmapPrintingWarnsAndKeepsThePrecision)
{
    const auto empty = FreshProfile("bitmap");
    // PrintDirect 0 means bitmap printing is on, so the bitmap page's controls start enabled.
    empty->WriteInt("Config", "PrintDirect", 0);
    CEnvSheet sheet(EnvSettings::Read(*empty));
    auto* highPrecision = Control<QRadioButton>(&sheet, 1922);
    auto* description = Control<QLabel>(&sheet, 2212);
    EXPECT_EQ(description->text(), QStringLiteral("標準的なパフォーマンスで印刷します"));
    highPrecision->click();
    EXPECT_TRUE(description->text().startsWith(QStringLiteral("使用するメモリ")));
    MessageLog messages;
    // Unticking bitmap printing shows one warning and disables the precision controls. The
    // high-precision choice made before is still written, as PrintResolution 1.
    Control<QCheckBox>(&sheet, 2210)->click();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind("ビットマップにして印刷しない場合には", 0), 0u);
    EXPECT_FALSE(highPrecision->isEnabled());
    EXPECT_FALSE(description->isEnabled());
    sheet.accept();
    const auto written = FreshProfile("bitmap-written");
    sheet.Settings().Write(*written);
    // With bitmap printing off, PrintDirect is written as 1.
    EXPECT_EQ(written->GetInt("Config", "PrintDirect", -1), 1);
    EXPECT_EQ(written->GetInt("Config", "PrintResolution", -1), 1);
}

TEST(AboutBox, LinesFromTheInstallationAndThePaper)
{
    const auto machine = FreshProfile("machine");
    machine->WriteString("UserInfo", "NAME", Sjis("山田 太郎"));
    machine->WriteString("UserInfo", "COMPANY", Sjis("株式会社サンプル"));
    FORMDATA paper;
    paper.CompanyName = Sjis("ヒサゴ");
    paper.ProductName = Sjis("BM101S～104S");
    // The first two lines come from the profile's UserInfo section; the third joins the paper's
    // company and product names.
    const auto lines = CAboutDlg::Lines(*machine, &paper);
    EXPECT_EQ(cp932::ToUtf8(lines[0]), "ユーザー名 : \t山田 太郎");
    EXPECT_EQ(cp932::ToUtf8(lines[1]), "会社名 : \t株式会社サンプル");
    EXPECT_EQ(cp932::ToUtf8(lines[2]), "用紙名 : ヒサゴ BM101S～104S");
    // With no paper the third line is empty.
    EXPECT_EQ(CAboutDlg::Lines(*FreshProfile("no-machine"), nullptr)[2], "");

    CAboutDlg about(lines);
    about.resize(about.sizeHint());
    about.show();
    EXPECT_EQ(Control<QLabel>(&about, 1473)->text(), QStringLiteral("用紙名 : ヒサゴ BM101S～104S"));
    SavePicture(about, "about-box.png");
}

} // namespace
