// Registered designs: paths, listing, registering and applying, names that
// would leave the design folder, a full disk during registration, and the
// face-name fix when a document is opened.
#include "tests/document/DocumentTestSupport.h"

#include "app/dialogs/DesignSaveDlg.h"
#include "framework/parts/RectParts.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ControlId.h"
#include "tests/support/TestSupport.h"
#include "text/FrameParts.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <cstdio>
#include <sched.h>
#include <sys/mount.h>

using namespace doc_test;

namespace {

// Designs live under the real user data folder, which SetUp clears for each test.
std::filesystem::path DesignFolder(int32_t horizontal)
{
    return CKadri7Doc::GetUserDesignFolder(ProgramFolders::UserDataFolder(), horizontal);
}

// count double-byte copies of one character, in CP932.
std::string Repeat(const char* character, int count)
{
    // Builds a string of count CP932 copies of character, for names measured in bytes.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Sjis(character);
    return text;
}

// The names of the design files of an orientation folder, sorted.
std::vector<std::string> FilesOf(int32_t horizontal)
{
    // Sorted after listing, so comparisons do not depend on directory order.
    std::vector<std::string> names;
    CKadri7Doc::ListUserDesigns(names, horizontal);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// A frame with its two faces.
CVxFrameParts* Frame(const std::string& face, const std::string& alphaFace, int32_t group = frameFreeText)
{
    // A fixed box, with the given Japanese and alphabetic faces and the given item group (free
    // text unless stated).
    auto* frame = new CVxFrameParts;
    frame->SetRectPoints(DRect{-200, -100, 140, 90});
    frame->RecalcPoints();
    frame->Style().fontJapanese.face = face;
    frame->Style().fontAlpha.face = alphaFace;
    frame->SetItemGroup(group);
    return frame;
}

// What a card holds, top first: the right edge of each part's box.
std::vector<double> Widths(const CVxPartsPage& card)
{
    // Records each part's second stored point's x, or 0 for parts with fewer points. The
    // rectangles in SetUp have distinct widths (front 10 and 11, back 20 and 21), so the list
    // shows which part sits on which card.
    std::vector<double> widths;
    for (CVxParts* part : card.GetPartList())
        widths.push_back(part->GetStoredPoints().size() > 1 ? part->GetStoredPoints()[1].x : 0);
    return widths;
}

// Everything of the document that registering must leave as it was.
struct Snapshot {
    // Card pointers are kept as well as contents. A card replaced by an equal copy therefore still
    // makes the defaulted == report a change.
    FORMDATA paper;
    int32_t horizontal, oneCardPerBlock;
    std::vector<const CVxPartsPage*> front, back;
    std::vector<std::vector<double>> frontParts, backParts;
    std::size_t printFlags;
    BOOL frontCurrent;

    explicit Snapshot(const CKadri7Doc& doc)
        : paper(doc.Paper()), horizontal(doc.GetHorizontal()), oneCardPerBlock(doc.GetOneCardPerBlock()),
          printFlags(doc.PrintFlags().size()), frontCurrent(doc.IsFrontCurrent())
    {
        for (const auto& card : doc.FrontCards()) {
            front.push_back(card.get());
            frontParts.push_back(Widths(*card));
        }
        for (const auto& card : doc.BackCards()) {
            back.push_back(card.get());
            backParts.push_back(Widths(*card));
        }
    }
    bool operator==(const Snapshot&) const = default;
};

class UserDesigns : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removes every registered design left by earlier tests.
        std::filesystem::remove_all(ProgramFolders::UserDataFolder() / "TempUser");
        // Card 0 is 900 x 550 (landscape), card 1 550 x 910 (portrait).
        doc.Paper() = FreePaper({DRect{100, 100, 1000, 650}, DRect{100, 700, 650, 1610}});
        // Builds cards for the two free labels set just above, before parts are added to them.
        doc.ResetCards(0);
        for (int i = 0; i < 2; ++i) {
            doc.FrontCards()[i]->AddPart(new CVxRectParts(DRect{0, 0, double(10 + i), 10}));
            doc.BackCards()[i]->AddPart(new CVxRectParts(DRect{0, 0, double(20 + i), 10}));
        }
    }

