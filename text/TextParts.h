#pragma once
// CVxTextParts: the free text object of a card. A turnable, mirrorable box
// holding CP932 text in which every byte carries the index of its own
// character style; the text is laid out in lines across the box,
// horizontally or vertically, with Japanese line-breaking rules, per-line
// alignment, character and line spacing, and is drawn with slant,
// underline, outline, hatched fills, a shadow and gradient fills.
//
// Between operations the text is held compact (the stored block, or none
// for an empty text); every operation expands it into a fixed-capacity
// buffer and compacts it again when it expanded it itself, so nested
// operations share one buffer.
#include "framework/parts/RectParts.h"
#include "text/TextRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GdiFont;
struct FILL_PARAM;

// Property codes the text object answers besides the face names.
enum TextPropertyCode : int32_t {
    propTextSize = 2,     // uint16_t size; 0 when the sizes differ
    propTextFlags = 3,    // TextFlagValues
    propTextColor = 4,    // COLORREF; 0 when the colours differ
    propTextAlignment = 5, // int32_t
    propTextVertical = 6, // int32_t 1 vertical, 0 horizontal
};

// Bold, italic, underline, shadow, each with whether all characters agree.
struct TextFlagValues {
    int32_t value[4] = {};
    int32_t uniform[4] = {1, 1, 1, 1};
};

// One entry of a style change: a code and its value (a CP932 name for
// code 1, a 16-bit value for code 2, a double for codes 4, 5, 6, 11, 28,
// 42, 43, a 32-bit value for the others).
struct TextStyleCode {
    int32_t code = 0;
    const void* value = nullptr;
};
using TextStyleCodeList = std::vector<TextStyleCode>;

// What a host hands a new text object: the placement box, the writing
// values, both gradients and the style.
struct TextSettings {
    const DRect* rect = nullptr;
    const int32_t* values = nullptr; // direction, alignment, cross alignment, spacings (low: character, high: line)
    const TEXT_DECO* faceDeco = nullptr;
    const TEXT_STYLE* style = nullptr;
    const TEXT_DECO* shadowDeco = nullptr;
};

class CVxTextParts : public CVxRectParts {
    KADRI_DECLARE_CLASS(CVxTextParts)
public:
    CVxTextParts();
    ~CVxTextParts() override;

    static constexpr int32_t kHorizontal = 1;
    static constexpr int32_t kVertical = 0;
    static constexpr int32_t kStatusDone = 1;
    static constexpr int32_t kStatusStylesFull = 101;

    // Stored form (data and file format).
    void Serialize(Archive& ar) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    int32_t IsEmpty() override;
    int32_t EditsAfterCreate() override { return 1; }
    int32_t CanSetStandardRatio() override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    // Geometry and editing operations.
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    void SetStandardRatio() override;
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    void SetDragKeys(CVxEventDefine* event, uint32_t keyFlags, int32_t& handle, DPoint& delta,
                     const DPoint& start) override;
    void FitNaturalSize(const DPoint*, CVxEventDefine*) override {}
    void RemoveLastPoint(int32_t) override {}
    void ToggleClosed() override {}
    // In-place editing through the host's text editor.
    int32_t BeginEdit(CVxPartsPage* page, CVxEventDefine* event) override;
    void FocusEdit(CVxPartsPage* page) override;
    void EndEdit(CVxPartsPage* page) override;
    void CancelEdit(CVxPartsPage* page) override;

    // Drawing.
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    void DrawOutline(GdiDC& dc, const DPoint* extra) override;
    void GetExtentCorners(Corners& out, double margin) override;
    void Invalidate(CVxEventDefine* event, int32_t unused) override;

    // The text object's own operations.
    void ApplyTextSettings(CVxEventDefine* event, const TextSettings* settings);
    // Kinds: 1 face name, 2 size, 3 flags (value: four flags, argument: four
    // switches), 4 face colour, 5 alignment, 6 vertical writing.
    int32_t ChangeStyle(int32_t kind, const void* value, const void* argument, int32_t* status);
    int32_t ApplyStyleCodes(bool relayout, const TextStyleCodeList& list, int32_t* status);
    // The same over the text bytes [from, to).
    int32_t ApplyStyleCodesToRange(bool relayout, int32_t from, int32_t to, const TextStyleCodeList& list,
                                   int32_t* status);

    // Text editing on the card: replaces the bytes [from, to) with CP932
    // text in the style of the byte before (or the current style), lays the
    // text out again and fits the box. False when the text would not fit.
    bool ReplaceText(int32_t from, int32_t to, const std::string& cp932Text);
    std::string GetText();
    // The style of one text byte (the current style when out of range).
    TEXT_STYLE GetByteStyle(int32_t index);

    // Expanded and compact forms.
    int32_t ExpandText();
    int32_t CompactText();
    void DiscardBuffer() { m_buffer.reset(); }
    TEXT_BUFFER* Buffer() { return m_buffer.get(); }
    const std::vector<uint8_t>& CompactBlock() const { return m_block; }
    // Installs a text: bytes, one style index per byte, styles; lays it out
    // in a box from the top-left corner and fits the box. For building
    // objects in code (copies, tests); false when it exceeds the capacities.
    bool SetContent(const std::string& cp932Text, const std::vector<uint8_t>& styleIndexes,
                    const std::vector<TEXT_STYLE>& styles);

