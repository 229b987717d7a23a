#pragma once
// CVxBarcodeParts: the one barcode object of the program. On a card it is a
// linear barcode (JAN-8, JAN-13, CODE 39, CODE 128, UPC-A, UPC-E, NW-7, ITF)
// or a QR code; merge frames and serial numbers embed it for the codes they
// show. It keeps the code's data and printing attributes as texts and flags,
// measures its natural size from them, fits them to a box the user drags and
// draws through the barcode library or the QR control.
#include "codes/BarcodeMetrics.h"
#include "codes/BarcodeParam.h"
#include "codes/QrSettings.h"
#include "codes/CodeParts.h"
#include "framework/strings/FaceNameField.h"

#include <cstdint>
#include <optional>
#include <string>

constexpr int32_t kBarcodeSymbologyQr = 100;

// How a measure sees its device: printer pixel snapping and its resolution.
struct BarcodeDevice {
    bool snap = false;
    int32_t dpi = 0;
    // Snapping when the DC prints and "Config"/"PrintDirect" is on.
    static BarcodeDevice Of(const GdiDC& dc);
};

class CVxBarcodeParts : public CVxCodeParts {
    KADRI_DECLARE_CLASS(CVxBarcodeParts)
public:
    CVxBarcodeParts();
    CVxBarcodeParts(const CVxBarcodeParts& other);
    ~CVxBarcodeParts() override;

    // The archive form: the box, the code's fields, the face field, the
    // special codes of CODE 128 and the QR record of a QR code; the bearer
    // frame only in files of version above 0x400.
    void Serialize(Archive& ar) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;

    // Natural size: the QR side with its quiet zone, or the measured bars;
    // rounded half away from zero.
    CodeSize GetNaturalSize(const GdiDC& dc);
    // boxWidth, boxHeight = the natural size.
    void StoreNaturalSize(const GdiDC& dc);
    // Bars, margins and text of a linear code on the device.
    CodeSize MeasureBars(const GdiDC& dc);
    CodeSize MeasureBars(const BarcodeDevice& device);
    // Fits the code to a box (a side of 0 counts as 1): narrow bar and
    // height of linear codes grown or shrunk, tooSmall when the code still
    // exceeds the box. Low half 1; high half 1 when the width fits.
    int64_t FitToBox(const GdiDC& dc, int32_t& width, int32_t& height);
    int64_t FitToBox(const BarcodeDevice& device, int32_t& width, int32_t& height);

    // Property code 1: the face name (get) or a face substitution (set).
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    CodeSize NaturalSizeOnScreen() override { return GetNaturalSize(BarcodeScreenDC()); }
    void FitToBoxOnScreen(int32_t width, int32_t height) override { FitToBox(BarcodeScreenDC(), width, height); }
    int32_t CanRotate() override { return symbology == kBarcodeSymbologyQr ? 0 : 1; }
    void Draw(GdiDC& dc, CVxEventDefine* event) override;

    // The library's parameter block of a linear code.
    BARCODE_PARAM Param() const;

    // QR codes: the drawing (the settings given, the object's data), the fit
    // of data in the control (0 fits, -1 does not even at version 10 or
    // after adjusting, 1 adjusted, 2 no control, other control statuses).
    void DrawQrCode(GdiDC& dc, CVxEventDefine* event, const QR_SETTINGS& settings);
    static int32_t CheckQrFit(QR_SETTINGS& settings, int32_t dpi, const std::string& text, bool noAdjust);
    // The settings a text is drawn with: the settings themselves when the
    // text fits, with automatic version the adjusted copy of CheckQrFit;
    // nothing when no version holds the text or there is no control.
    static std::optional<QR_SETTINGS> SettingsHolding(const QR_SETTINGS& settings, int32_t dpi,
                                                      const std::string& text);

    // Fields beside the box (boxWidth, boxHeight).
    int32_t symbology = barcodeJan13;
    std::string data;         // CODE 128 special codes stand as 0xDB bytes
    std::string heightText;   // bar height, centimetres
    std::string barWidthText; // narrow bar, millimetres
    int32_t checkDigit = 1;
    int32_t margins = 1;
    int32_t showText = 1;
    std::string ratioText;
    int32_t textSize = 100;   // tenths of a point
    std::string faceName;     // at most 31 bytes
    int32_t tooSmall = 0;
    int32_t bearerFrame = 0;
    int32_t specialCount = 0;
    SpecialCodes specialCodes{};
    QR_SETTINGS qr = MakeFreshQrSettings();

    // The ratio that measures use: the typed one for CODE 39, NW-7 and ITF.
    double Ratio() const;
    static bool HasRatio(int32_t symbology);
    static bool IsBarsKind(int32_t symbology); // CODE 39, CODE 128, NW-7, ITF

private:
    // Measures with fixed text metrics, as fitting does many times.
    CodeSize Measure(const BarcodeDevice& device, const BarcodeTextMetrics& text) const;
    CodeSize FitBars(const BarcodeDevice& device, double sx, double sy, int32_t width, int32_t height);
    void FitWidth(const BarcodeDevice& device, const BarcodeTextMetrics& text, double sx, int32_t width);
    void FitHeight(const BarcodeDevice& device, BarcodeTextMetrics& text, double sy, int32_t height);

    FaceNameField m_storedFace; // the face field as read, written back while it gives faceName
};
