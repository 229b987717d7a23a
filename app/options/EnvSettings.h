#pragma once
// The user's settings that the options sheet edits, with their profile keys
// in section "Config": colours of the work area, grid and guide lines, undo
// depth, printing checks, bitmap printing, input and picture switches and
// the default folder. Read and written as a whole by the options command;
// the sheet's pages only exchange these values with their controls.
#include "pictures/PhotoCdSettings.h"
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>

class Profile;

struct EnvSettings {
    // Display page.
    COLORREF desktopColor = 0xFFFFE0;
    COLORREF backtopColor = 0xE0FFFF;
    int32_t gridType = 0; // 0 "メッシュ", 1 "十字", 2 "点"
    COLORREF gridColor = 0xC0C0C0;
    int32_t gridFront = 1;
    int32_t guidelineType = 0; // item index 0-4: line styles 1-5
    COLORREF guidelineColor = 0x008200;
    // Other page.
    int32_t undo = 4;
    int32_t printCheck = 1;
    int32_t labelReverse = 0;
    int32_t ime = 1;
    int32_t gridSkip = 0;
    int32_t printInvert = 0; // its box is hidden: carried through
    int32_t useSmallImage = 0;
    int32_t notSelectForm = 0;
    int32_t furigana = 1;
    int32_t imageLUTrans = 0;
    std::string defaultFolder; // CP932
    // Bitmap printing page: the box is ticked while "PrintDirect" is 0.
    int32_t bitmapPrinting = 1;
    int32_t printResolution = 0; // 0 normal, 1 high precision
    // Picture page (never shown): carried through.
    int32_t pcdSelect = PhotoCdSettings{}.select;
    int32_t pcdImageSize = PhotoCdSettings{}.imageSize;
    int32_t pcdColor = PhotoCdSettings{}.colour;

    static constexpr int32_t kMinUndo = 0, kMaxUndo = 16;
    // The spin control's range.
    static constexpr int32_t kMinUndoSpin = 1;

    static EnvSettings Read(const Profile& profile);
    // Writes every value ("PrintDirect" as the negation of bitmap printing).
    void Write(Profile& profile) const;

    // The undo count typed (UTF-8), when it is an integer of 0 to 16.
    static std::optional<int32_t> ParseUndo(const std::string& text);
    // The message shown for an undo count out of range (CP932).
    static std::string UndoRangeMessage();
    // Where the folder browser starts for the folder text: a trailing "/"
    // or "\" is dropped unless the text is a root.
    static std::string BrowseStartFolder(const std::string& text);
    // The description of the bitmap printing precision (UTF-8).
    static const char* PrecisionDescription(int32_t precision);
};