    // Registers card index of a side under name through the dialog's rules.
    int32_t Register(int32_t index, BOOL front, const std::string& name, std::vector<std::string>* listed = nullptr)
    {
        // Stays -1 if RegisterDesign never calls back.
        int32_t closed = -1;
        CVxPartsPage* card = (front ? doc.FrontCards() : doc.BackCards())[index].get();
        // The callback plays the dialog. It builds DesignSaveLogic over the names the document
        // lists, with SaveAsUserDesign as the save step, and keeps Register's result.
        doc.RegisterDesign(card, front, [&](CKadri7Doc& design, int32_t, const std::vector<std::string>& names) {
            if (listed)
                *listed = names;
            DesignSaveLogic logic(names, [&design](const std::string& n) {
                return CKadri7Doc::SaveAsUserDesign(n, design);
            });
            closed = logic.Register(name);
        });
        return closed;
    }

    CKadri7Doc doc;
};

TEST_F(UserDesigns, PathsFollowTheCardOrientation)
{
    const auto data = ProgramFolders::UserDataFolder();
    EXPECT_EQ(CKadri7Doc::GetUserDesignPath("ABC", 1), data / "TempUser" / "横長" / "ABC.DSF");
    EXPECT_EQ(CKadri7Doc::GetUserDesignPath(Sjis("名刺"), 0), data / "TempUser" / "縦長" / "名刺.DSF");

    // Card 1 (550 x 910) goes to the portrait folder, card 0 (900 x 550) to the landscape one.
    ASSERT_EQ(Register(1, 1, "tall"), 1);
    ASSERT_EQ(Register(0, 1, "wide"), 1);
    EXPECT_TRUE(std::filesystem::exists(DesignFolder(0) / "tall.DSF")) << "550 x 910 is portrait";
    EXPECT_TRUE(std::filesystem::exists(DesignFolder(1) / "wide.DSF"));
}

TEST_F(UserDesigns, RegisterListAndApplyToANewDocument)
{
    ASSERT_EQ(Register(0, 1, "first"), 1);
    // An empty design file and a file of another kind are not listed.
    WriteFileAtomically(DesignFolder(1) / "empty.DSF", {});
    WriteFileAtomically(DesignFolder(1) / "notes.txt", {1, 2});
    std::vector<std::string> listed;
    ASSERT_EQ(Register(0, 1, "second", &listed), 1);
    // The names handed to the dialog exclude empty.DSF and notes.txt.
    EXPECT_EQ(listed, std::vector<std::string>{"first"});
    std::vector<std::string> names;
    CKadri7Doc::ListUserDesigns(names, 1);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));

    // The design is a one-label user sheet of the card's size.
    CKadri7Doc design;
    ASSERT_EQ(design.OnOpenDocument(CKadri7Doc::GetUserDesignPath("first", 1)), 1);
    EXPECT_EQ(design.Paper().ProductName, Sjis("ﾃﾞｻﾞｲﾝ用紙"));
    EXPECT_TRUE(design.Paper().IsFree());
    // The design's paper takes card 0's size from SetUp: 1000-100 by 650-100.
    EXPECT_EQ(design.Paper().Width, 900);
    EXPECT_EQ(design.Paper().Height, 550);
    ASSERT_EQ(design.GetCardCount(), 1);
    EXPECT_EQ(Widths(*design.FrontCards()[0]), std::vector<double>{10});
    EXPECT_EQ(Widths(*design.BackCards()[0]), std::vector<double>{20});

    // Applied to a new document: only the front card of the design.
    CKadri7Doc target;
    target.Paper() = TwoBlocksOf2x5();
    target.ResetCards(0);
    CVxPartsPage* card = target.FrontCards()[1].get();
    card->AddPart(new CVxRectParts(DRect{0, 0, 77, 7}));
    // Applying replaces the card's parts: the width-77 rectangle is gone, and only the design's
    // width-10 part remains.
    ASSERT_EQ(target.ApplyDesignFile(CKadri7Doc::GetUserDesignPath("first", 1), card, 1), 1);
    EXPECT_EQ(Widths(*card), std::vector<double>{10});
    EXPECT_TRUE(Widths(*target.BackCards()[1]).empty()) << "the design's back card is not applied";
    EXPECT_TRUE(target.IsModified());

    // A design that cannot be read leaves the card as it was.
    MessageLog messages;
    // The unreadable design returns 0, shows one message and leaves the card's parts untouched.
    EXPECT_EQ(target.ApplyDesignFile(DesignFolder(1) / "empty.DSF", card, 1), 0);
    EXPECT_EQ(Widths(*card), std::vector<double>{10});
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(UserDesigns, RegisteringFromTheBackSwapsTheSides)
{
    // Registered from the back card, so the design's front holds the back part (20) and its back
    // the front part (10).
    ASSERT_EQ(Register(0, 0, "back"), 1);
    CKadri7Doc design;
    ASSERT_EQ(design.OnOpenDocument(CKadri7Doc::GetUserDesignPath("back", 1)), 1);
    EXPECT_EQ(Widths(*design.FrontCards()[0]), std::vector<double>{20});
    EXPECT_EQ(Widths(*design.BackCards()[0]), std::vector<double>{10});
}

