// Every kind of barcode made through the barcode pane of the main window:
// kind, code, sizes, ratio, text and frame set in the pane's controls and
// inserted; the document saved, reopened and saved again byte for byte;
// printed to PDF, rasterised at 300 and 600 dpi and read back with zbarimg,
// upright, turned by 90 and 180 degrees, and at 33.5 degrees with the raster
// turned back.
#include "app/dialogs/SpinArrows.h"
#include "app/panes/codes/BarcodeDialog.h"
#include "app/panes/codes/BarcodeSheet.h"
#include "app/panes/codes/ViewBarcode.h"
#include "app/render/SheetLabels.h"
#include "codes/BarcodeParts.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTransform>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Gives, for one kind, what is set in each pane control and the text zbarimg must print. That text
// can differ from the typed code by digits the kind adds, as "4901234" reads back as "49012347".
struct PaneCase {
    const char* name;
    int32_t kind;
    const char* code;       // typed; "|" stands for the special code chosen from the list
    int32_t specialRow;     // the list row double-clicked at "|"
    const char* height;     // cm
    const char* width;      // mm
    const char* ratio;      // "" keeps the default
    bool text;
    bool frame;
    const char* decoded;
    // Extra zbarimg arguments. UPC-A and UPC-E are enabled by name, and ITF's shortest accepted
    // length is lowered to 2.
    std::vector<QString> options;
};

// In the CODE 128 row, list row 9 is double-clicked between "AB" and "cd", and the reader prints a
// tab there.
const PaneCase kCases[] = {
    {"jan8", barcodeJan8, "4901234", -1, "1.20", "0.33", "", true, false, "49012347", {}},
    {"jan13", barcodeJan13, "490123456789", -1, "1.50", "0.30", "", true, false, "4901234567894", {}},
    {"code39", barcodeCode39, "KADRI-39", -1, "1.00", "0.20", "2.7", false, false, "KADRI-397", {}},
    {"code128", barcodeCode128, "AB|cd", 9, "1.00", "0.20", "", true, false, "AB\tcd", {}},
    {"upca", barcodeUpcA, "01234567890", -1, "1.50", "0.30", "", true, false, "012345678905", {"-Supca.enable"}},
    {"upce", barcodeUpcE, "123456", -1, "1.50", "0.33", "", true, false, "01234565", {"-Supce.enable"}},
    {"nw7", barcodeNw7, "A40156B", -1, "1.00", "0.20", "3.0", true, false, "A40156B", {}},
    {"itf", barcodeItf, "1234567", -1, "1.00", "0.25", "2.5", true, true, "12345670", {"-Si25.min-length=2"}},
};

// Lets gtest name a case by its name instead of dumping the struct's bytes.
void PrintTo(const PaneCase& c, std::ostream* out) { *out << c.name; }

// Where two files first differ, or -1.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // With both ranges given, mismatch stops at the shorter end, so a file that is a prefix of the
    // other gives the shorter one's length, not -1.
    const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return left == a.end() && right == b.end() ? -1 : long(left - a.begin());
}

// The object's stored form.
std::vector<uint8_t> Record(CVxBarcodeParts& part)
{
    MemoryStream stream;
    // Stores the object as a file would hold it, so two objects can be compared byte by byte.
    Archive ar(stream, Archive::Mode::store, "record.kd5");
    ar.WriteObject(&part);
    return stream.TakeBytes();
}

std::vector<uint8_t> Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file. A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

