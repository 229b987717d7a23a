// The block-effect page bound to a sheet's record: loading, saving with the
// blur word, notifications per change of the triple, the enabled state per
// sheet kind, typed values and the hidden circle cut-out.
#include "app/panes/common/PropertySheet.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include "app/ui/BlockEffectPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Stands in for the owning sheet. It counts each OnPageChanged call and reports a fixed sheet
// kind; kinds 0 and 2 leave the page enabled and kinds 1 and 3 disable it.
class CountingSheet : public CVxPropertySheet {
public:
    explicit CountingSheet(int32_t kind) : CVxPropertySheet(QStringLiteral("sheet"), nullptr, 0), m_kind(kind) {}
    void OnPageChanged(int32_t, int32_t) override { ++changes; }
    int32_t GetSheetKind() override { return m_kind; }
    int changes = 0;

private:
    int32_t m_kind;
};

// Binds a page to its sheet, record and circle target before OnInitDialog, so the first load sees
// all three. The page is declared last, so it is built after them and destroyed first. The circle
// target starts at 7, so any write of 0 shows.
struct Bound {
    explicit Bound(int32_t kind, BLOCK_EFFECT_PARAM start = {}) : sheet(kind), record(start)
    {
        page.ownerSheet = &sheet;
        page.Logic().record = &record;
        page.Logic().circleTarget = &circle;
        page.OnInitDialog();
    }
    template <class W>
    W* Control(int32_t id) { return control_id::Find<W>(&page, id); }

    CountingSheet sheet;
    BLOCK_EFFECT_PARAM record;
    int32_t circle = 7;
    CBlockEffectPage page;
};

} // namespace

// The record starts at transparency 20 with no blur and no flags. Moving the blur bar tells the
// sheet once. Saving writes the blur and sets the flag word to 15, and it writes 0 to the circle
// target.
TEST(BlockEffectPage, BlurWordIsFifteenOnceBlurredAndStays)
{
    Bound bound(0, {20, 0, 0});
    EXPECT_EQ(bound.Control<QSlider>(CBlockEffectPage::kTransparencyBar)->value(), 20);
    EXPECT_EQ(bound.Control<QLineEdit>(CBlockEffectPage::kTransparencyEdit)->text(), "20");
    bound.Control<QSlider>(CBlockEffectPage::kBlurBar)->setValue(10);
    EXPECT_EQ(bound.sheet.changes, 1);
    EXPECT_EQ(bound.page.SaveToRecord(), 1);
    EXPECT_EQ(bound.record.edgeBlur, 10);
    EXPECT_EQ(bound.record.edgeFlags, 15);
    EXPECT_EQ(bound.circle, 0) << "the circle flag target is written 0 on every save";
    bound.page.LoadFromRecord();
    // Once the flag word is 15, a blur of 0 saved again leaves it at 15.
    bound.Control<QSlider>(CBlockEffectPage::kBlurBar)->setValue(0);
    bound.page.SaveToRecord();
    EXPECT_EQ(bound.record.edgeBlur, 0);
    EXPECT_EQ(bound.record.edgeFlags, 15);

    // The same position again tells the sheet nothing.
    const int before = bound.sheet.changes;
    // Setting a bar to the position it already holds sends no page-change notification.
    bound.Control<QSlider>(CBlockEffectPage::kBlurBar)->setValue(0);
    bound.Control<QSlider>(CBlockEffectPage::kTransparencyBar)->setValue(20);
    EXPECT_EQ(bound.sheet.changes, before);
}