TEST_F(UserDesigns, NamesThatLeaveTheFolderAreRefused)
{
    struct Case {
        std::string name;
        uint32_t message;
    };
    // 100 ASCII bytes pass and 101 fail. 50 double-byte characters (100 bytes) pass and 51 (102
    // bytes) fail. A full-width leading space is accepted while an ASCII one is refused.
    const Case cases[] = {
        {"", 42170},
        {std::string(101, 'a'), 42171},
        {"../x", 42172},
        {"..", 42172},
        {"a/b", 42172},
        {"a\\b", 42172},
        {"tab\there", 42172},
        {" lead", 42172},
        {"a:b", 42172},
        {std::string(100, 'a'), 0},
        {Repeat("名", 51), 42171},
        {Repeat("名", 50), 0},
        {Sjis("　全角スペース"), 0},
        {Sjis("表示"), 0}, // a trail byte 0x5C is not a separator
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKadri7Doc::CheckDesignName(c.name), c.message) << c.name;

    const Snapshot before(doc);
    MessageLog messages;
    // Register returns 0 on a refused name, meaning the dialog stays open.
    EXPECT_EQ(Register(0, 1, "../x"), 0) << "the dialog stays open";
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind("デザイン名が正しくありません。", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(ProgramFolders::UserDataFolder() / "TempUser" / "x.DSF"));
    EXPECT_FALSE(std::filesystem::exists(DesignFolder(1) / "x.DSF"));
    // The document's own save also checks the name, independently of the dialog.
    EXPECT_EQ(CKadri7Doc::SaveAsUserDesign("../x", doc), 0) << "the document refuses it too";
    // The refused registration must leave the paper, the card objects and their parts as they
    // were.
    EXPECT_TRUE(Snapshot(doc) == before);
}

TEST_F(UserDesigns, OverwritingAsksAndKeepsOneEntry)
{
    ASSERT_EQ(Register(0, 1, "Same"), 1);
    {
        MessageLog no(message_box::idNo);
        // "same" differs from "Same" only in case, yet the overwrite question is asked; answering
        // No returns 0.
        EXPECT_EQ(Register(0, 1, "same"), 0) << "No keeps the dialog open";
        EXPECT_EQ(no.texts.size(), 1u);
    }
    std::vector<std::string> listed = {"Same"};
    // The save step always succeeds, so only the list handling is exercised.
    DesignSaveLogic logic(listed, [](const std::string&) { return BOOL(1); });
    MessageLog yes(message_box::idYes);
    EXPECT_EQ(logic.Register("SAME"), 1);
    // Overwriting by a name in another case keeps the single existing entry.
    EXPECT_EQ(logic.Names(), listed) << "no second entry";
}

