#pragma once
// CVxNumberingParts: a serial number, the start value plus the step times
// the card's numbering counter (the host counts screen and print apart),
// formatted by a number picture and drawn as text in its own font, fitted
// to its box, turned, mirrored and underlined, or as a linear barcode
// through its embedded barcode object. Documents and the clipboard bring
// them; the program makes none itself.
#include "codes/BarcodeParts.h"
#include "framework/parts/TurnableParts.h"
#include "framework/strings/FaceNameField.h"

#include <array>
#include <optional>
#include <string>

class GdiFont;

// The text font of a serial number: 52 bytes stored raw.
struct NUMBER_FONT {
    static constexpr std::size_t kBytes = 52;
    using Bytes = std::array<uint8_t, kBytes>;
    static constexpr uint16_t kBold = 1, kItalic = 2, kUnderline = 4;

    char face[32] = {};     // may lack its terminator; kept as stored
    uint16_t size = 0;      // tenths of a point
    uint16_t style = 0;
    int32_t widthMode = 0;  // 1: characters narrowed or widened to widthPercent
    uint16_t widthPercent = 0;
    uint16_t reserved = 0;
    int32_t alignment = 0;  // 0 left, 1 centre, 2 right, other: even spacing
    COLORREF color = 0;

    Bytes ToBytes() const;
    static NUMBER_FONT FromBytes(const Bytes& bytes);
    // The font height in document units.
    int32_t HeightUnits() const;
};

class CVxNumberingParts : public CVxTurnableParts {
    KADRI_DECLARE_CLASS(CVxNumberingParts)
public:
    static constexpr int32_t kTextSymbology = -1;

    CVxNumberingParts();
    ~CVxNumberingParts() override;

    // The rectangle form, the box, the texts, the spacing, the font block
    // and the embedded barcode's fields; an object of schema 0 ends after
    // the font block and is text.
    void Serialize(Archive& ar) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    // Left-aligned text takes its natural width; the box is the stored box
    // from the top-left corner of the bounds.
    void SetStandardRatio() override;
    void FitNaturalSize(const DPoint* bound, CVxEventDefine* event) override;
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    // Property code 1: the text font's face name.
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    // numberText = the value under the picture.
    void FormatNumber(const std::string& valueText);
    // The text's size in document units (the barcode's natural size in
    // barcode mode).
    CodeSize MeasureNumber(const GdiDC& dc, const std::string& text, int32_t extra);
    // Spacing and first-character offset of the text in the width.
    void AlignNumber(int32_t characters, int32_t available, int32_t measured);
    // Fits the font (or the barcode) to a new box; 0 when a side is 0.
    int32_t FitNumberToBox(const GdiDC& dc, int32_t& width, int32_t& height);
    // The text font; null when no face can draw it.
    std::optional<GdiFont> CreateNumberFont(int32_t escapement) const;
    void DrawNumberText(GdiDC& dc);
    void DrawNumberBarcode(GdiDC& dc);
    // Characters of a CP932 text, a double-byte one counted once.
    static int32_t CountChars(const std::string& text);
    // Whether the symbology can carry the text; the text as it is drawn.
    static bool AcceptNumberText(const CVxBarcodeParts& barcode, std::string& text);

    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    std::string stepText;
    std::string startText;
    std::string numberPicture;
    int32_t extraSpacing = 0;
    int32_t startOffset = 0;
    NUMBER_FONT font;
    std::string numberText; // the card drawn last; not stored
    CVxBarcodeParts barcode;
    int32_t specialIndex = 0; // stored and read back, without effect

protected:
    CVxNumberingParts(const CVxNumberingParts& other);

private:
    bool IsText() const { return barcode.symbology == kTextSymbology; }
    void FitAfterScale(double sx, double sy);
    void DrawPlaceholder(GdiDC& dc);

    FaceNameField m_barcodeFace;
};
