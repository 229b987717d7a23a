// Every tool pane, page by page, in the main window at its first-run size on
// a 1280 x 800 screen: no control outside the pane or at its edge, none over
// another and no caption cut off. Each page's picture goes into the test output.
#include "resources/CommandIds.h"
#include "app/mainframe/SidePane.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MainWindowOnPaper.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QSplitter>
#include <QTabWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
// Every pane keeps its controls this far from its edges.
constexpr int kPaneMargin = 4;

class PaneLayout : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        // Without the program's discs some panes say their data is missing.
        answerer = message_box::SetAnswerer([](const message_box::Request&) { return int32_t(message_box::idOk); });
        ASSERT_NO_FATAL_FAILURE(OpenWindow(1152, 720));
        // The side pane as wide as on a first run; a wider pane widens it.
        auto* splitter = frame.findChild<QSplitter*>();
        ASSERT_NE(splitter, nullptr);
        const int left = frame.width() - CMainFrame::kFirstSidePaneWidth - 37;
        splitter->setSizes({left, splitter->sizes().value(0) + splitter->sizes().value(1) - left});
    }
    void TearDown() override { message_box::SetAnswerer(answerer); }

    message_box::Answerer answerer;
};

TEST_F(PaneLayout, EveryPageOfEveryPaneFitsItsControls)
{
    const struct {
        int32_t command;
        const char* name;
    } panes[] = {{cmd::kDesign, "design"},   {cmd::kBackground, "background"}, {cmd::kText, "text"},
                 {cmd::kArtText, "art-text"}, {cmd::kImage, "picture"},        {cmd::kFigure, "figure"},
                 {cmd::kStamp, "seal"},       {cmd::kQrCode, "qr"},            {cmd::kCalendar, "calendar"},
                 {cmd::kBarcode, "barcode"},  {cmd::kPartsList, "parts-list"}};
    for (const auto& p : panes) {
        frame.RunCommand(p.command);
        QApplication::processEvents();
        QWidget* pane = frame.GetSidePane();
        ASSERT_NE(pane, nullptr) << p.name;
        const auto check = [&](const std::string& shot) {
            QApplication::processEvents();
            EXPECT_THAT(layout_check::Faults(*pane, kPaneMargin), testing::IsEmpty()) << shot;
            pane->grab().save(QString::fromStdString((test_support::OutputFolder() / ("pane-" + shot + ".png")).string()));
        };
        const QList<QTabWidget*> sheets = pane->findChildren<QTabWidget*>();
        if (sheets.isEmpty())
            check(p.name);
        for (QTabWidget* sheet : sheets) {
            if (!sheet->isVisible())
                continue;
            for (int index = 0; index < sheet->count(); ++index) {
                sheet->setCurrentIndex(index);
                check(std::string(p.name) + "-" + std::to_string(index));
            }
        }
    }
}

} // namespace