// Registering, deleting and renaming through the dialog: after each step the
// folder holds exactly the files the list names.
TEST_F(UserDesigns, TheDialogKeepsTheListAndTheFolderInStep)
{
    for (const char* n : {"abc", "ab", "zz"})
        ASSERT_EQ(Register(0, 1, n), 1);
    // The list in the order given: "abc" above "ab".
    CKadri7Doc design;
    design.ResetCards(0);
    // The list shows names in the order passed, not sorted, so "abc" sits above "ab".
    CDesignSaveDlg dlg({"abc", "ab", "zz"}, [&](const std::string& n) { return CKadri7Doc::SaveAsUserDesign(n, design); },
                       1);
    CDesignSaveDlg* dialog = &dlg;
    dlg.show();
    dlg.grab().save(QString::fromStdString((test_support::OutputFolder() / "design-save-dialog.png").string()));
    // Children are looked up anew on every call, rather than kept as pointers.
    const auto name = [&] { return dialog->findChild<QLineEdit*>(); };
    const auto list = [&] { return dialog->findChild<QListWidget*>(); };
    const auto listed = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < list()->count(); ++i)
            names.push_back(cp932::FromQString(list()->item(i)->text()));
        return names;
    };
    const auto button = [&](int id) { return control_id::Find<QPushButton>(dialog, id); };

    {
        EXPECT_EQ(Sorted(listed()), FilesOf(1));
        EXPECT_FALSE(button(CDesignSaveDlg::kDelete)->isEnabled()) << "nothing selected";

        // Enter in the name registers: a refused name keeps the dialog open.
        name()->setText(QStringLiteral(" lead"));
        {
            MessageLog refused;
            // Return in the name field triggers registration. The refused name gives one message,
            // and result stays 0.
            QTest::keyClick(name(), Qt::Key_Return);
            EXPECT_EQ(refused.texts.size(), 1u);
        }
        EXPECT_EQ(dialog->result(), 0);

        // Deleting "ab" removes "ab", not the "abc" above it.
        list()->setCurrentRow(1);
        EXPECT_EQ(name()->text(), QStringLiteral("ab"));
        {
            MessageLog yes(message_box::idYes);
            button(CDesignSaveDlg::kDelete)->click();
            ASSERT_EQ(yes.texts.size(), 1u);
            EXPECT_EQ(yes.texts[0], "デザイン\"ab\"を削除します。削除すると復活できません。\n削除してよろしいですか？");
        }
        EXPECT_EQ(listed(), (std::vector<std::string>{"abc", "zz"}));
        EXPECT_EQ(FilesOf(1), (std::vector<std::string>{"abc", "zz"}));
        // After deleting row 1, the row stays selected and now shows "zz".
        EXPECT_EQ(list()->currentRow(), 1) << "the entry below takes the place";

        // Renames out of the folder, onto a listed name or onto another case
        // of a listed name are refused and change nothing.
        for (const char* refused : {"../x", "ABC", "", "a/b"}) {
            MessageLog messages;
            name()->setText(QString::fromUtf8(refused));
            button(CDesignSaveDlg::kRename)->click();
            EXPECT_EQ(messages.texts.size(), 1u) << refused;
            EXPECT_EQ(listed(), (std::vector<std::string>{"abc", "zz"})) << refused;
            EXPECT_EQ(FilesOf(1), (std::vector<std::string>{"abc", "zz"})) << refused;
        }
        // The "../x" attempt must not have created a file in the parent TempUser folder.
        EXPECT_FALSE(std::filesystem::exists(DesignFolder(1).parent_path() / "x.DSF"));
        name()->setText(QStringLiteral("renamed"));
        button(CDesignSaveDlg::kRename)->click();
        EXPECT_EQ(listed(), (std::vector<std::string>{"abc", "renamed"}));
        EXPECT_EQ(FilesOf(1), (std::vector<std::string>{"abc", "renamed"}));

        // Deleting the last entry selects the new last one.
        list()->setCurrentRow(1);
        {
            MessageLog yes(message_box::idYes);
            button(CDesignSaveDlg::kDelete)->click();
        }
        // Deleting the last of two rows selects the new last row and fills the name field with it.
        EXPECT_EQ(list()->currentRow(), 0);
        EXPECT_EQ(name()->text(), QStringLiteral("abc"));

        // Registering "ABC" over "abc" replaces that file under its own name.
        name()->setText(QStringLiteral("ABC"));
        {
            MessageLog yes(message_box::idYes);
            // The overwrite is confirmed with Yes. Afterward the file keeps the listed spelling
            // "abc", and the dialog is accepted.
            button(CDesignSaveDlg::kRegister)->click();
            EXPECT_EQ(yes.texts.size(), 1u) << "asks to overwrite";
        }
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(listed(), std::vector<std::string>{"abc"});
        EXPECT_EQ(FilesOf(1), std::vector<std::string>{"abc"});
    }
}