    // Plain fields.
    int32_t GetDirection() const { return m_direction; }
    int32_t GetAlignment() const { return m_alignment; }
    int32_t GetCrossAlignment() const { return m_crossAlignment; }
    int16_t GetCharSpacing() const { return m_charSpacing; }
    int16_t GetLineSpacing() const { return m_lineSpacing; }
    const TEXT_DECO& GetFaceDeco() const { return m_faceDeco; }
    const TEXT_DECO& GetShadowDeco() const { return m_shadowDeco; }
    void SetFaceDeco(const TEXT_DECO& deco) { m_faceDeco = deco; }
    void SetShadowDeco(const TEXT_DECO& deco) { m_shadowDeco = deco; }
    const TEXT_STYLE& GetCurrentStyle() const { return m_currentStyle; }
    double GetUnitsPerInch() const { return m_unitsPerInch; }
    DRect Box() const;
    int32_t ApplyLayoutSettings(int32_t direction, int32_t alignment, int32_t crossAlignment, int16_t charSpacing,
                                int16_t lineSpacing);

    // Layout, on the expanded buffer.
    std::optional<GdiFont> CreateStyleFont(const TEXT_STYLE& style, double angle) const;
    double GetSizeInUnits(const TEXT_STYLE& style) const;
    double GetCrossSize(const TEXT_STYLE& style) const;
    double GetLimitLength(int32_t along) const;
    void MeasureAdvances();
    double PlaceLine(int32_t line);
    int32_t BreakLine(int32_t line);
    // 0 break before, 1 squeeze, 2 move the previous character on.
    int32_t CheckKinsoku(int32_t line, uint32_t previous, uint32_t code, int32_t bytes);
    double SpreadLine(int32_t line, int32_t bytes);
    void AlignLine(int32_t line);
    int32_t RelayoutLines(int32_t first);
    void ComputeLinePositions(int32_t first);
    double GetLineCrossSize(int32_t line);
    int32_t EnsureMinimumAlong();
    void FitAlong();
    int32_t FitAcross(int32_t force);
    int32_t Reflow();
    void SetInitialBox(const DRect& placement);
    void ScaleText(double sx, double sy);
    void ScaleUniform(double factor);
    void ScaleNonUniform(double sx, double sy);
    void ScaleSizes(double factor);
    void StretchStylesX(double factor);
    void StretchStylesY(double factor);
    int32_t FindSizeForMetric(const TEXT_STYLE& style, double target, int32_t metric);

    // Style table upkeep.
    int32_t FindOrAddStyle(const TEXT_STYLE& style);
    void PackStyles();
    void RelayoutAfterStyle();
    // Codes 2-4 of GetParam; answers 0 when the size or colour differs.
    int32_t GetStyleValue(int32_t code, void* block);
    void AnchorAfterRelayout(int32_t handle, DPoint& delta);

protected:
    CVxTextParts(const CVxTextParts& other);

private:
    void SetBox(const DRect& box);
    // FitAlong, then the box's right and bottom raised to at least those of floor.
    void FitAlongNoSmallerThan(const DRect& floor);
    // Places the character at i after the one at previous (none: -1) with a
    // spacing; answers its start.
    double PlaceCharacter(int32_t i, int32_t previous, int32_t bytes, double spacing);
    // One line per line feed and one after the last; false past the line limit.
    bool SplitLinesAtLineFeeds();
    // Byte length of the character at i within a line ending before end.
    int32_t CharBytes(int32_t i, int32_t end) const;
    uint32_t CharCode(int32_t i, int32_t end) const;
    const TEXT_STYLE& StyleAt(int32_t i) const;
    void InsertLine(int32_t after);
    void RemoveLine(int32_t index);
    double FontMetric(const TEXT_STYLE& style, int32_t metric) const;
    int32_t ApplyCodesToStyle(TEXT_STYLE& style, const TextStyleCodeList& list, bool& relayout) const;
    // Drawing passes (TextDraw.cpp).
    struct DrawFrame;
    void DrawText(GdiDC& dc, DrawFrame& frame);
    void DrawGlyphPass(GdiDC& dc, DrawFrame& frame, bool fill, bool shadow);
    void DrawGradientPass(GdiDC& dc, DrawFrame& frame, bool shadow);
    void DrawUnderlines(GdiDC& dc, DrawFrame& frame, int32_t line, double reference);
    // The baseline origin of a character, before the turn, in box units.
    DPoint GlyphOrigin(int32_t line, int32_t index, bool shadow, const GdiFont& font) const;
    // One character's outline at its origin, slanted, turned and mirrored as drawn.
    QPainterPath GlyphPath(const DrawFrame& frame, const GdiFont& font, const TEXT_STYLE& style, uint32_t code,
                           DPoint origin) const;

    std::vector<uint8_t> m_block;
    std::unique_ptr<TEXT_BUFFER> m_buffer;
    double m_unitsPerInch = 254.0;
    int32_t m_reserved1 = 0;
    int32_t m_direction = kHorizontal;
    int32_t m_alignment = 0;
    int32_t m_crossAlignment = 0;
    int16_t m_charSpacing = 0;
    int16_t m_lineSpacing = 0;
    TEXT_DECO m_faceDeco;
    TEXT_DECO m_shadowDeco;
    int32_t m_reserved2 = 0;
    TEXT_STYLE m_currentStyle;
    uint32_t m_dragKeys = 0;
    int32_t m_dragHandleMemory = -1;
    CVxEventDefine* m_editHost = nullptr;
};
