// Merge printing to PDF: a 91 × 55 mm card on a 10-up A4 sheet with five
// text frames (company, title, name, address, phone and e-mail), a box, a
// phone-book QR code and a CODE 39 of the person's ID, merged for the
// persons of make-persons.py (1,000 and 10,000). Counters: seconds for the
// run, the process's peak memory (MiB) and the PDF's size (MiB).
//
// Measured here (shared machine, load 3-5), each size on its own run:
//   1,000 persons: 0.35-0.42 s, peak 35 MiB, PDF 0.89 MiB
//   10,000 persons: 3.1-3.2 s, peak 44 MiB, PDF 7.8 MiB
// (before the work below: 1.5-1.7 s and 16.6 s, PDF 1.6 and 16.2 MiB). What
// made the difference: QR masks chosen by our own bit-parallel evaluation
// over one encoding (libzint scoring all eight masks took ten times the
// encoding); QR codes and barcode bars on paper and PDF as rectangles under
// one transform rather than a picture and mask per code and a state block
// per bar; and the PDF writer's two 16 MiB page buffers kept in the heap
// rather than mapped afresh for every page; later, one libzint symbol kept
// and cleared between codes rather than a new one zeroed whole for each,
// and a code's modules handed to Qt as QRectF, written in one fill rather
// than in chunks of 256 (the whole print 2,740 M instructions at 1,000
// persons before, 2,688 M after). What is left is mostly Qt's PDF writer
// compressing each page's content (about a quarter) and writing it token by
// token (the QR rectangles about a fifth; rectangles that may overlap, a
// cover, are some 6 % fewer but compress worse and slower, which ate the
// gain), the text of the frames, and libzint's encoding. Run with
// KADRI_MAKE_PERSONS naming the generator.
//
// PrintJobPath, the program's print path (editing view, print plan, sheet
// renderer, PDF destination; name, address and phone frames, 10-up, direct
// printing), measured here:
//   1,000 persons (100 sheets): 0.06 s, peak 37 MiB, PDF 0.17 MiB
//   10,000 persons (1,000 sheets): 0.35 s, peak 66 MiB, PDF 1.5 MiB
#include "app/document/Kadri7Doc.h"
#include "codes/QrData.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "persons/ProfileStore.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "view/Kadri7View.h"
#include "view/PersonFieldSource.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"
#include "tests/framedraw/FrameCardSupport.h"
#include "bench/support/PeakMemory.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace {

using frame_card::Frame;
using frame_card::PersonHost;

// ID, Company, Title, Name, Kana, Zip, Address, Tel, Email (CP932).
std::vector<std::vector<std::string>> ReadPersons(int count)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kadri-bench-persons";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / ("persons-" + std::to_string(count) + ".csv");
    if (!std::filesystem::exists(file)) {
        // The generator: KADRI_MAKE_PERSONS, else ../shared/bench/make-persons.py
        // from the folder the benchmark runs in.
        const char* script = std::getenv("KADRI_MAKE_PERSONS");
        const std::filesystem::path generator = std::filesystem::absolute(
            script ? std::filesystem::path(script) : std::filesystem::path("../shared/bench/make-persons.py"));
        const std::string command =
            "cd '" + folder.string() + "' && python3 '" + generator.string() + "' " + std::to_string(count);
        if (std::system(command.c_str()) != 0)
            return {};
    }
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<std::string>> persons;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, ','))
            fields.push_back(Sjis(field));
        if (fields.size() == 9)
            persons.push_back(std::move(fields));
    }
    return persons;
}

