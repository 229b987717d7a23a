// The texts of the sheet information dialog, and the dialog showing them.
#include "app/dialogs/SheetInfoDialog.h"
#include "platform/ui/ControlId.h"
#include "tests/paper_choice/PaperChoiceSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {
using namespace paper_choice_test;

// The fixture texts come back in CP932, so each one is converted to UTF-8 before it is compared
// with a literal.
TEST(SheetInfo, TextsOfGridsFreeLabelsAndPlainSheets)
{
    auto grid = Grid("名刺", "ヒサゴ", "BM-2", {{2, 5}, {3, 1}}, 910.0, 550.0);
    grid->UnitCode = kFormUnitTenthMm;
    grid->Width = 2100.0;
    grid->Height = 2970.0;
    grid->SheetUse = Sjis("名刺");
    // The surfaces count is set here directly and is expected back unchanged as "13面".
    grid->SheetSurfaces = Sjis("13面");
    const SheetInfoText text = SheetInfoText::Of(grid.get());
    EXPECT_EQ(cp932::ToUtf8(text.group), "名刺");
    EXPECT_EQ(cp932::ToUtf8(text.maker), "ヒサゴ");
    EXPECT_EQ(cp932::ToUtf8(text.surfaces), "13面");
    // With tenth-millimetre units the size is followed by " ×0.1mm", with a space before it. The
    // millimetre and inch cases below put the unit straight after the numbers.
    EXPECT_EQ(cp932::ToUtf8(text.paperSize), "A4(2100.0×2970.0 ×0.1mm)");
    // The grid lists one line per label, and every line ends in CR LF, the last one included.
    EXPECT_EQ(cp932::ToUtf8(text.labels), "ﾗﾍﾞﾙ1 : 910.0×550.0 ×0.1mm\r\nﾗﾍﾞﾙ2 : 910.0×550.0 ×0.1mm\r\n");

    auto free = Free("ラベル", "M", "F", 12, 40.0, 20.5);
    free->PaperSize = 42;
    free->UnitCode = kFormUnitInch;
    const SheetInfoText freeText = SheetInfoText::Of(free.get());
    // PaperSize 42 gives the free-size name ﾌﾘｰ in place of a sheet name such as A4 or A5.
    EXPECT_EQ(cp932::ToUtf8(freeText.paperSize), "ﾌﾘｰ(210.0×297.0inch)");
    // Twelve labels give exactly twelve line breaks, so no extra break is added before or after
    // the list.
    EXPECT_EQ(std::count(freeText.labels.begin(), freeText.labels.end(), '\n'), 12);
    EXPECT_NE(cp932::ToUtf8(freeText.labels).find("ﾗﾍﾞﾙ12 : 40.0×20.5inch\r\n"), std::string::npos);

    auto plain = Grid("定型", "", "A5", {});
    plain->LayoutKind = kFormLayoutPlain;
    plain->PaperSize = 3;
    // A plain layout lists no labels at all, while its paper size text is still filled.
    EXPECT_EQ(SheetInfoText::Of(plain.get()).labels, "");
    EXPECT_EQ(cp932::ToUtf8(SheetInfoText::Of(plain.get()).paperSize), "A5(210.0×297.0mm)");
    // A null record gives empty texts rather than failing.
    EXPECT_EQ(SheetInfoText::Of(nullptr).paperSize, "");
}

TEST(SheetInfo, DialogShowsTheRecordReadOnly)
{
    auto grid = Grid("名刺", "ヒサゴ", "BM-2");
    CSheetInfoDialog dialog;
    dialog.SetRecord(grid.get());
    auto* model = control_id::Find<QLineEdit>(&dialog, CSheetInfoDialog::kModel);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->text(), QStringLiteral("BM-2"));
    EXPECT_TRUE(model->isReadOnly());
    // The label box holds the single label line of the fixture's default size, with no trailing
    // line break.
    EXPECT_EQ(control_id::Find<QPlainTextEdit>(&dialog, CSheetInfoDialog::kLabels)->toPlainText(),
              QStringLiteral("ﾗﾍﾞﾙ1 : 91.0×55.0mm"));
    // A null record clears the fields that an earlier record filled.
    dialog.SetRecord(nullptr);
    EXPECT_TRUE(model->text().isEmpty());
}

} // namespace
