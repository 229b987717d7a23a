// Scanning from the picture pane's スキャナ button and choosing the scanner
// from the settings menu, over SANE's test backend: a private configuration
// folder names only the test devices, whose options the test chooses.
#include "app/dialogs/ScannerDialogs.h"
#include "resources/CommandIds.h"
#include "app/panes/picture/ViewImage.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/outside/Twain.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <gtest/gtest.h>

namespace {

// The colour of the picture at (x, y), rows counted from the top.
QRgb PixelAt(const CVxImageParts& part, int x, int y)
{
    const CDIB* dib = part.GetDib();
    const COLORREF c = dib->GetPixelColor(x, y);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class Scanner : public MainWindowScenario {
protected:
    // The test programs' private SANE configuration folder (SANE_CONFIG_DIR,
    // made by the test set-up; the library reads its value once) names the
    // test backend while a scanner test runs and nothing afterwards.
    void SetUp() override
    {
        config = std::getenv("SANE_CONFIG_DIR");
        ASSERT_FALSE(config.empty());
        WriteConfig("test\n", "");
        CTwain::SetSourceName({});
        MainWindowScenario::SetUp();
    }
    void TearDown() override
    {
        CTwain::CloseAll();
        CScanProgressDialog::SetObserver({});
        WriteConfig("", "");
        MainWindowScenario::TearDown();
    }

    // dll.conf and the test backend's settings beyond two grey devices.
    void WriteConfig(const std::string& dll, const std::string& testSettings)
    {
        std::ofstream(config / "dll.conf") << dll;
        std::ofstream(config / "test.conf") << "number_of_devices 2\n"
                                            << "test-picture \"Color pattern\"\n"
                                            << testSettings;
    }

    // Presses the pane's スキャナ button, answering the options dialog with
    // the mode and resolution; before (when set) runs with the source open.
    void ScanThroughThePane(int32_t mode, int32_t dpi, const std::function<void(CTwain&)>& before = {})
    {
        frame.RunCommand(cmd::kImage);
        ASSERT_NE(qobject_cast<CViewImage*>(frame.GetSidePane()), nullptr);
        modal_dialog::ScopedAnswerer answerer([&](QDialog& dialog) -> int32_t {
            auto* options = qobject_cast<CScannerOptionsDialog*>(&dialog);
            if (!options) {
                ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
                return QDialog::Rejected;
            }
            ++optionsAsked;
            control_id::Find<QRadioButton>(options, CScannerOptionsDialog::kModeIds[mode])->setChecked(true);
            auto* resolution = control_id::Find<QComboBox>(options, CScannerOptionsDialog::kResolution);
            resolution->setCurrentIndex(resolution->findData(dpi));
            EXPECT_GE(resolution->currentIndex(), 0) << dpi;
            if (before) {
                CTwain twain;
                before(twain);
            }
            return QDialog::Accepted;
        });
        PaneControl<QPushButton>(CViewImage::kTwain)->click();
    }

    CVxImageParts* Scanned() { return Card()->GetPartCount() ? dynamic_cast<CVxImageParts*>(Card()->GetPartAt(0)) : nullptr; }

    std::filesystem::path config;
    int optionsAsked = 0;
};

TEST_F(Scanner, ColourPatternBecomesASelectedPictureObject)
{
    ASSERT_NO_FATAL_FAILURE(ScanThroughThePane(ScanSettings::colour, 75));
    CVxImageParts* part = Scanned();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Card()->GetSelection(), std::vector<CVxParts*>{part});
    const CDIB* dib = part->GetDib();
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->Bits(), 24u);
    // The whole scan area, 200 x 200 mm, at 75 dpi.
    EXPECT_EQ(dib->Width(), 590);
    EXPECT_EQ(dib->Height(), 590);
    // The pattern's bands: red, green and blue rows at the left edge.
    bool bands[3] = {};
    int first = -1; // the band met first from the top: red
    for (int y = 0; y < dib->Height(); ++y)
        for (int x = 0; x < 40; ++x) {
        const QRgb c = PixelAt(*part, x, y);
        const int channel[3] = {qRed(c), qGreen(c), qBlue(c)};
        for (int i = 0; i < 3; ++i)
            if (channel[i] >= 128 && channel[(i + 1) % 3] < 64 && channel[(i + 2) % 3] < 64) {
                bands[i] = true;
                first = first < 0 ? i : first;
            }
        }
    EXPECT_TRUE(bands[0] && bands[1] && bands[2]);
    EXPECT_EQ(first, 0);
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(Card()->GetPartCount(), 0);
}

TEST_F(Scanner, GreyLineArtThreePassAndHandScannerFramesConvert)
{
    struct Case {
        const char* settings;
        int32_t mode;
        uint32_t bits;
    };
    const Case cases[] = {
        {"", ScanSettings::grey, 8},
        {"", ScanSettings::lineArt, 1},
        {"three-pass true\n", ScanSettings::colour, 24},
        {"hand-scanner true\n", ScanSettings::grey, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + std::to_string(c.mode));
        WriteConfig("test\n", c.settings);
        ASSERT_NO_FATAL_FAILURE(ScanThroughThePane(c.mode, 75));
        CVxImageParts* part = Scanned();
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->GetDib(), nullptr);
        EXPECT_EQ(part->GetDib()->Bits(), c.bits);
        EXPECT_GT(part->GetDib()->Height(), 10);
        Card()->RemovePart(part, 1);
    }
}

