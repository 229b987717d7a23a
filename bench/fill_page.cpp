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

void FillPageGradientRepaint(benchmark::State& state)
{
    CKadri7Doc doc;
    CFigureSheet sheet(doc, nullptr);
    sheet.resize(420, 640);
    sheet.Tabs()->setCurrentWidget(sheet.PaintPage());
    sheet.show();
    QApplication::processEvents();
    control_id::Find<QRadioButton>(sheet.PaintPage(), CFigPaintPage::kGradient)->click();
    QApplication::processEvents();
    GradientPicker* picker = sheet.PaintPage()->Picker();
    QImage target(picker->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        control_id::Find<QAbstractButton>(picker, GradientPicker::kReverse)->click();
        state.ResumeTiming();
        picker->render(&target);
    }
    state.SetLabel("18 style cells and 12 samples, gradient tile 42");
}
BENCHMARK(FillPageGradientRepaint)->Unit(benchmark::kMillisecond);

} // namespace
