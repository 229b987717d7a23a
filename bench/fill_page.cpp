// The figure fill page's gradient picker: one repaint of the style list and
// the twelve colour samples. The stops change before each repaint, so every
// style cell is rendered again (the costly case; a click on a cell repaints
// only the selection frames).
#include "app/document/Kadri7Doc.h"
#include "app/panes/figure/FigPaintPage.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/ui/controls/GradientPicker.h"

#include "platform/ui/ControlId.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

// The fill page with a gradient chosen, its picker and an image of its size.
struct GradientFillPage {
    GradientFillPage() : sheet(doc, nullptr)
    {
        sheet.resize(420, 640);
        sheet.Tabs()->setCurrentWidget(sheet.PaintPage());
        sheet.show();
        QApplication::processEvents();
        control_id::Find<QRadioButton>(sheet.PaintPage(), CFigPaintPage::kGradient)->click();
        QApplication::processEvents();
        picker = sheet.PaintPage()->Picker();
        target = QImage(picker->size(), QImage::Format_RGB32);
    }
    CKadri7Doc doc;
    CFigureSheet sheet;
    GradientPicker* picker = nullptr;
    QImage target;
};

void FillPageGradientRepaint(benchmark::State& state)
{
    GradientFillPage page;
    for (auto _ : state) {
        state.PauseTiming();
        control_id::Find<QAbstractButton>(page.picker, GradientPicker::kReverse)->click();
        state.ResumeTiming();
        page.picker->render(&page.target);
    }
    state.SetLabel("18 style cells and 12 samples, gradient tile 42");
}
BENCHMARK(FillPageGradientRepaint)->Unit(benchmark::kMillisecond);

// After a click on a style cell the cells are not rendered again.
void FillPageRepaintAfterCellClick(benchmark::State& state)
{
    GradientFillPage page;
    int32_t cell = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page.picker->ChooseCell(cell = (cell + 1) % 18);
        state.ResumeTiming();
        page.picker->render(&page.target);
    }
    state.SetLabel("selection frames and 12 samples");
}
BENCHMARK(FillPageRepaintAfterCellClick)->Unit(benchmark::kMillisecond);

} // namespace
