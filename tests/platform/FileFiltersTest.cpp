// The file types of the file dialogs: each type's line shows its patterns
// once, whether its text names them or not, and the dialog still filters by
// every pattern.
#include "platform/core/Cp932.h"
#include "platform/ui/FileFilters.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <gtest/gtest.h>

namespace {

struct Type {
    const char* shown; // UTF-8
    QStringList patterns;
};

std::vector<file_filter::FileType> Parsed(const char* utf8Filter)
{
    return file_filter::Parse(cp932::FromUtf8(utf8Filter));
}

TEST(FileFilters, EachTypeShowsItsPatternsOnce)
{
    struct Case {
        const char* filter; // UTF-8
        std::vector<Type> types;
    };
    const Case cases[] = {
        {"PDF (*.pdf)|*.pdf|", {{"PDF (*.pdf)", {"*.pdf"}}}},
        {"カドリTenra5形式(*.kd5)|*.kd5|", {{"カドリTenra5形式(*.kd5)", {"*.kd5"}}}},
        // Named with commas or semicolons: the text stays as it is.
        {"カドリTenra形式(*.kd5,*.kd3,*.kd2,*.kd1)|*.kd5;*.kd3;*.kd2;*.kd1||",
         {{"カドリTenra形式(*.kd5,*.kd3,*.kd2,*.kd1)", {"*.kd5", "*.kd3", "*.kd2", "*.kd1"}}}},
        {"ﾒﾀﾌｧｲﾙ (*.WMF;*.EMF)|*.WMF;*.EMF|", {{"ﾒﾀﾌｧｲﾙ (*.WMF;*.EMF)", {"*.WMF", "*.EMF"}}}},
        // A text without patterns gets them; one naming a few gets the rest.
        {"全てのイメージ|*.BMP;*.JPG;*.PNG|", {{"全てのイメージ (*.BMP *.JPG *.PNG)", {"*.BMP", "*.JPG", "*.PNG"}}}},
        {"画像 (*.BMP)|*.BMP;*.PNG|", {{"画像 (*.BMP) (*.PNG)", {"*.BMP", "*.PNG"}}}},
        {"すべてのファイル (*.*)|*.*|", {{"すべてのファイル (*.*)", {"*.*"}}}},
        {"すべてのファイル|*.*|", {{"すべてのファイル (*.*)", {"*.*"}}}},
        // Case does not matter in a name; spaces round a pattern do not count.
        {"ﾊﾟﾚｯﾄﾌｧｲﾙ (*.PAL)|*.pal|", {{"ﾊﾟﾚｯﾄﾌｧｲﾙ (*.PAL)", {"*.pal"}}}},
        {"Text|*.txt; *.csv ;|", {{"Text (*.txt *.csv)", {"*.txt", "*.csv"}}}},
        // A pattern only inside a longer word is not named.
        {"Kadri (*.kd5x)|*.kd5|", {{"Kadri (*.kd5x) (*.kd5)", {"*.kd5"}}}},
        // Several types; the list ends at the first empty text.
        {"ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)|*.BMP|JPEG|*.JPG||Later|*.x|",
         {{"ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)", {"*.BMP"}}, {"JPEG (*.JPG)", {"*.JPG"}}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<file_filter::FileType> types = Parsed(c.filter);
        ASSERT_EQ(types.size(), c.types.size()) << c.filter;
        for (std::size_t i = 0; i < types.size(); ++i) {
            EXPECT_EQ(types[i].shown, QString::fromUtf8(c.types[i].shown)) << c.filter;
            EXPECT_EQ(types[i].patterns, c.types[i].patterns) << c.filter;
        }
    }
}

// The dialog's type list shows the texts, and choosing a type filters the
// listing by all of its patterns, also those its text names with commas.
TEST(FileFilters, TheDialogShowsTheTextsAndFiltersByEveryPattern)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const char* filter = "カドリTenra形式(*.kd5,*.kd3)|*.kd5;*.kd3|ﾒﾀﾌｧｲﾙ (*.WMF;*.EMF)|*.WMF;*.EMF|PDF (*.pdf)|*.pdf|"
                         "全てのイメージ|*.BMP;*.PNG||";
    file_filter::Apply(dialog, cp932::FromUtf8(filter));
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(model, nullptr);
    const std::vector<file_filter::FileType> types = Parsed(filter);
    ASSERT_EQ(list->count(), int(types.size()));
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_EQ(list->itemText(i), types[std::size_t(i)].shown);
        dialog.selectNameFilter(dialog.nameFilters().at(i));
        EXPECT_EQ(model->nameFilters(), types[std::size_t(i)].patterns) << list->itemText(i).toStdString();
    }
    EXPECT_EQ(list->itemText(0), QStringLiteral("カドリTenra形式(*.kd5,*.kd3)"));
    EXPECT_EQ(list->itemText(3), QStringLiteral("全てのイメージ (*.BMP *.PNG)"));
}

} // namespace
