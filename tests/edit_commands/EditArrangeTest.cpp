// Stacking order, centring and distributing over plain lists.
#include "app/ui/ArrangeDlg.h"
#include "view/EditArrange.h"

#include <QImage>
#include <QPixmap>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>

using edit_arrange::Stacking;

namespace {

// Orders are written top first, selected items in capitals.
std::string Restack(const std::string& order, Stacking kind)
{
    const std::vector<char> items(order.begin(), order.end());
    const auto after = edit_arrange::Restack<char>(items, [](const char& c) { return std::isupper(c) != 0; }, kind);
    return std::string(after.begin(), after.end());
}

} // namespace

TEST(EditArrange, StackingTable)
{
    struct Case {
        const char* order;
        Stacking kind;
        const char* expected;
    };
    const Case cases[] = {
        // One selected part.
        {"aBc", Stacking::forward, "Bac"},
        {"aBc", Stacking::backward, "acB"},
        {"aBc", Stacking::toFront, "Bac"},
        {"aBc", Stacking::toBack, "acB"},
        {"Abc", Stacking::forward, "Abc"},
        {"abC", Stacking::backward, "abC"},
        // Two adjacent selected parts move together and never swap.
        {"aBCd", Stacking::forward, "BCad"},
        {"aBCd", Stacking::backward, "adBC"},
        {"ABc", Stacking::forward, "ABc"},
        {"aBC", Stacking::backward, "aBC"},
        // A part blocked at the top blocks the selected one under it only.
        {"ABcD", Stacking::forward, "ABDc"},
        {"AbCdE", Stacking::backward, "bAdCE"},
        // To front and to back keep the selection's relative order.
        {"aBcDe", Stacking::toFront, "BDace"},
        {"aBcDe", Stacking::toBack, "aceBD"},
        {"abc", Stacking::forward, "abc"},
        {"", Stacking::toFront, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Restack(c.order, c.kind), c.expected) << c.order << " kind " << int(c.kind);
}

TEST(EditArrange, DistributeEvenGapsAndEqualCentresKeepTheirOrder)
{
    using edit_arrange::Span;
    // Widths 10, 20, 10 between 0 and 100: gap 30.
    const auto shifts = edit_arrange::DistributeShifts({{90, 100}, {0, 10}, {10, 30}});
    EXPECT_DOUBLE_EQ(shifts[0], 0);
    EXPECT_DOUBLE_EQ(shifts[1], 0);
    EXPECT_DOUBLE_EQ(shifts[2], 30); // starts at 10 + 30

    // The 2nd and 3rd share a centre: they stay in selection order.
    const auto same = edit_arrange::DistributeShifts({{0, 10}, {40, 60}, {45, 55}, {90, 100}});
    // Widths 10+20+10+10 = 50 in 100: gap 50/3.
    const double gap = 50.0 / 3;
    EXPECT_DOUBLE_EQ(same[1] + 40, 10 + gap);
    EXPECT_DOUBLE_EQ(same[2] + 45, 30 + 2 * gap);
    EXPECT_NEAR(same[3], 0, 1e-9);

    // Fewer than three spans stay where they are.
    EXPECT_EQ(edit_arrange::DistributeShifts({{0, 1}, {5, 9}}), std::vector<double>(2, 0.0));
    EXPECT_DOUBLE_EQ(edit_arrange::CentreShift({10, 30}, 0), -20);
}

TEST(EditArrangeAlign, ShiftsAndReferences)
{
    using edit_arrange::AlignShift;
    using edit_arrange::AlignReference;
    EXPECT_DOUBLE_EQ(AlignShift({10, 30}, 0, 100), 90);
    EXPECT_DOUBLE_EQ(AlignShift({10, 30}, 1, 100), 80);
    EXPECT_DOUBLE_EQ(AlignShift({10, 30}, 2, 100), 70);
    EXPECT_DOUBLE_EQ(AlignShift({10, 30}, 3, 100), 0);
    EXPECT_DOUBLE_EQ(AlignReference({10, 30}, 2, 7), 30);
    EXPECT_DOUBLE_EQ(AlignReference({10, 30}, 3, 7), 7);
}

TEST(ArrangeDlg, ChoicesPreviewAndOkWithNoneCancels)
{
    // Both "none": scattered shapes; centres in both: all on the base box.
    const ArrangeOffsets scattered = ArrangePreviewOffsets(3, 3, 6, 4);
    EXPECT_EQ(scattered.dx, (std::array<int, 3>{6, -6, 0}));
    EXPECT_EQ(scattered.dy, (std::array<int, 3>{0, -4, 4}));
    const ArrangeOffsets centred = ArrangePreviewOffsets(1, 1, 6, 4);
    EXPECT_EQ(centred.dx, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(centred.dy, (std::array<int, 3>{0, 0, 0}));

    CArrangeDlg none(QStringLiteral("位置合わせ"));
    none.accept();
    EXPECT_EQ(none.result(), QDialog::Rejected);

    CArrangeDlg dialog(QStringLiteral("ブロック合わせ"));
    dialog.resize(420, 200);
    QList<QRadioButton*> radios = dialog.findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 8);
    radios[6]->click(); // vertical "下端"
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.horizontal, 3);
    EXPECT_EQ(dialog.vertical, 2);
    dialog.show();
    const QImage shot = dialog.grab().toImage();
    shot.save(QStringLiteral("test-output/arrange-dialog.png"));
}