void MergePrint(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto persons = ReadPersons(count);
    if (int(persons.size()) != count) {
        state.SkipWithError("make-persons.py did not give the persons");
        return;
    }
    std::vector<std::unique_ptr<CVxFrameParts>> frames;
    frames.push_back(Frame({40, 30, 600, 90}, frameCompanyJapanese, 0, 1));
    frames.push_back(Frame({40, 100, 600, 140}, frameCompanyJapanese, 2, 1));
    frames.push_back(Frame({40, 150, 480, 250}, frameNameJapanese, 0, 1));
    frames.push_back(Frame({40, 270, 600, 320}, framePersonalJapanese, 1, 1));
    frames.push_back(Frame({40, 330, 600, 420}, framePersonalJapanese, 3, 1));
    frames.push_back(Frame({40, 430, 480, 530}, framePersonalJapanese, 8, 1));
    frames.back()->Barcode().symbology = 2;
    frames.back()->Barcode().ApplyLinearDefaults();
    frames.back()->SetContent(contentFirstBarcode + 2, "", 1, 0);
    frames.push_back(Frame({650, 260, 880, 530}, framePersonalJapanese, 15, 1));
    frames.back()->SetContent(contentQr, "", 1, 0);
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() / ("kadri-merge-" + std::to_string(count) + ".pdf");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            QPdfWriter writer(QString::fromStdString(pdf.string()));
            constexpr int kDpi = 600;
            writer.setResolution(kDpi);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins({0, 0, 0, 0});
            QPainter painter(&writer);
            GdiDeviceCaps caps;
            caps.printing = true;
            caps.dpiX = caps.dpiY = kDpi;
            for (int i = 0; i < count; ++i) {
                if (i && i % 10 == 0)
                    writer.newPage();
                const auto& p = persons[std::size_t(i)];
                PersonHost host;
                host.texts[5 * 100 + 0] = p[1];
                host.texts[5 * 100 + 2] = p[2];
                host.texts[1 * 100 + 0] = p[3];
                host.texts[3 * 100 + 1] = p[6];
                host.texts[3 * 100 + 3] = p[7] + "\r\n" + p[8];
                host.texts[3 * 100 + 8] = p[0];
                QR_DATA qr;
                qr.fields[0] = p[3];
                qr.fields[2] = p[7];
                qr.fields[4] = p[8]; // the first e-mail
                host.texts[3 * 100 + 15] = BuildContactQr(0, qr);
                GdiDC dc(painter, caps);
                const int column = (i % 10) % 2, row = (i % 10) / 2;
                dc.SetMapMode(MM_ANISOTROPIC);
                dc.SetWindowExt(254, 254);
                dc.SetViewportExt(kDpi, kDpi);
                dc.SetWindowOrg(-(140 + column * 910), -(110 + row * 550));
                // The box around the card.
                dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0x404040));
                dc.SelectBrush(GdiBrush::Null());
                dc.Rectangle(10, 10, 900, 540);
                for (auto& frame : frames)
                    frame->Draw(dc, &host);
            }
        }
        state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["pdf_MiB"] = double(std::filesystem::file_size(pdf)) / (1024.0 * 1024.0);
}

// The application's own print path: the document's sheets through the
// editing view's print job (the plan, the sides, the renderer) into the PDF
// destination, with name, address and phone frames on a 10-up sheet.
void PrintJobPath(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto persons = ReadPersons(count);
    if (int(persons.size()) != count) {
        state.SkipWithError("make-persons.py did not give the persons");
        return;
    }
    CProfileStore store;
    for (const auto& p : persons) {
        auto record = std::make_unique<PROFILE_RECORD>();
        record->SetName(0, 0, p[3]);
        record->SetField(0, 0, 1, p[6]);
        record->SetField(0, 0, 3, p[7]);
        record->flags = PROFILE_RECORD::kSelected;
        store.AddRecord(std::move(record));
    }
    CKadri7Doc doc;
    int32_t orientation = 0;
    if (!ChooseDefaultPaper(doc.Paper(), orientation)) {
        state.SkipWithError("no default paper");
        return;
    }
    doc.ResetCards(0);
    for (const auto& [box, group, item] : {std::tuple{DRect{-400, -200, 400, -100}, frameNameJapanese, 0},
                                           std::tuple{DRect{-400, -50, 400, 50}, framePersonalJapanese, 1},
                                           std::tuple{DRect{-400, 100, 400, 200}, framePersonalJapanese, 3}}) {
        auto* frame = new CVxFrameParts;
        frame->SetRectPoints(box);
        frame->RecalcPoints();
        frame->SetItemGroup(group);
        frame->SetItemIndex(item);
        doc.GetCard(1, 0)->AddPart(frame);
    }
    doc.Merge().severalPersons = 1;
    ProfileStoreFields fields(store);
    CKadri7View view(doc, nullptr, Profile::User());
    view.SetPersonFields(&fields);
    view.ResetToFirstCard(0);
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() / ("kadri-print-job-" + std::to_string(count) + ".pdf");
    for (auto _ : state) {
        PrintOutput output;
        output.Begin(PrintOutputOptions{{}, pdf, QPageSize(QPageSize::A4), false, 600, "bench"});
        view.PrintDocument(output, 1, {});
        output.End();
    }
    state.counters["sheets"] = view.CountPrintPages();
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["pdf_MiB"] = double(std::filesystem::file_size(pdf)) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(PrintJobPath)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(MergePrint)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);
