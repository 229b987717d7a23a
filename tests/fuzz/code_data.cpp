// Barcode data, QR data texts and QR symbols from arbitrary bytes: the first
// bytes choose the symbology, the flags and the QR data kind; the rest are
// the data (QR data fields separated by zero bytes). The codes are drawn on
// the screen and on a printer, and the QR text is tried at its version and
// the versions above it as the merge frame tries it.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "codes/BarcodeLibrary.h"
#include "codes/QrData.h"
#include "platform/outside/QrEngine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size)
{
    if (size < 3)
        return 0;
    EnsureFuzzProgram();
    const uint8_t kind = bytes[0];
    const uint8_t flags = bytes[1];
    const uint8_t specials = bytes[2];
    const std::string data(reinterpret_cast<const char*>(bytes + 3), size - 3);

    BARCODE_PARAM param;
    param.type = kind % 10;
    param.data = data.substr(0, BARCODE_PARAM::kDataBytes);
    param.heightCm = 0.5 + (flags & 7) * 0.3;
    param.narrowMm = 0.1 + (flags >> 3 & 7) * 0.1;
    param.ratio = 2.5 + (flags >> 6) * 0.2;
    param.checkDigit = flags & 1;
    param.margins = flags >> 1 & 1;
    param.specialCount = specials % 33;
    for (int32_t i = 0; i < param.specialCount; ++i)
        param.specialCodes[std::size_t(i)] = int32_t(specials) + i - 100;
    BarcodeLayout layout;
    LayoutBarcode(param, flags & 4, 300, layout);
    const auto block = param.Pack();
    BARCODE_PARAM::Unpack(block);
    // Codes a few centimetres wide, at most.
    constexpr double kCodeExtent = 600;
    fuzz_draw::OnScreenAndPrinter(kCodeExtent, [&](GdiDC& dc) {
        BarcodeDraw(dc, dc.IsPrinting() ? 1 : 0, block, -100, -50, flags >> 4 & 1, flags >> 5 & 2, specials * 10, 0);
    });

    QR_DATA qr;
    qr.kind = kind % 5;
    std::size_t field = 0;
    for (const char c : data) {
        if (c == 0) {
            if (++field == qr.fields.size())
                break;
        } else {
            qr.fields[field] += c;
        }
    }
    QR_SETTINGS settings = MakeFreshQrSettings();
    settings.phoneBookForm = flags % 3;
    settings.version = 1 + specials % 10;
    settings.autoVersion = flags >> 7;
    std::string text;
    fuzz_draw::OnScreenAndPrinter(kCodeExtent, [&](GdiDC& dc) { text = BuildQrText(&dc, settings, qr); });

    QrEngine engine;
    engine.SetLevel(flags & 3);
    engine.SetVersion(int16_t(1 + specials % 10));
    engine.SetData(text.empty() ? data : text);
    engine.Encode();
    fuzz_draw::OnScreenAndPrinter(kCodeExtent, [&](GdiDC& dc) { engine.Draw(dc, -100, -100); });
    return 0;
}
