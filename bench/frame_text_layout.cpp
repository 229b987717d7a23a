// Merge printing's hot path: laying out the text frames of 10,000 persons
// (a horizontal name, a vertical address, a phone number fitted to its
// frame) on a printer page. Separate runs time the steps: line splitting,
// fitting (which measures) and the whole layout with the character cells.
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

// The person count; the frames/s counter below also uses it, as three frames per person.
constexpr int kPersons = 10000;

struct Person {
    std::string name;
    std::string address;
    std::string phone;
};

const std::vector<Person>& Persons()
{
    // The list is built on the first call only, and every later call returns the same list.
    static const std::vector<Person> persons = [] {
        const char* families[] = {"山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村", "小林", "加藤"};
        const char* givens[] = {"太郎", "花子", "一郎", "美咲", "健太", "陽子", "翔", "由美子", "大輔", "恵"};
        const char* towns[] = {"東京都千代田区丸の内", "大阪府大阪市北区梅田", "愛知県名古屋市中区栄",
                               "福岡県福岡市博多区博多駅前", "北海道札幌市中央区北一条西"};
        std::vector<Person> list;
        list.reserve(kPersons);
        for (int i = 0; i < kPersons; ++i) {
            Person p;
            // Family and given names cycle on different digits of i, giving 100 distinct names;
            // for i = 23 the family is families[3] and the given name givens[2], joined by a
            // full-width space.
            p.name = Sjis(std::string(families[i % 10]) + "　" + givens[(i / 10) % 10]);
            // For i = 23 this gives towns[3] followed by "6-24-12 サンプルビル4F" (23 % 9 + 1, 23 % 30 +
            // 1, 23 % 12 + 1, 23 % 20 + 1).
            p.address = Sjis(std::string(towns[i % 5]) + std::to_string(i % 9 + 1) + "-" + std::to_string(i % 30 + 1) +
                             "-" + std::to_string(i % 12 + 1) + " サンプルビル" + std::to_string(i % 20 + 1) + "F");
            // The phone is built from ASCII only and is not passed through Sjis; for i = 23 it
            // reads "TEL 08-1023-2161".
            p.phone = "TEL 0" + std::to_string(3 + i % 6) + "-" + std::to_string(1000 + i % 9000) + "-" +
                      std::to_string(2000 + (i * 7) % 8000);
            list.push_back(std::move(p));
        }
        return list;
    }();
    return persons;
}

std::unique_ptr<CVxFrameParts> NewFrame(const DRect& box, int32_t direction, uint16_t sizeMode)
{
    // RecalcPoints follows SetRectPoints so that the points derived from the box match it.
    auto frame = std::make_unique<CVxFrameParts>();
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    frame->SetItemGroup(framePersonalJapanese);
    FRAME_TEXT_STYLE& style = frame->Style();
    style.fontJapanese.face = Sjis("ＭＳ 明朝");
    style.fontAlpha.face = Sjis("ＭＳ 明朝");
    style.direction = direction;
    style.sizeMode = sizeMode;
    // Only the frame with direction 0 (the address in Card) gets toFullWidth set.
    style.toFullWidth = direction == 0 ? 1 : 0;
    return frame;
}

struct Card {
    std::unique_ptr<CVxFrameParts> name = NewFrame({600, 100, 880, 220}, 1, 0);
    std::unique_ptr<CVxFrameParts> address = NewFrame({60, 60, 180, 500}, 0, 0);
    std::unique_ptr<CVxFrameParts> phone = NewFrame({250, 420, 880, 480}, 1, 1);
};

template <typename Step>
void ForEachPerson(benchmark::State& state, Step step)
{
    // One card's three frames are reused for every person, so state carried over from the previous
    // person's text stays in the frames.
    Card card;
    QImage page(8, 8, QImage::Format_RGB32);
    GdiDeviceCaps caps;
    // The caps, not the 8 x 8 image, give the DC its printing flag and its 600 dpi.
    caps.printing = true;
    caps.dpiX = caps.dpiY = 600;
    GdiDC dc(page, caps);
    for (auto _ : state)
        for (const Person& person : Persons()) {
            step(dc, *card.name, person.name);
            step(dc, *card.address, person.address);
            step(dc, *card.phone, person.phone);
        }
    // The rate counter multiplies 3 × kPersons by the iterations and divides by the time, giving
    // frames laid out per second.
    state.counters["frames/s"] = benchmark::Counter(3.0 * kPersons, benchmark::Counter::kIsIterationInvariantRate);
}

void SplitOnly(benchmark::State& state)
{
    ForEachPerson(state, [](GdiDC&, CVxFrameParts& frame, const std::string& text) {
        // A fresh vector on each call, so every split starts from empty lines.
        std::vector<std::string> lines;
        // The Japanese font is passed for both face arguments.
        const LOGFONTA face = CVxFrameParts::StyleLogFont(frame.Style().fontJapanese);
        benchmark::DoNotOptimize(
            CVxFrameParts::SplitLines(text, lines, frame.Style().toFullWidth, 0, &face, &face));
    });
}
BENCHMARK(SplitOnly)->Unit(benchmark::kMillisecond);

void SplitAndFit(benchmark::State& state)
{
    ForEachPerson(state, [](GdiDC&, CVxFrameParts& frame, const std::string& text) {
        std::vector<std::string> lines;
        frame.FitText(text, lines);
    });
}
BENCHMARK(SplitAndFit)->Unit(benchmark::kMillisecond);

void FullLayout(benchmark::State& state)
{
    ForEachPerson(state, [](GdiDC& dc, CVxFrameParts& frame, const std::string& text) {
        // The text is stored in the frame before LayoutGlyphs, so the layout runs on each person's
        // own text.
        frame.SetItemText(text);
        benchmark::DoNotOptimize(frame.LayoutGlyphs(dc, text));
    });
}
BENCHMARK(FullLayout)->Unit(benchmark::kMillisecond);

} // namespace
