// The rules behind the merge-field commands and the side-pane follow-up,
// without widgets.
#include "framework/parts/GroupParts.h"
#include "persons/ProfileStore.h"
#include "pictures/ImageParts.h"
#include "tests/view_insert/FakePersons.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/MergeFieldRules.h"
#include "view/SidePaneRules.h"

#include <gtest/gtest.h>

namespace {
// Row ids passed to FindFrameItem. Every lookup below is dereferenced without a check, so each id
// must exist in the table.
constexpr int32_t kPersonalTel = 33146;
constexpr int32_t kEnglishName = 33154;
constexpr int32_t kPhoneBookDocomo = 33152;
} // namespace

TEST(MergeFieldRules, SampleComesFromTheFirstChosenPersonWithAValue)
{
    FakePersons persons;
    // Person A has a telephone value but is not chosen, so it must be skipped even though it comes
    // first.
    FakePersons::Set(persons.Add(false), 0, 0, 3, "03-1111-1111"); // A: not chosen
    // Person B is chosen but has no value, so the search goes on past it to C.
    persons.Add(true);                                               // B: chosen, empty
    FakePersons::Set(persons.Add(true), 0, 0, 3, "03-3333-3333");  // C
    const FRAME_ITEM& row = *FindFrameItem(kPersonalTel);
    // The stored sample is in CP932 and is converted to UTF-8 before the comparison.
    EXPECT_EQ(cp932::ToUtf8(merge_field::FindSample(&persons, row)), "03-3333-3333");
    // A null person source gives an empty sample rather than a failure.
    EXPECT_EQ(merge_field::FindSample(nullptr, row), "");

    FakePersons nobody;
    // A phone-book value on an unchosen person is ignored, just as the telephone was for person A.
    nobody.Add(false).phoneBook = "x";
    EXPECT_EQ(merge_field::FindSample(&nobody, *FindFrameItem(kPhoneBookDocomo)), "");
    // Once a chosen person has a phone-book entry, that entry is returned as it stands, commas
    // included.
    nobody.Add(true).phoneBook = "name,tel";
    EXPECT_EQ(merge_field::FindSample(&nobody, *FindFrameItem(kPhoneBookDocomo)), "name,tel");
}

TEST(MergeFieldRules, PhoneBookSampleLeavesNoEmptyPieces)
{
    // Name, no reading, telephone, no mobile, mail (personal, Japanese).
    PROFILE_RECORD person;
    // The name is stored in CP932, so the expected string below is built from the same bytes.
    const std::string name = cp932::FromUtf8("山田太郎");
    const std::string tel = "03-1234-5678";
    const std::string mail = "taro@example.jp";
    person.SetName(0, 0, name);
    person.SetField(0, 0, CProfileStore::TelSlot(0), tel);
    person.SetField(0, 0, CProfileStore::MailSlot(0), mail);
    // Only the three filled pieces are joined, with two commas: the empty reading and the empty
    // mobile number leave no ",," behind.
    EXPECT_EQ(merge_field::BuildPhoneBookSample(person, 0, 0), name + "," + tel + "," + mail);
}

TEST(MergeFieldRules, EnglishRowsTurnOffTheJapaneseOptions)
{
    CVxFrameParts frame;
    // Group 1 and name arrangement 3 are set so that the bind's changes to both can be seen: group
    // 2 and arrangement 2 afterwards.
    frame.SetItemGroup(1);
    frame.Style().nameArrange = 3;
    frame.Style().toFullWidth = frame.Style().toKanjiDigits = frame.Style().hyphenReplace = 1;
    frame.Style().kanjiVerticalOnly = frame.Style().lotNumbersHorizontal = 1;
    // BindFrame returns false here, the same result the later test reads as "no picture to
    // reload". The text still becomes the given value.
    EXPECT_FALSE(merge_field::BindFrame(frame, *FindFrameItem(kEnglishName), "TARO"));
    EXPECT_EQ(frame.GetItemGroup(), 2);
    EXPECT_EQ(frame.GetItemText(), "TARO");
    EXPECT_EQ(frame.Style().nameArrange, 2);
    // Each of the five Japanese-only options was set to 1 above, so a sum of 0 shows that the bind
    // cleared all of them.
    EXPECT_EQ(frame.Style().toFullWidth + frame.Style().toKanjiDigits + frame.Style().hyphenReplace +
                  frame.Style().kanjiVerticalOnly + frame.Style().lotNumbersHorizontal,
              0);

    // The same frame is bound again to another row. The item index and the QR code's phone-book
    // form then follow that row, and the return value is not checked.
    merge_field::BindFrame(frame, *FindFrameItem(33153), "qr");
    EXPECT_EQ(frame.GetItemIndex(), 15);
    EXPECT_EQ(frame.Barcode().qr.phoneBookForm, 1);
}

