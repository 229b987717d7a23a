#pragma once
// TextFrameLogic: the rules of the text frame page without widgets: which
// of the layout and conversion controls a frame offers, given its item
// group, its field kind and the page's current choices, and the clamps of
// the two spacings.
#include <cstdint>
#include <optional>
#include <string>

namespace text_frame {

constexpr int32_t kJustify = 3;

// What the enabling depends on.
struct FramePageState {
    bool bound = false;
    int32_t group = 0;      // item group of the bound frame (0 free text)
    int32_t fieldKind = 0;  // CProfileStore kinds: 2 name, 3 and 4 address
    double widthScale = 100.0;
    int32_t alignment = 0;  // radio index 0-3
    bool nameCheck = false; // automatic layout of names
    bool fullWidth = false;
    bool kanjiDigits = false;
};

struct FramePageEnables {
    bool justify = true;
    bool charSpacing = true;
    bool lineSpacing = true;
    bool nameCheck = false;
    bool fullWidth = false;
    bool kanjiDigits = false;
    bool lotNumbers = false;
    bool verticalOnly = false;
    // A justified Japanese name with automatic layout goes back to left.
    bool alignLeft = false;
    friend bool operator==(const FramePageEnables&, const FramePageEnables&) = default;
};

FramePageEnables UpdateEnables(const FramePageState& state);

// A spacing held to -100..100.
int16_t ClampSpacing(int32_t value);
// A spacing being typed: applied only when it lies in -100..100.
std::optional<int16_t> TypedSpacing(const std::string& text);
// The text of a spacing box read as an integer, as the page reads it.
int32_t SpacingValue(const std::string& text);

} // namespace text_frame
