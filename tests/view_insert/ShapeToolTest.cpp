// Starting the shape tools from the editing view: the template of each kind
// in the tool set's mode, nothing for unknown kinds or in the sheet view,
// and cancelling a pending tool.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/CreateTools.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "shapes/FigParts.h"
#include "shapes/PolyParts.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"
#include "view/PartKinds.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(ShapeTool, EachKindStartsItsTemplateInItsMode)
{
    const auto folder = test_support::FreshFolder("shape_tool");
    Profile profile(folder / "user.ini", false);
    CKadri7Doc doc;
    int32_t orientation = 0;
    ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
    doc.ResetCards(0);
    CKadri7View view(doc, nullptr, profile);
    view.resize(600, 400);
    view.ResetToFirstCard(1);

    struct Case {
        int32_t kind;
        int32_t mode;
        const char* className;
    };
    for (const Case& c : {Case{0, 1, "CVxLineParts"}, Case{1, 1, "CVxFigParts"}, Case{4, 1, "CVxFigParts"},
                          Case{5, 2, "CVxPolyParts"}, Case{99, 1, "CVxPolyParts"}}) {
        ASSERT_EQ(view.StartShapeTool(c.kind), 1) << c.kind;
        EXPECT_EQ(view.Tools().GetMode(), c.mode) << c.kind;
        const auto* tool = dynamic_cast<const CVxTemplateTool*>(view.Tools().GetCurrentTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(part_kind::IsKindOf(tool->GetTemplate(), c.className)) << c.kind;
        view.CancelToolAction(false);
        EXPECT_EQ(view.Tools().GetMode(), 0) << "cancelled: " << c.kind;
    }
    EXPECT_EQ(view.StartShapeTool(6), 0);
    EXPECT_EQ(view.Tools().GetMode(), 0);
    view.CancelToolAction(false); // select mode, not forced: nothing
    EXPECT_EQ(view.Tools().GetMode(), 0);

    // A figure whose box starts at the origin lands centred and selected.
    auto* figure = new CVxFigParts;
    figure->SetRectPoints(DRect{0, 0, 301, 101});
    ASSERT_EQ(view.InsertPartCentred(figure), 1);
    const DRect box = figure->GetRectPoints();
    EXPECT_EQ(box.left, -150);
    EXPECT_EQ(box.top, -50);
    EXPECT_EQ(box.right, 151);
    EXPECT_EQ(box.bottom, 51);
    ASSERT_EQ(view.GetCurrentCard()->GetSelection().size(), 1u);
    EXPECT_EQ(view.GetCurrentCard()->GetSelection().front(), figure);

    view.ToggleSheetView();
    EXPECT_EQ(view.StartShapeTool(0), 0);
    EXPECT_EQ(view.Tools().GetMode(), 0);
}