// Items 2-4 are pictures in the name groups only: a telephone or address-2
// frame is text, and rebinding between such fields reloads no picture.
TEST(MergeFieldRules, OnlyNameGroupsHavePictureItems)
{
    const FRAME_ITEM& personalTel = *FindFrameItem(kPersonalTel);
    // The telephone row's item number is 3, inside the range 2-4. It is still text because its
    // group is not a name group.
    ASSERT_EQ(personalTel.item, 3);
    std::unique_ptr<CVxFrameParts> tel(merge_field::MakeFrame(personalTel, "03-1234-5678"));
    EXPECT_EQ(tel->GetContentType(), contentText);
    EXPECT_EQ(tel->GetItemText(), "03-1234-5678");
    // The loop scans the whole table for the row with group 3 and item 2 and binds the telephone
    // frame to it. The frame must stay text with no picture reload.
    for (const FRAME_ITEM& row : CFrameItemInfo::Table())
        if (row.group == 3 && row.item == 2) {
            EXPECT_FALSE(merge_field::BindFrame(*tel, row, "2F")) << "address 2 is no picture";
        }
    EXPECT_EQ(tel->GetContentType(), contentText);
}

// Which pane shows which selection, and which pane lets go.
TEST(SidePaneRules, PanePerSelection)
{
    using side_pane::Kind;
    // One row of the decision table. The inputs are the part kind, the pane shown and whether the
    // view has focus; the remaining fields are the expected action.
    struct Case {
        const char* what;
        Kind kind;
        const char* shown;
        bool focused;
        const char* show;   // pane switched to ("" none)
        const char* target; // pane that takes the object ("" none: the shown pane lets go)
        bool background;
    };
    // Focus decides the switch. When the view has focus the matching pane is shown; when the focus
    // is in a pane, no pane is switched, but the matching pane may still take the object. A
    // picture frame is the exception: with the focus in a pane, nothing takes it.
    const Case cases[] = {
        {"none, text pane", Kind::none, "CViewText", true, "", "", false},
        {"none, background pane", Kind::none, "CViewBackGround", true, "", "", true},
        {"text frame, focus in view", Kind::textFrame, "CViewDesign", true, "CViewText", "CViewText", false},
        {"text frame, focus in pane", Kind::textFrame, "CViewDesign", false, "", "CViewText", false},
        {"text frame, text pane", Kind::textFrame, "CViewText", false, "", "CViewText", false},
        {"text frame, merge-frame pane", Kind::textFrame, "CViewFrame", true, "", "CViewFrame", false},
        {"QR frame, focus in view", Kind::qrFrame, "CViewText", true, "CViewQrCode", "CViewQrCode", false},
        {"QR frame, focus in pane", Kind::qrFrame, "CViewText", false, "", "CViewQrCode", false},
        {"QR frame, QR pane", Kind::qrFrame, "CViewQrCode", false, "", "CViewQrCode", false},
        {"group of polylines", Kind::polylineGroup, "CViewText", true, "CViewFigure", "CViewFigure", false},
        {"other group", Kind::other, "CViewText", true, "", "", false},
        {"line", Kind::shape, "CViewText", true, "CViewFigure", "CViewFigure", false},
        {"line, background pane", Kind::shape, "CViewBackGround", true, "", "", true},
        {"picture", Kind::picture, "CViewText", true, "CViewImage", "CViewImage", false},
        {"picture, focus in pane", Kind::picture, "CViewText", false, "", "CViewImage", false},
        {"picture frame", Kind::pictureFrame, "CViewText", true, "CViewImage", "CViewImage", false},
        {"picture frame, focus in pane", Kind::pictureFrame, "CViewText", false, "", "", false},
        {"metafile", Kind::metafile, "CViewImage", true, "", "", false},
        {"stamp", Kind::stamp, "CViewText", true, "CViewStamp", "CViewStamp", false},
        {"calendar", Kind::calendar, "CViewText", true, "CViewCalendar", "CViewCalendar", false},
    };
    for (const Case& c : cases) {
        // Only kind, shown and viewFocused are set. All other facts keep their defaults, so the
        // flag set at the end below is false in every table row.
        side_pane::Facts facts;
        facts.kind = c.kind;
        facts.shown = c.shown;
        facts.viewFocused = c.focused;
        const side_pane::Action action = side_pane::Decide(facts);
        EXPECT_EQ(action.show, c.show) << c.what;
        EXPECT_EQ(action.target, c.target) << c.what;
        EXPECT_EQ(action.background, c.background) << c.what;
    }
    // The picture pane with a merge frame's pages goes back to inserting.
    side_pane::Facts facts;
    facts.shown = "CViewImage";
    facts.imageSheetOfFrame = true;
    const side_pane::Action back = side_pane::Decide(facts);
    EXPECT_EQ(back.show, "CViewImage");
    EXPECT_EQ(back.imageMode, 0);
    EXPECT_TRUE(back.activateView);
}

TEST(SidePaneRules, KindsOfParts)
{
    using side_pane::Kind;
    // A null part is reported as none, the same kind the table uses for "nothing selected".
    EXPECT_EQ(side_pane::KindOf(nullptr), Kind::none);
    CVxFrameParts text;
    EXPECT_EQ(side_pane::KindOf(&text), Kind::textFrame);
    CVxFrameParts qr;
    // Giving the frame QR content is what turns a plain frame, reported as a text frame, into a QR
    // frame.
    qr.SetContent(contentQr, "x", 1, 0);
    EXPECT_EQ(side_pane::KindOf(&qr), Kind::qrFrame);
    CVxImageParts picture;
    EXPECT_EQ(side_pane::KindOf(&picture), Kind::picture);
    // An empty group is reported as other and not as a polyline group, whatever
    // GroupTakesLineStyle says about it.
    CVxGroupParts group;
    EXPECT_EQ(side_pane::KindOf(&group), Kind::other);
}