class BarcodePaneRoundTrip : public MainWindowScenario, public testing::WithParamInterface<PaneCase> {
protected:
    void SetUp() override
    {
        // The skip happens before the main window is built, so a machine without pdftoppm or
        // zbarimg makes nothing.
        if (const std::string missing = test_support::MissingProgram({"pdftoppm", "zbarimg"}); !missing.empty())
            GTEST_SKIP() << missing << " is not installed";
        MainWindowScenario::SetUp();
        // Each case gets its own folder, emptied first so that files left by an earlier run cannot
        // be read in place of new ones.
        folder = test_support::OutputFolder() / "barcode_pane" / GetParam().name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    CBarcodeDialog* Page() { return dynamic_cast<CViewBarcode*>(frame.GetSidePane())->Sheet()->Page(); }

    void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        // Selecting everything first makes the typed text replace what the box held instead of
        // adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The pane's controls set as the case says, then Insert.
    CVxBarcodeParts* MakeThroughPane(const PaneCase& c)
    {
        frame.ShowBarcodePane();
        CBarcodeDialog* page = Page();
        // The kind is chosen first because choosing a kind empties the code. The list row is the
        // kind's value.
        control_id::Find<QListWidget>(page, CBarcodeDialog::kKindList)->setCurrentRow(c.kind);
        auto* code = control_id::Find<QLineEdit>(page, CBarcodeDialog::kCodeEdit);
        code->setFocus();
        // Between the pieces split at "|", the double-click adds the special to the code, and the
        // caret is moved to the end so the next piece is typed after it.
        const QStringList pieces = QString::fromLatin1(c.code).split('|');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                auto* list = control_id::Find<QListWidget>(page, CBarcodeDialog::kSpecialList);
                emit list->itemDoubleClicked(list->item(c.specialRow));
                code->end(false);
            }
            QTest::keyClicks(code, pieces[i]);
        }
        Type(control_id::Find<QLineEdit>(page, CBarcodeDialog::kHeightEdit), QString::fromLatin1(c.height));
        Type(control_id::Find<QLineEdit>(page, CBarcodeDialog::kBarEdit), QString::fromLatin1(c.width));
        // An empty ratio leaves the combo at the kind's default.
        if (*c.ratio)
            control_id::Find<QComboBox>(page, CBarcodeDialog::kRatioCombo)->setCurrentText(QString::fromLatin1(c.ratio));
        // The text box starts checked and the frame box unchecked, so one click each gives the
        // case's value.
        if (!c.text)
            control_id::Find<QCheckBox>(page, CBarcodeDialog::kShowText)->click();
        if (c.frame)
            control_id::Find<QCheckBox>(page, CBarcodeDialog::kFrame)->click();
        control_id::Find<QPushButton>(frame.GetSidePane(), CViewBarcode::kInsertCommand)->click();
        // Queued events are run before reading the selection. A null result means Insert selected
        // no barcode.
        QApplication::processEvents();
        return Card()->GetSelection().empty() ? nullptr : dynamic_cast<CVxBarcodeParts*>(Card()->GetSelection().front());
    }

    // The first label of the document printed to PDF.
    std::filesystem::path Print(CKadri7Doc& document, const std::string& name)
    {
        const std::filesystem::path pdf = folder / (name + ".pdf");
        CKadri7View printer(document, nullptr, Profile::User());
        printer.ResetToFirstCard(0);
        EXPECT_GE(test_support::PrintToPdf(document, printer, pdf), 1);
        return pdf;
    }

    // What zbarimg reads in the first label of the PDF at the resolution, the
    // raster turned clockwise by turnBack degrees first.
    std::string Decode(CKadri7Doc& document, const std::filesystem::path& pdf, int dpi, double turnBack)
    {
        // The first label's place limits the raster to that label's pixels.
        const LabelPlace place = CollectSheetLabels(document.Paper(), 1).front().place;
        QImage image = test_support::RasterisePdfPage(pdf, dpi, 1, test_support::LabelPixels(place, dpi));
        std::string png = test_support::RasterPath(pdf).string();
        // Only a turn that is not a multiple of 90 degrees is turned back. The result is painted
        // onto white so the corners the turn opens are white, and it is saved under a "-turned"
        // name for zbarimg.
        if (turnBack != 0) {
            image = image.transformed(QTransform().rotate(turnBack), Qt::SmoothTransformation);
            QImage white(image.size(), QImage::Format_RGB32);
            white.fill(Qt::white);
            QPainter(&white).drawImage(0, 0, image);
            png = (folder / (pdf.stem().string() + "-turned.png")).string();
            white.save(QString::fromStdString(png));
        }
        QStringList arguments{"--raw", "-q"};
        for (const QString& option : GetParam().options)
            arguments << option;
        arguments << QString::fromStdString(png);
        std::string read = test_support::ToolOutput("zbarimg", arguments);
        // zbarimg ends each symbol it reads with a newline, and only the trailing ones are
        // dropped. Two symbols read would stay joined by a newline and fail the comparison.
        while (!read.empty() && read.back() == '\n')
            read.pop_back();
        return read;
    }

    std::filesystem::path folder;
};

TEST_P(BarcodePaneRoundTrip, SavedReopenedPrintedAndRead)
{
    const PaneCase& c = GetParam();
    CVxBarcodeParts* part = MakeThroughPane(c);
    ASSERT_NE(part, nullptr) << "Insert made no barcode";
    EXPECT_EQ(part->symbology, c.kind);
    EXPECT_EQ(part->heightText, c.height);
    EXPECT_EQ(part->barWidthText, c.width);
    EXPECT_EQ(part->showText, c.text ? 1 : 0);
    EXPECT_EQ(part->bearerFrame, c.frame ? 1 : 0);
    if (*c.ratio) {
        EXPECT_EQ(part->ratioText, c.ratio);
    }

    const std::filesystem::path saved = folder / "saved.kd5";
    ASSERT_TRUE(doc.DoSave(saved, 1));
    CKadri7Doc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(saved));
    CVxPartsPage* card = reopened.GetCard(1, 0);
    ASSERT_NE(card, nullptr);
    auto* code = card->GetPartList().empty() ? nullptr : dynamic_cast<CVxBarcodeParts*>(card->GetPartList().front());
    ASSERT_NE(code, nullptr);
    // The reopened object must store exactly the bytes of the one made in the pane.
    EXPECT_EQ(FirstDifference(Record(*part), Record(*code)), -1) << "the code's record read back byte for byte";
    // Saved again, and once more after reopening that: the same file.
    const std::filesystem::path again = folder / "again.kd5";
    ASSERT_TRUE(reopened.DoSave(again, 1));
    CKadri7Doc third;
    ASSERT_TRUE(third.OnOpenDocument(again));
    const std::filesystem::path thirdPath = folder / "third.kd5";
    ASSERT_TRUE(third.DoSave(thirdPath, 1));
    // The comparison is between the second and third saves, so the file must stay the same once it
    // has been reopened and saved.
    EXPECT_EQ(FirstDifference(Bytes(again), Bytes(thirdPath)), -1);

    for (const double angle : {0.0, 90.0, 180.0, 33.5}) {
        code->SetAngle(angle);
        // The angle times ten names the file, so 33.5 gives "turned-335".
        const std::filesystem::path pdf = Print(reopened, "turned-" + std::to_string(int(angle * 10)));
        for (const int dpi : {300, 600})
            EXPECT_EQ(Decode(reopened, pdf, dpi, std::fmod(angle, 90.0) != 0 ? angle : 0), c.decoded)
                << c.name << " at " << angle << " degrees, " << dpi << " dpi";
    }
}

// Names each instantiated test after its case, such as
// EveryKind/BarcodePaneRoundTrip.SavedReopenedPrintedAndRead/jan8.
INSTANTIATE_TEST_SUITE_P(EveryKind, BarcodePaneRoundTrip, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PaneCase>& info) { return std::string(info.param.name); });

} // namespace
