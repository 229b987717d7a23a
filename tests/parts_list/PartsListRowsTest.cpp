// The object list's rows apart from the widget: kinds, moves, drops.
#include "app/panes/partslist/PartsListIcons.h"
#include "app/panes/partslist/PartsListRows.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/RectParts.h"
#include "framework/parts/PartsPage.h"
#include "pictures/ImageParts.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "text/FrameParts.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

using parts_list::Rows;

namespace {

CVxBackGround* Background(int32_t mode, COLORREF colour)
{
    auto* background = new CVxBackGround;
    FILL_PARAM fill = background->GetFill();
    fill.mode = mode;
    fill.faceColor = colour;
    background->SetFill(fill);
    return background;
}

// Three boxes (top first: c b a) and, with a coloured background, its row.
struct Card {
    explicit Card(bool colouredBackground)
    {
        for (CVxParts** part : {&a, &b, &c}) {
            *part = new CVxRectParts;
            page.AddPart(*part);
        }
        page.SetBackGround(colouredBackground ? Background(fillSolid, 0x00FF00) : Background(fillSolid, 0xFFFFFF));
        rows.Load(page);
    }
    std::vector<uint32_t> Serials() const
    {
        std::vector<uint32_t> out;
        for (const parts_list::Row& row : rows.Get())
            out.push_back(row.serial);
        return out;
    }
    uint32_t S(CVxParts* part) const { return part->GetSerial(); }
    uint32_t Bg() { return page.GetBackGround()->GetSerial(); }

    CVxPartsPage page;
    CVxParts* a = nullptr;
    CVxParts* b = nullptr;
    CVxParts* c = nullptr;
    Rows rows;
};

} // namespace

TEST(PartsListRows, BackgroundRowOnlyForANonWhiteBackground)
{
    Card white(false);
    EXPECT_EQ(white.Serials(), (std::vector<uint32_t>{white.S(white.c), white.S(white.b), white.S(white.a)}));
    Card coloured(true);
    EXPECT_EQ(coloured.rows.Count(), 4);
    EXPECT_TRUE(coloured.rows.Get().back().background);
    EXPECT_EQ(coloured.rows.PartOf(coloured.page, 3), coloured.page.GetBackGround());
    EXPECT_TRUE(coloured.rows.Matches(coloured.page));
    // A picture background is listed too; no background, no row.
    coloured.page.SetBackGround(Background(fillPicture, 0xFFFFFF));
    EXPECT_TRUE(parts_list::ListsBackground(coloured.page));
    coloured.page.SetBackGround(nullptr);
    EXPECT_FALSE(parts_list::ListsBackground(coloured.page));
}