// A valid typed transparency moves the track bar and the up-down control and notifies the sheet
// once. " 50" parses to the same value, so it sends nothing.
TEST(BlockEffectPage, TypedTransparencyMovesTheTrackBarOrIsRefused)
{
    Bound bound(2);
    auto* edit = bound.Control<QLineEdit>(CBlockEffectPage::kTransparencyEdit);
    edit->setText("50");
    EXPECT_EQ(bound.Control<QSlider>(CBlockEffectPage::kTransparencyBar)->value(), 50);
    EXPECT_EQ(bound.Control<QSpinBox>(CBlockEffectPage::kTransparencyUpDown)->value(), 50);
    EXPECT_EQ(bound.sheet.changes, 1);
    edit->setText(" 50");
    EXPECT_EQ(bound.sheet.changes, 1);

    std::vector<std::string> messages;
    // Each message box is answered with OK and its text is recorded. Out-of-range numbers give the
    // range message and non-numbers give the integer message. Empty text shows nothing, which is
    // why five inputs make four messages.
    const message_box::ScopedAnswerer answer([&](const message_box::Request& request) {
        messages.push_back(cp932::ToUtf8(request.text));
        return message_box::idOk;
    });
    for (const char* text : {"100", "-1", "abc", "5x", ""})
        edit->setText(text);
    EXPECT_EQ(messages, (std::vector<std::string>{"0 から 99 までの整数を入力してください。",
                                                  "0 から 99 までの整数を入力してください。",
                                                  "整数を入力してください。", "整数を入力してください。"}));
    // Refused input leaves the last accepted value, 50, in the logic and in the saved record, and
    // sends no notification.
    EXPECT_EQ(bound.page.Logic().transparency, 50);
    EXPECT_EQ(bound.sheet.changes, 1);
    bound.page.SaveToRecord();
    EXPECT_EQ(bound.record.transparency, 50);
}

TEST(BlockEffectPage, OtherSheetKindsShowTheValuesDisabled)
{
    // Sheet kinds 1 and 3 disable the four controls but still show the record's values.
    for (const int32_t kind : {1, 3}) {
        Bound bound(kind, {30, 8, 15});
        for (int32_t id : {CBlockEffectPage::kTransparencyBar, CBlockEffectPage::kTransparencyEdit,
                           CBlockEffectPage::kTransparencyUpDown, CBlockEffectPage::kBlurBar})
            EXPECT_FALSE(bound.Control<QWidget>(id)->isEnabled()) << kind << " " << id;
        EXPECT_EQ(bound.Control<QSlider>(CBlockEffectPage::kTransparencyBar)->value(), 30);
        EXPECT_EQ(bound.Control<QSlider>(CBlockEffectPage::kBlurBar)->value(), 8);
    }
    // A page with no owning sheet is disabled as well.
    CBlockEffectPage alone; // no sheet: disabled
    alone.OnInitDialog();
    EXPECT_FALSE(control_id::Find<QSlider>(&alone, CBlockEffectPage::kBlurBar)->isEnabled());
}

TEST(BlockEffectPage, CircleCutOutIsHiddenAndSavedOnlyWhenKept)
{
    Bound bound(0);
    bound.page.show();
    // The circle checkbox stays invisible even on a shown page.
    EXPECT_FALSE(bound.Control<QCheckBox>(CBlockEffectPage::kCircleBox)->isVisible());
    // circleFlag is saved only while circleEnabled is set; otherwise 0 is written. LoadFromRecord
    // then reads the saved 1 back from the target.
    bound.page.Logic().circleFlag = 1;
    bound.page.SaveToRecord();
    EXPECT_EQ(bound.circle, 0);
    bound.page.Logic().circleEnabled = 1;
    bound.page.SaveToRecord();
    EXPECT_EQ(bound.circle, 1);
    bound.page.LoadFromRecord();
    EXPECT_EQ(bound.page.Logic().circleFlag, 1);
    bound.page.resize(bound.page.sizeHint().expandedTo(QSize(360, 180)));
    bound.page.grab().save(QString::fromStdString((test_support::OutputFolder() / "block-effect-page.png").string()));

    // Before initialisation nothing is written.
    CBlockEffectPage fresh;
    BLOCK_EFFECT_PARAM record{5, 5, 5};
    fresh.Logic().record = &record;
    EXPECT_EQ(fresh.SaveToRecord(), 0);
    EXPECT_EQ(record.transparency, 5);
}
