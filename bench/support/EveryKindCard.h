#pragma once
// Cards holding every kind of object a user places, for the editing and
// file benchmarks: lines, figures, free curves, seals, calendars, serial
// numbers, barcodes, free texts, merge text frames, decorated texts flat
// and solid (3-D), and photos.
#include "framework/geometry/Geometry.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>

class CVxBackGround;
class CVxParts;
class CVxPartsPage;

namespace every_kind {

enum class Kind {
    line,
    figure,
    freeCurve,
    seal,
    calendar,
    serialNumber,
    barcode,
    freeText,
    textFrame,
    decoratedText,
    solidDecoratedText,
    photo,
};
inline constexpr std::array kKinds = {Kind::line,          Kind::figure,         Kind::freeCurve,   Kind::seal,
                               Kind::calendar,      Kind::serialNumber,   Kind::barcode,     Kind::freeText,
                               Kind::textFrame,     Kind::decoratedText,  Kind::solidDecoratedText, Kind::photo};
const char* NameOf(Kind kind);

// A new object of the kind with its top-left corner at the point (tenths of
// a millimetre from the card's centre); photos show the given file.
CVxParts* NewPart(Kind kind, const DPoint& at, const std::filesystem::path& photo);

// A free text object in the box ("株式会社カドリ"), and its text in another
// colour.
CVxParts* NewFreeText(const DRect& box);
void SetFreeTextColour(CVxParts& part, COLORREF colour);

// count objects spread over the card, the kinds taking turns (photos only
// while fewer than the given number are placed, figures after them).
// Returns the last object placed of each kind.
std::map<Kind, CVxParts*> Fill(CVxPartsPage& card, int32_t count, int32_t photos, const std::filesystem::path& photo);

// Changes the object as the kind's pane does, between two settings turn by
// turn (a colour, a month, a text).
void Edit(Kind kind, CVxParts& part, bool second);

// The picture stretched over the whole card with soft edges, as the
// background pane sets it; null when the picture does not load.
std::unique_ptr<CVxBackGround> SoftEdgedBackground(const std::filesystem::path& picture);

// A photo-like JPEG of width x height written to the path.
void WritePhoto(const std::filesystem::path& path, int32_t width, int32_t height);

} // namespace every_kind