TEST_F(UserDesigns, AnExceptionInTheDialogLeavesEveryCardInPlace)
{
    const Snapshot before(doc);
    // The callback's exception passes through RegisterDesign unchanged.
    EXPECT_THROW(doc.RegisterDesign(doc.FrontCards()[1].get(), 1,
                                    [](CKadri7Doc&, int32_t, const std::vector<std::string>&) {
                                        throw std::runtime_error("save failed");
                                    }),
                 std::runtime_error);
    // Equal snapshots mean the same card objects are back in place with the same parts.
    EXPECT_TRUE(Snapshot(doc) == before);
}

// The design file cannot be written because the disk is full: a 16 KiB
// tmpfs mounted over the user data folder in a mount namespace of a child
// process, or (where mounting is not allowed) a file-size limit.
TEST_F(UserDesigns, AFullDiskDuringRegistrationKeepsEveryCard)
{
    CVxPartsPage* card = doc.FrontCards()[0].get();
    // Adds 1500 rectangles, so the design file is expected to exceed the 16384-byte limit set in
    // the child.
    for (int i = 0; i < 1500; ++i)
        card->AddPart(new CVxRectParts(DRect{0, 0, double(i % 90 + 1), 10}));
    const auto mountPoint = test_support::FreshFolder("designs-full-disk");
    // Runs in a child process, so the mount namespace and the file-size limit never reach the test
    // process.
    const test_support::ChildRun run = test_support::RunInChild([&]() -> std::string {
        std::string method = "rlimit";
        // Mounts are made private first, so the 16 KiB tmpfs does not spread to other namespaces.
        if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") == 0) {
            method = "tmpfs";
            // XDG_DATA_HOME, the standard variable for the user data location, is pointed at the
            // tmpfs.
            setenv("XDG_DATA_HOME", mountPoint.c_str(), 1);
        } else {
            test_support::LimitFileSize(16384);
        }
        const Snapshot before(doc);
        MessageLog messages;
        // The dialog is expected to close (1) even though writing fails, with one message.
        const int32_t closed = Register(0, 1, "big");
        const bool intact = Snapshot(doc) == before;
        const bool written = std::filesystem::exists(CKadri7Doc::GetUserDesignPath("big", 1));
        return method + " closed=" + std::to_string(closed) + " intact=" + std::to_string(intact) +
               " written=" + std::to_string(written) + " messages=" + std::to_string(messages.texts.size()) +
               (messages.texts.empty() ? "" : " " + messages.texts[0]);
    });
    // Printed so the log shows which of the two methods ran.
    std::printf("full disk: %s\n", run.outcome.c_str());
    EXPECT_NE(run.outcome.find("closed=1 intact=1 written=0 messages=1 デザインの登録ができませんでした。"),
              std::string::npos)
        << run.outcome;
}

TEST_F(UserDesigns, WithoutDataMergeAppliedFieldsBecomeFreeText)
{
    // One frame is bound to a name field with text, the other holds QR content; both are
    // registered into one design.
    CVxFrameParts* bound = Frame(Sjis("ＭＳ 明朝"), Sjis("ＭＳ 明朝"), frameNameJapanese);
    bound->SetItemText(Sjis("山田 太郎"));
    CVxFrameParts* qr = Frame(Sjis("ＭＳ 明朝"), Sjis("ＭＳ 明朝"), frameNameJapanese);
    qr->SetContent(contentQr, "abc", 1, 0);
    doc.FrontCards()[0]->AddPart(bound);
    doc.FrontCards()[0]->AddPart(qr);
    ASSERT_EQ(Register(0, 1, "fields"), 1);

    // The design is applied once with data merge on and once with it off.
    for (const int32_t merge : {1, 0}) {
        CKadri7Doc target;
        target.Merge().dataMerge = merge;
        target.Paper() = TwoBlocksOf2x5();
        target.ResetCards(0);
        CVxPartsPage* card = target.FrontCards()[0].get();
        ASSERT_EQ(target.ApplyDesignFile(CKadri7Doc::GetUserDesignPath("fields", 1), card, 1), 1);
        std::vector<CVxFrameParts*> frames;
        for (CVxParts* part : card->GetPartList())
            if (auto* frame = dynamic_cast<CVxFrameParts*>(part))
                frames.push_back(frame);
        ASSERT_EQ(frames.size(), 2u);
        // Top first: the QR frame, then the text frame.
        EXPECT_EQ(frames[0]->GetItemGroup(), frameNameJapanese) << "QR frames stay bound";
        // With merge on, the text frame stays bound. With merge off, it becomes free text and
        // keeps its text.
        EXPECT_EQ(frames[1]->GetItemGroup(), merge ? frameNameJapanese : frameFreeText);
        if (!merge) {
            EXPECT_EQ(frames[1]->GetFreeText(), Sjis("山田 太郎"));
        }
    }
}

