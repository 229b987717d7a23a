#pragma once
// The rules of the guide-line editor apart from its widgets: the guide
// lines of one area (a label, or the whole sheet of a plain user sheet) in
// millimetres relative to the area's top-left corner, the current line and
// its fields, typing and spin limits, adding, deleting, switching, picking
// a line in the preview, and the checks of OK.
#include "paper/FormData.h"

#include <array>
#include <string>

class GdiDC;

// A typed whole number: blanks and tabs around it allowed; a text that
// reads as 0 must begin with "0". False when the text does not parse.
bool ParseDecimalText(const std::string& text, int32_t& value);

class GuideLineEditLogic {
public:
    enum Field : int32_t { kWidth, kHeight, kX, kY, kFieldCount };
    enum Switch : int32_t { kFirst, kPrevious, kNext, kLast };
    static constexpr std::size_t kAddLimit = 8;   // the add button's limit
    static constexpr std::size_t kMaxLines = 32;  // the add command's own limit
    struct States {
        bool remove = false, add = false, first = false, previous = false, next = false, last = false;
        bool fields = false; // shape, size and position
        std::string switchCaption; // CP932
        std::array<std::pair<int32_t, int32_t>, kFieldCount> spinRanges{};
        std::array<int32_t, kFieldCount> spinPositions{};
    };

    // --- Set by the caller -------------------------------------------------
    double areaWidth = 0.0;
    double areaHeight = 0.0;
    int32_t areaShape = kFormShapeRect;
    int32_t labelMode = 1; // 1 the area is a label, 0 the sheet
    FormGuides guides;

    // --- The current line's fields -------------------------------------------
    int32_t shapeIndex = 0; // 0 "四角", 1 "直線"
    std::array<double, kFieldCount> values{};
    int32_t current = -1;

    // The caption of the area ("ﾗﾍﾞﾙの大きさ %.1f×%.1f (mm)" or the sheet's), CP932.
    std::string AreaCaption() const;
    void OnInitDialog();
    States UpdateControlStates() const;
    // Typing: true when the value was taken into the current line.
    bool OnTextChanged(Field field, const std::string& text);
    // Spin arrows: the value moved by delta tenths within its limits; the
    // text to show ("%.1f").
    std::string OnSpinDelta(Field field, int32_t delta);
    void OnShapeChanged(int32_t index);
    void AddLine();
    // Asks 42106; true when the line was deleted.
    bool DeleteLine();
    void SwitchLine(Switch which);
    // The area mapped onto the target rectangle as the preview draws it.
    void MapArea(GdiDC& dc, const RECT& target) const;
    // The first line under a device point becomes current; true when one did.
    bool OnClick(const GdiDC& dc, POINT point);
    // OK: empty, or the message (CP932) of the first line in fault.
    std::string CheckLines() const;

private:
    void LoadLine();
    void StoreCurrentLine();
};
