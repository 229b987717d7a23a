// The QR pane in the main window offscreen: a contact typed and inserted
// becomes a typed QR frame that prints to a decodable MECARD; a bound frame
// takes one undo step per typed character; a person's phone-book QR frame
// is edited on the detail page only with Insert disabled.
#include "app/panes/codes/QrCodeSheet.h"
#include "app/panes/codes/QrDataDialog.h"
#include "app/panes/codes/QrPropertyDialog.h"
#include "app/panes/codes/ViewQrCode.h"
#include "app/render/SheetLabels.h"
#include "platform/core/Cp932.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"

#include "app/dialogs/SpinArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives the QR code side pane inside the main-window scenario, with an Undo value written to the
// user's profile for the window's lifetime. Tests type into the data page by control id, press
// Insert, and read the card's only part back as a CVxFrameParts; Select selects a frame on the
// card and binds it to the pane, as a click would. They then check the frame's QR data and barcode
// settings, the detail page's controls for the bound or selected frame, undo steps per typed key,
// and the overflow message. Where pdftoppm and zbarimg exist, the printed PDF must scan back to
// the built text.
class QrPaneScenario : public MainWindowScenario {
protected:
    void SetUp() override
    {
        // Written before the base SetUp and removed after its TearDown, so it is present for the
        // whole life of the window and not left in the profile.
        Profile::User().WriteInt("Config", "Undo", 50);
        MainWindowScenario::SetUp();
        frame.ShowQrCodePane();
    }
    void TearDown() override
    {
        MainWindowScenario::TearDown();
        Profile::User().Remove("Config", "Undo");
    }
    // The cast gives null when the side pane is not the QR pane.
    CViewQrCode* Pane() { return dynamic_cast<CViewQrCode*>(frame.GetSidePane()); }
    CQrCodeSheet* Sheet() { return Pane()->Sheet(); }
    template <class W>
    W* DataControl(int32_t id) { return control_id::Find<W>(Sheet()->DataPage(), id); }
    void Type(int32_t id, const char* text)
    {
        auto* edit = DataControl<QLineEdit>(id);
        // Focus comes first so the key clicks arrive as typing and reach the edit's per-key
        // handling.
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    QPushButton* Insert() { return PaneControl<QPushButton>(CViewQrCode::kInsertCommand); }
    std::size_t UndoSteps() { return view->Event().History().UndoCount(); }
    // The card's one part, as a merge frame.
    CVxFrameParts* Inserted()
    {
        // Null unless the card holds exactly one part.
        return Card()->GetPartList().size() == 1 ? dynamic_cast<CVxFrameParts*>(Card()->GetPartList().front()) : nullptr;
    }
    // The frame selected, as a click on it selects it: the pane binds it.
    void Select(CVxFrameParts* part)
    {
        Card()->Select(part, 0);
        Pane()->SetPart(part);
    }
};

TEST_F(QrPaneScenario, ContactTypedAndInsertedDecodesFromPdf)
{
    // Contact fields 0, 2 and 4 end up as the N, TEL and EMAIL parts of the expected MECARD text.
    Type(CQrDataDialog::kContactIds[0], "KADRI TARO");
    Type(CQrDataDialog::kContactIds[2], "0312345678");
    Type(CQrDataDialog::kContactIds[4], "taro@example.jp");
    Insert()->click();
    QApplication::processEvents();
    CVxFrameParts* qr = Inserted();
    ASSERT_NE(qr, nullptr);
    // The inserted frame gets item index 15 in group 0, the same pair the later tests give
    // hand-made QR frames.
    EXPECT_EQ(qr->GetItemIndex(), 15);
    EXPECT_EQ(qr->GetItemGroup(), 0);
    EXPECT_EQ(qr->QrData().fields[0], "KADRI TARO");
    // The expected text is built from the frame's own settings and data, and so checks both the
    // insert and the builder.
    const std::string expected = BuildQrText(nullptr, qr->Barcode().qr, qr->QrData());
    EXPECT_EQ(expected, "MECARD:N:KADRI,TARO;TEL:0312345678;EMAIL:taro@example.jp;;");
    Select(qr);
    EXPECT_EQ(DataControl<QLineEdit>(CQrDataDialog::kContactIds[0])->text(), "KADRI TARO")
        << "the pane shows the selected frame's data";

    // Only the print check needs these tools; the checks above still run when they are missing.
    if (const std::string missing = test_support::MissingProgram({"pdftoppm", "zbarimg"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const std::filesystem::path folder = test_support::OutputFolder() / "qr_pane";
    std::filesystem::create_directories(folder);
    const std::filesystem::path pdf = folder / "contact.pdf";
    {
        // A separate view does the printing and is scoped so it is gone before the PDF is
        // rasterised.
        CKadri7View printer(doc, nullptr, Profile::User());
        printer.ResetToFirstCard(0);
        ASSERT_GE(test_support::PrintToPdf(doc, printer, pdf), 1);
    }
    // The first label's place on sheet 1 is used to cut its pixels out of the 300 dpi raster.
    const LabelPlace place = CollectSheetLabels(doc.Paper(), 1).front().place;
    ASSERT_FALSE(test_support::RasterisePdfPage(pdf, 300, 1, test_support::LabelPixels(place, 300)).isNull());
    // With --raw and -q, zbarimg prints only the decoded text, which is trimmed of its newline
    // before comparing.
    EXPECT_EQ(test_support::RunTool("zbarimg", {"--raw", "-q", QString::fromStdString(test_support::RasterPath(pdf).string())})
                  .trimmed()
                  .toStdString(),
              expected);
}

TEST_F(QrPaneScenario, TypingInABoundFrameTakesOneUndoStepPerCharacter)
{
    Type(CQrDataDialog::kContactIds[0], "A");
    Insert()->click();
    QApplication::processEvents();
    CVxFrameParts* qr = Inserted();
    ASSERT_NE(qr, nullptr);
    Select(qr);
    // The baseline is taken after binding, so only the typed key is counted.
    const std::size_t steps = UndoSteps();
    auto* name = DataControl<QLineEdit>(CQrDataDialog::kContactIds[0]);
    name->setFocus();
    // The cursor moves to the end so the typed B is appended, giving AB.
    name->end(false);
    QTest::keyClicks(name, "B");
    EXPECT_EQ(UndoSteps(), steps + 1);
    ASSERT_NE(Inserted(), nullptr);
    EXPECT_EQ(Inserted()->QrData().fields[0], "AB");
}

// The detail page shows the selected code's settings: the code just
// inserted with settings other than a fresh record's, then as the view's
// selection moves to another code, to nothing and back.
TEST_F(QrPaneScenario, DetailPageShowsTheInsertedAndThenTheSelectedCode)
{
    CQrPropertyDialog* page = Sheet()->DetailPage();
    auto* size = control_id::Find<QComboBox>(page, CQrPropertyDialog::kSizeCombo);
    auto* white = control_id::Find<QCheckBox>(page, CQrPropertyDialog::kFillWhite);
    auto* level = control_id::Find<QComboBox>(page, CQrPropertyDialog::kLevelCombo);
    auto* label = control_id::Find<QLabel>(page, CQrPropertyDialog::kSizeLabel);
    // The helper checks the four detail controls together under the current trace.
    const auto shows = [&](int sizeKind, bool filled, int errorLevel, const QString& side) {
        EXPECT_EQ(size->currentIndex(), sizeKind);
        EXPECT_EQ(white->isChecked(), filled);
        EXPECT_EQ(level->currentIndex(), errorLevel);
        EXPECT_EQ(label->text(), side);
    };
    Type(CQrDataDialog::kContactIds[0], "KADRI");
    size->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's choice
    // would.
    emit size->activated(1);
    white->click();
    Insert()->click();
    QApplication::processEvents();
    CVxFrameParts* inserted = Inserted();
    ASSERT_NE(inserted, nullptr);
    // The inserted frame carries the page's size kind and white fill as they were chosen.
    ASSERT_EQ(inserted->Barcode().qr.sizeKind, 1);
    ASSERT_EQ(inserted->Barcode().qr.fillWhite, 1);
    EXPECT_EQ(view->GetSingleSelectedPart(), inserted) << "the inserted code is selected";
    EXPECT_EQ(Sheet()->GetBoundPart(), inserted);
    {
        SCOPED_TRACE("right after the insert");
        shows(1, true, 1, QStringLiteral("20.70 × 20.70 mm"));
    }

    auto* other = new CVxFrameParts;
    other->SetItemIndex(15);
    other->SetItemGroup(0);
    other->SetContent(contentQr, "B", 1, 0);
    // Size kind 2 with error level 3, as the check after selecting it expects.
    SetQrSizePreset(other->Barcode().qr, 2, 3);
    other->SetRectPoints(DRect{100, 100, 400, 400});
    other->RecalcPoints();
    Card()->AddPart(other);
    SelectOnly(other);
    {
        SCOPED_TRACE("another code selected");
        shows(2, false, 3, QStringLiteral("25.48 × 25.48 mm"));
    }
    Card()->Deselect(nullptr);
    // Deselecting alone does not notify the pane; OnSelectionChanged does.
    view->OnSelectionChanged();
    {
        SCOPED_TRACE("nothing selected: a fresh record");
        // With nothing selected the page shows a fresh record: size 0, no white fill, error level
        // 1.
        shows(0, false, 1, QStringLiteral("15.58 × 15.58 mm"));
    }
    SelectOnly(inserted);
    {
        SCOPED_TRACE("the inserted code selected again");
        shows(1, true, 1, QStringLiteral("20.70 × 20.70 mm"));
    }
    Sheet()->Tabs()->setCurrentIndex(CQrCodeSheet::kDetailPage);
    frame.grab().save(QString::fromStdString((test_support::OutputFolder() / "qr-pane-selected-code.png").string()));
}

TEST_F(QrPaneScenario, GeneralFamilyForcesTextKind)
{
    // Family 2 forces the text kind and phone-book form 2, checks kind 3 and disables every kind
    // button.
    DataControl<QRadioButton>(CQrDataDialog::kFamilyIds[2])->click();
    EXPECT_EQ(Sheet()->Data().kind, qrText);
    EXPECT_EQ(Sheet()->Settings().phoneBookForm, 2);
    EXPECT_TRUE(DataControl<QRadioButton>(CQrDataDialog::kKindIds[3])->isChecked());
    for (const int32_t id : CQrDataDialog::kKindIds)
        EXPECT_FALSE(DataControl<QRadioButton>(id)->isEnabled());
    // Family 0 returns to the contact kind and enables the kind buttons again.
    DataControl<QRadioButton>(CQrDataDialog::kFamilyIds[0])->click();
    EXPECT_EQ(Sheet()->Data().kind, qrContact);
    EXPECT_TRUE(DataControl<QRadioButton>(CQrDataDialog::kKindIds[0])->isChecked());
    EXPECT_TRUE(DataControl<QRadioButton>(CQrDataDialog::kKindIds[1])->isEnabled());
}

TEST_F(QrPaneScenario, SizePresetsAndCellSize)
{
    CQrPropertyDialog* page = Sheet()->DetailPage();
    auto* size = control_id::Find<QComboBox>(page, CQrPropertyDialog::kSizeCombo);
    size->setCurrentIndex(2);
    emit size->activated(2);
    // A version 8 symbol is 49 modules wide, and 49 * 0.52 = 25.48, the side the label shows.
    EXPECT_EQ(Sheet()->DetailPage()->State().work.version, 8);
    EXPECT_DOUBLE_EQ(page->State().work.moduleSize, 0.52);
    EXPECT_EQ(page->State().work.errorLevel, 1);
    EXPECT_EQ(control_id::Find<QLabel>(page, CQrPropertyDialog::kSizeLabel)->text(), QStringLiteral("25.48 × 25.48 mm"));
    // The cell edit is disabled for presets and enabled only for size choice 3.
    EXPECT_FALSE(control_id::Find<QLineEdit>(page, CQrPropertyDialog::kCellEdit)->isEnabled());

    size->setCurrentIndex(3);
    emit size->activated(3);
    auto* cell = control_id::Find<QLineEdit>(page, CQrPropertyDialog::kCellEdit);
    EXPECT_TRUE(cell->isEnabled());
    cell->setText("1.00");
    EXPECT_DOUBLE_EQ(page->State().work.moduleSize, 1.0);
    auto* spin = control_id::Find<SpinArrows>(page, CQrPropertyDialog::kCellSpin);
    emit spin->DeltaPos(1);
    // 1.00 is the top of the range, so one step above it leaves the text unchanged.
    EXPECT_EQ(cell->text(), "1.00") << "one step above 1.00 stays";
    cell->setText("1.5");
    // 1.5 is out of range and is not stored; the earlier 1.0 stays.
    EXPECT_DOUBLE_EQ(page->State().work.moduleSize, 1.0) << "1.5 is not stored";
    cell->setText("0.7");
    EXPECT_DOUBLE_EQ(page->State().work.moduleSize, 0.7);
}

TEST_F(QrPaneScenario, PersonQrFrameIsEditedOnTheDetailPageOnly)
{
    auto* person = new CVxFrameParts;
    person->SetItemIndex(15);
    person->SetItemGroup(1);
    person->SetRectPoints(DRect{-100, -100, 100, 100});
    person->RecalcPoints();
    Card()->AddPart(person);
    Card()->Select(person, 0);
    Pane()->SetPart(person);
    // Binding a group 1 frame switches to the detail tab and disables Insert and the data
    // controls; unbinding enables Insert again.
    EXPECT_EQ(Sheet()->Tabs()->currentIndex(), int(CQrCodeSheet::kDetailPage));
    EXPECT_FALSE(Insert()->isEnabled());
    EXPECT_FALSE(DataControl<QRadioButton>(CQrDataDialog::kFamilyIds[0])->isEnabled());
    EXPECT_FALSE(DataControl<QRadioButton>(CQrDataDialog::kKindIds[0])->isEnabled());
    EXPECT_FALSE(DataControl<QLineEdit>(CQrDataDialog::kContactIds[0])->isEnabled());
    Pane()->SetPart(nullptr);
    EXPECT_TRUE(Insert()->isEnabled());
}

// The detail page says when the card's data fit no QR version.
TEST_F(QrPaneScenario, DetailPageSaysWhenTheCardsDataFitNoVersion)
{
    auto* person = new CVxFrameParts;
    person->SetItemIndex(15);
    person->SetItemGroup(1);
    // The content starts empty; the item text set below is the card's data the page measures.
    person->SetContent(contentQr, "", 1, 0);
    person->SetRectPoints(DRect{-100, -100, 100, 100});
    person->RecalcPoints();
    Card()->AddPart(person);
    auto* overflow = Sheet()->DetailPage()->findChild<QLabel*>(QStringLiteral("qrOverflow"));
    ASSERT_NE(overflow, nullptr);
    for (const auto& [bytes, says] : {std::pair{std::size_t(150), false}, std::pair{std::size_t(400), true}}) {
        person->SetItemText(std::string(bytes, 'a'));
        // Selecting again rebinds the frame so the page measures the new text.
        Select(person);
        EXPECT_EQ(!overflow->isHidden(), says) << bytes << " bytes";
    }
    frame.grab().save(QString::fromStdString((test_support::OutputFolder() / "qr-pane-overflow.png").string()));
}

// The message tells at once whether the data fit: while a bound QR frame's
// text is typed and while a setting changes, without selecting it again.
TEST_F(QrPaneScenario, DetailPageTellsAtOnceWhenTypedDataOrASettingLeaveNoVersion)
{
    auto* qr = new CVxFrameParts;
    qr->SetItemIndex(15);
    qr->SetItemGroup(0);
    qr->QrData().kind = qrText;
    qr->QrData().fields[0] = "A";
    // Phone-book form 2 is the one the general family sets, matching the text kind.
    qr->Barcode().qr.phoneBookForm = 2;
    qr->SetContent(contentQr, "A", 1, 0);
    qr->SetRectPoints(DRect{-100, -100, 100, 100});
    qr->RecalcPoints();
    Card()->AddPart(qr);
    Select(qr);
    auto* overflow = Sheet()->DetailPage()->findChild<QLabel*>(QStringLiteral("qrOverflow"));
    auto* text = DataControl<QPlainTextEdit>(CQrDataDialog::kTextId);
    auto* automatic = control_id::Find<QCheckBox>(Sheet()->DetailPage(), CQrPropertyDialog::kAutoVersion);
    ASSERT_NE(overflow, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(automatic, nullptr);
    EXPECT_TRUE(overflow->isHidden());
    struct Step {
        const char* what;
        std::size_t bytes; // typed; 0 leaves the text
        bool unsetAutomatic;
        bool says;
    };
    // Steps run in order on one frame: 0 bytes keeps the text, and unsetting clicks the automatic
    // box once, fixing the version chosen for the 20-byte text.
    const Step steps[] = {
        {"400 bytes fit no version", 400, false, true},
        {"150 bytes fit a larger version", 150, false, false},
        {"a short text fits version 6", 20, false, false},
        {"version 6 fixed holds it", 0, true, false},
        {"version 6 fixed does not hold 150 bytes", 150, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.bytes > 0)
            text->setPlainText(QString(int(step.bytes), QLatin1Char('a')));
        if (step.unsetAutomatic)
            automatic->click();
        EXPECT_EQ(!overflow->isHidden(), step.says);
    }
    // With automatic on again, 150 bytes get a larger version and the message hides; turning it
    // off again shows the message.
    automatic->click();
    EXPECT_TRUE(overflow->isHidden()) << "automatic version again takes a larger version";
    automatic->click();
    EXPECT_FALSE(overflow->isHidden());
    Sheet()->Tabs()->setCurrentIndex(CQrCodeSheet::kDetailPage);
    frame.grab().save(QString::fromStdString((test_support::OutputFolder() / "qr-pane-live-overflow.png").string()));
    // The text typed into the data page was written through to the bound frame.
    EXPECT_EQ(qr->QrData().fields[0], std::string(150, 'a')) << "the frame took what was typed";
}

} // namespace