TEST_F(Scanner, CancelDuringTheReadGivesNoPictureAndNoMessage)
{
    int steps = 0;
    CScanProgressDialog::SetObserver([&](CScanProgressDialog& dialog) {
        if (++steps > 1)
            return;
        SaveShot(dialog, "scanner-progress.png");
        dialog.findChild<QPushButton*>()->click();
    });
    ASSERT_NO_FATAL_FAILURE(ScanThroughThePane(ScanSettings::colour, 300));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Card()->GetPartCount(), 0);
    EXPECT_FALSE(CTwain::IsSourceOpen());
}

// A cancel stops the read at the end of the page, never while the backend's
// reader is at work: SANE's test backend ends a reader still at work with an
// asynchronous thread cancel, which can catch it holding the C library's
// locale lock (its write fails once the pipe is closed, and it asks strerror
// why), and the process then hangs in setlocale or at exit. Cancelled scans
// in a child process under the Japanese locale end as cancelled, and the
// child still takes the locale lock as a writer afterwards.
TEST_F(Scanner, CancelledScansLeaveTheLocaleLockFree)
{
    const test_support::ChildRun run = test_support::RunInChildUnlessHung([] {
        std::setlocale(LC_ALL, "ja_JP.UTF-8");
        CTwain twain;
        if (!twain.OpenSourceManager() || !twain.OpenSource())
            return std::string("no source");
        ScanSettings settings = twain.Choices().current;
        settings.mode = ScanSettings::colour;
        settings.resolution = 75;
        twain.Apply(settings);
        int cancelled = 0;
        for (int scan = 0; scan < 20; ++scan) {
            std::vector<uint8_t> picture;
            // As the progress dialog does: the cancel comes from another
            // thread while the scanning thread waits for it.
            const CTwain::ScanResult result =
                twain.Scan(picture, [](int64_t, int64_t) { std::thread(&CTwain::Cancel).join(); });
            cancelled += result == CTwain::cancelled && picture.empty();
        }
        CTwain::CloseAll();
        std::setlocale(LC_MESSAGES, "C");
        std::setlocale(LC_MESSAGES, "ja_JP.UTF-8");
        return "cancelled " + std::to_string(cancelled);
    });
    EXPECT_EQ(run.outcome, "cancelled 20");
}

TEST_F(Scanner, FeederKeepsOnlyTheLastPage)
{
    int pages = 0;
    int64_t lastDone = 0;
    CScanProgressDialog::SetObserver([&](CScanProgressDialog& dialog) {
        // The bytes read restart with every page.
        const int64_t done = dialog.value();
        if (done < lastDone || pages == 0)
            ++pages;
        lastDone = done;
    });
    ASSERT_NO_FATAL_FAILURE(ScanThroughThePane(ScanSettings::grey, 75, [](CTwain& twain) {
        EXPECT_EQ(twain.SetStringOption("source", "Automatic Document Feeder"), 1);
    }));
    EXPECT_EQ(pages, 10);
    ASSERT_EQ(Card()->GetPartCount(), 1);
    EXPECT_EQ(Scanned()->GetDib()->Bits(), 8u);
}

TEST_F(Scanner, WithoutDevicesOnlyNotFoundIsSaid)
{
    WriteConfig("", "");
    std::vector<std::string> said;
    message_box::ScopedAnswerer answer([&](const message_box::Request& request) {
        said.push_back(request.text);
        return int32_t(message_box::idOk);
    });
    modal_dialog::ScopedAnswerer noDialogs([](QDialog& dialog) -> int32_t {
        ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
        return QDialog::Rejected;
    });
    frame.RunCommand(cmd::kImage);
    PaneControl<QPushButton>(CViewImage::kTwain)->click();
    frame.RunCommand(cmd::kTwainSource);
    const std::string notFound = string_table::Load(own_string::kScannerNotFound);
    EXPECT_EQ(said, (std::vector<std::string>{notFound, notFound}));
    EXPECT_EQ(Card()->GetPartCount(), 0);
    EXPECT_EQ(CTwain::IsAvailable(), 0);
}

TEST_F(Scanner, SourceChoiceListsTheDevicesAndTheOptionsDialogShowsTheirChoices)
{
    EXPECT_EQ(CTwain::IsAvailable(), 1);
    modal_dialog::ScopedAnswerer answerer([&](QDialog& dialog) -> int32_t {
        auto* source = qobject_cast<CScannerSourceDialog*>(&dialog);
        if (!source)
            return QDialog::Rejected;
        auto* list = control_id::Find<QTreeWidget>(source, CScannerSourceDialog::kList);
        EXPECT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("frontend-tester"));
        SaveShot(*source, "scanner-source-dialog.png");
        list->setCurrentItem(list->topLevelItem(1));
        return QDialog::Accepted;
    });
    frame.RunCommand(cmd::kTwainSource);
    EXPECT_EQ(CTwain::SourceName(), "test:1");

    CTwain twain;
    ASSERT_EQ(twain.OpenSourceManager(), 1);
    ASSERT_EQ(twain.OpenSource(), 1);
    CScannerOptionsDialog options(twain.Choices(), &frame);
    // The test devices give colour and grey, and line art through a depth of 1.
    for (int32_t mode : {0, 1, 2})
        EXPECT_TRUE(control_id::Find<QRadioButton>(&options, CScannerOptionsDialog::kModeIds[mode])->isEnabled());
    EXPECT_GE(control_id::Find<QComboBox>(&options, CScannerOptionsDialog::kResolution)->findData(75), 0);
    SaveShot(options, "scanner-options-dialog.png");
    twain.CloseSource();
    twain.CloseSourceManager();
}

} // namespace