TEST(FaceNameFix, UnknownFacesTakeTheDefaultAndKnownOnesStay)
{
    CKadri7Doc doc;
    doc.ResetCards(0);
    doc.FrontCards()[0]->AddPart(Frame(Sjis("ＭＳ Ｐゴシック"), "NoSuchFace Anywhere"));
    doc.BackCards()[0]->AddPart(Frame("IPAGothic", Sjis("ないフォント")));
    const auto folder = test_support::FreshFolder("face-fix");
    // The document is saved with one frame per side, each holding one known and one unknown face.
    ASSERT_TRUE(WriteFileAtomically(folder / "faces.kd5", SaveBytes(doc)));

    // The second pass sets DefaultFontJpn in the user profile; the fallback face follows it.
    for (const bool profileFace : {false, true}) {
        if (profileFace)
            Profile::User().WriteString("Config", "DefaultFontJpn", Sjis("ＭＳ ゴシック"));
        CKadri7Doc read;
        ASSERT_EQ(read.OnOpenDocument(folder / "faces.kd5"), 1);
        const auto* front = dynamic_cast<CVxFrameParts*>(read.FrontCards()[0]->GetPartList().front());
        const auto* back = dynamic_cast<CVxFrameParts*>(read.BackCards()[0]->GetPartList().front());
        ASSERT_TRUE(front && back);
        const std::string fallback = Sjis(profileFace ? "ＭＳ ゴシック" : "ＭＳ 明朝");
        EXPECT_EQ(front->Style().fontJapanese.face, Sjis("ＭＳ Ｐゴシック")) << "in the substitution table";
        EXPECT_EQ(front->Style().fontAlpha.face, fallback);
        EXPECT_EQ(back->Style().fontJapanese.face, "IPAGothic") << "installed";
        EXPECT_EQ(back->Style().fontAlpha.face, fallback);
        // Replacing faces while opening does not mark the document modified.
        EXPECT_FALSE(read.IsModified());
        // The default face is an installed Japanese face.
        const ENUMLOGFONTA* entry = InstalledFaceList().Find(fallback);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->elfLogFont.lfCharSet, SHIFTJIS_CHARSET);
    }
    // Removed so that later tests see the built-in default again.
    Profile::User().Remove("Config", "DefaultFontJpn");
}

} // namespace

namespace {

TEST(DesignSaveWindow, RefusesABadNameAndRegistersAGoodOne)
{
    std::vector<std::string> saved;
    // The save step only records the names it receives and reports success.
    CDesignSaveDlg dialog({"first", Sjis("名刺")}, [&saved](const std::string& name) {
        saved.push_back(name);
        return BOOL(1);
    });
    dialog.resize(dialog.sizeHint());
    dialog.show();
    auto* name = control_id::Find<QLineEdit>(&dialog, CDesignSaveDlg::kName);
    auto* list = control_id::Find<QListWidget>(&dialog, CDesignSaveDlg::kList);
    auto* registerButton = control_id::Find<QPushButton>(&dialog, CDesignSaveDlg::kRegister);
    ASSERT_TRUE(name && list && registerButton);
    ASSERT_EQ(list->count(), 2);
    // Selecting a row copies its name into the name field.
    list->setCurrentRow(1);
    EXPECT_EQ(name->text(), QStringLiteral("名刺"));
    dialog.grab().save(QString::fromStdString((test_support::OutputFolder() / "design-save.png").string()));

    {
        MessageLog messages;
        name->setText(QStringLiteral("../x"));
        // The bad name shows one message, keeps the dialog visible and reaches the save step not
        // at all.
        registerButton->click();
        EXPECT_EQ(messages.texts.size(), 1u);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(saved.empty());
    }
    name->setText(QStringLiteral("新しいデザイン"));
    registerButton->click();
    // The save step receives the name as CP932 text, and the dialog is accepted.
    EXPECT_EQ(saved, std::vector<std::string>{Sjis("新しいデザイン")});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