TEST(PartsListRows, DropTargetsByRowMiddles)
{
    // Rows of 20 pixels from y = 0: middles 10, 30, 50.
    const std::vector<int32_t> tops{0, 20, 40, 60};
    const struct {
        int32_t y, target;
    } cases[] = {{-5, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {50, 2}, {51, 3}, {200, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(parts_list::DropRow(c.y, tops), c.target) << "y " << c.y;
    EXPECT_EQ(parts_list::DropRow(5, {0}), 0);
}

TEST(PartsListRows, DropMovesTheRowAndKeepsTheBackgroundLast)
{
    const struct {
        int32_t dragged, target, now;
        std::vector<int32_t> order; // rows of c b a (0 1 2) after the drop, background last
    } cases[] = {
        {0, 0, -1, {0, 1, 2}},  // onto itself
        {0, 1, -1, {0, 1, 2}},  // onto the row just below
        {0, 2, 1, {1, 0, 2}},   // between b and a
        {0, 4, 2, {1, 2, 0}},   // the end: just above the background
        {0, 3, 2, {1, 2, 0}},   // onto the background row
        {2, 0, 0, {2, 0, 1}},   // the bottom object to the top
        {2, 3, -1, {0, 1, 2}},  // already just above the background
        {3, 0, -1, {0, 1, 2}},  // the background is never dragged
    };
    for (const auto& c : cases) {
        Card card(true);
        const std::vector<uint32_t> before = card.Serials();
        EXPECT_EQ(card.rows.Drop(c.dragged, c.target), c.now) << c.dragged << "->" << c.target;
        std::vector<uint32_t> expected;
        for (int32_t row : c.order)
            expected.push_back(before[std::size_t(row)]);
        expected.push_back(card.Bg());
        EXPECT_EQ(card.Serials(), expected) << c.dragged << "->" << c.target;
        EXPECT_TRUE(card.rows.Get().back().background);
    }
}

TEST(PartsListRows, MovesAddAndRemove)
{
    Card card(true); // c b a bg
    EXPECT_EQ(card.rows.MoveDown(card.S(card.a)), -1); // last above the background
    EXPECT_EQ(card.rows.MoveToBottom(card.S(card.a)), -1);
    EXPECT_EQ(card.rows.MoveUp(card.S(card.c)), -1);
    EXPECT_EQ(card.rows.MoveToTop(card.S(card.a)), 0); // a c b bg
    EXPECT_EQ(card.rows.MoveDown(card.S(card.a)), 1);  // c a b bg
    EXPECT_EQ(card.rows.MoveToBottom(card.S(card.c)), 2); // a b c bg
    EXPECT_EQ(card.rows.MoveUp(card.S(card.c)), 1);       // a c b bg
    EXPECT_EQ(card.Serials(), (std::vector<uint32_t>{card.S(card.a), card.S(card.c), card.S(card.b), card.Bg()}));
    EXPECT_EQ(card.rows.Order(), (std::vector<uint32_t>{card.S(card.a), card.S(card.c), card.S(card.b)}));
    EXPECT_FALSE(card.rows.Matches(card.page));

    // A new object on top; one already listed is not added twice.
    CVxRectParts extra;
    EXPECT_TRUE(card.rows.Add(extra.GetSerial(), false));
    EXPECT_FALSE(card.rows.Add(extra.GetSerial(), false));
    EXPECT_EQ(card.rows.IndexOf(extra.GetSerial()), 0);
    // Removing blanks the row; purging drops the blank rows.
    card.rows.Remove(card.S(card.c), false);
    EXPECT_EQ(card.rows.Count(), 5);
    EXPECT_EQ(card.rows.PartOf(card.page, 2), nullptr);
    card.rows.Remove(0, true);
    EXPECT_EQ(card.rows.Count(), 4);
    EXPECT_EQ(card.rows.IndexOf(card.S(card.c)), -1);
}

TEST(PartsListRows, KindNamesAndIcons)
{
    struct Case {
        std::unique_ptr<CVxParts> part;
        bool photo;
        int32_t icon;
        std::string name;
    };
    std::vector<Case> cases;
    const auto add = [&](CVxParts* part, int32_t icon, const char* name, bool photo = false) {
        cases.push_back({std::unique_ptr<CVxParts>(part), photo, icon, name});
    };
    add(new CVxLineParts, 1, "直線");
    for (const auto& [kind, icon, name] : std::vector<std::tuple<int32_t, int32_t, const char*>>{
             {0, 2, "四角形"}, {1, 2, "四角形"}, {2, 3, "多角形"}, {3, 4, "円形"}, {4, 5, "扇形"}, {6, 5, "扇形"}, {7, 0, ""}}) {
        auto* figure = new CVxFigParts;
        figure->SetKind(kind);
        add(figure, icon, name);
    }
    auto* stock = new CVxFigParts;
    stock->SetStockShape(1);
    add(stock, 7, "図形部品");
    auto* text = new CVxFrameParts;
    add(text, 8, "文字");
    auto* merged = new CVxFrameParts;
    merged->SetItemGroup(frameNameJapanese);
    add(merged, 20, "流し込み文字");
    auto* qr = new CVxFrameParts;
    qr->SetContent(contentQr, "QR", 1, 0);
    add(qr, 13, "QRコード");
    auto* picture = new CVxImageParts;
    add(picture, 9, "イメージ");
    auto* deco = new CVxImageParts;
    deco->SetDecoFrame(1);
    add(deco, 16, "飾り枠");
    add(new CVxGroupParts, 12, "グループ");
    add(Background(fillSolid, 0xFF), 14, "背景");
    add(Background(fillSolid, 0xFF), 15, "写真", true);
    add(new CVxRectParts, 0, "???");
    for (const Case& c : cases) {
        const parts_list::KindOfPart kind = parts_list::KindOf(c.part.get(), c.photo);
        EXPECT_EQ(kind.icon, c.icon) << c.name;
        EXPECT_EQ(std::string(kind.name), c.name);
    }
    // Every icon is drawn and no two look alike.
    std::vector<QImage> icons;
    for (int32_t index = 0; index < parts_list::kIconCount; ++index) {
        const QImage icon = parts_list::KindIcon(index);
        EXPECT_EQ(icon.size(), QSize(16, 16));
        for (const QImage& other : icons)
            EXPECT_NE(icon, other) << index;
        icons.push_back(icon);
    }
}
