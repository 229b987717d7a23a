/*
 * Builds the objects of the benchmark cards. Each kind has a small factory that creates the part
 * on the heap with a fixed box and settings. NewPart dispatches on the kind, Fill places a run of
 * parts on a card taking the kinds in turn, and Edit switches a part between two settings.
 * SoftEdgedBackground and WritePhoto make the card background and the photo files. Factories
 * return raw pointers, and Fill passes each one to the card through AddPart.
 */
#include "bench/support/EveryKindCard.h"

#include "arttext/ArtTextParts.h"
#include "codes/BarcodeParts.h"
#include "codes/CalendarParts.h"
#include "codes/CalendarSettings.h"
#include "codes/NumberingParts.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/PartsPage.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"
#include "shapes/BezierParts.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "shapes/StampParts.h"
#include "text/FrameParts.h"

#include <QImage>
#include <cstring>

namespace every_kind {

namespace {

// A solid pen of the given width and colour; the other LINE_PARAM fields keep their default
// values.
LINE_PARAM Pen(double width, COLORREF colour)
{
    LINE_PARAM line;
    line.style = lineSolid;
    line.width = width;
    line.color = colour;
    return line;
}

FILL_PARAM Solid(COLORREF colour)
{
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.faceColor = colour;
    return fill;
}

// The line gets one point, then handle 1 is moved to at + (120, 40) to give it its other end.
CVxParts* NewLine(const DPoint& at)
{
    auto* line = new CVxLineParts;
    line->AddPoint(at.x, at.y);
    line->MoveHandle(nullptr, 1, at.x + 120, at.y + 40);
    const LINE_PARAM pen = Pen(5, 0x204080);
    line->SetParam(propLine, &pen, 0);
    return line;
}

// An ellipse in a 90 x 60 box, given both a solid fill and an outline pen.
CVxParts* NewFigure(const DPoint& at)
{
    auto* fig = new CVxFigParts;
    fig->SetKind(figEllipse);
    fig->SetRectPoints(DRect{at.x, at.y, at.x + 90, at.y + 60});
    const FILL_PARAM fill = Solid(0x40C0F0);
    const LINE_PARAM line = Pen(3, 0x008000);
    fig->SetParam(propFill, &fill, 0);
    fig->SetParam(propLine, &line, 0);
    return fig;
}

// Four points relative to at, within a 90 x 70 box; at (0, 0) gives (40,0), (90,30), (40,70) and
// (0,30). The curve is closed before its fill is set.
CVxParts* NewFreeCurve(const DPoint& at)
{
    auto* curve = new CVxBezierParts;
    for (const DPoint& p : {DPoint{40, 0}, DPoint{90, 30}, DPoint{40, 70}, DPoint{0, 30}})
        curve->AddPoint(at.x + p.x, at.y + p.y);
    curve->ToggleClosed();
    const FILL_PARAM fill = Solid(0x8040C0);
    curve->SetParam(propFill, &fill, 0);
    return curve;
}

// The box is set before Relayout, which lays the two text lines out for a size of 165 x 165 units,
// that is 16.5 mm at 0.1 mm.
CVxParts* NewSeal(const DPoint& at)
{
    auto* seal = new CVxStampParts;
    STAMP_PARAM param = DefaultStampParam();
    param.SetText(Sjis("山田\r\n太郎"));
    seal->SetBlock(param);
    seal->SetRectPoints(DRect{at.x, at.y, at.x + 165, at.y + 165});
    const DPoint size{165, 165};
    seal->Relayout(&size, true);
    return seal;
}

// The year and month are fixed, so every run draws the same month; points are recalculated after
// the box is set.
CVxParts* NewCalendar(const DPoint& at)
{
    auto* calendar = new CVxCalendarParts;
    CALENDAR_SETTINGS s = calendar_settings::Defaults();
    s.year = 2027;
    s.month = 1;
    s.header = 2;
    calendar->SetSettings(s);
    calendar->SetRectPoints(DRect{at.x, at.y, at.x + 250, at.y + 200});
    calendar->RecalcPoints();
    return calendar;
}

// The box size is also copied into the integer fields boxWidth and boxHeight, so a 200 x 60 box
// gives 200 and 60. Numbering starts at 1 and steps by 1.
CVxParts* NewSerialNumber(const DPoint& at)
{
    auto* number = new CVxNumberingParts;
    const DRect box{at.x, at.y, at.x + 200, at.y + 60};
    number->SetRectPoints(box);
    number->RecalcPoints();
    number->boxWidth = int32_t(box.Width());
    number->boxHeight = int32_t(box.Height());
    number->startText = "1";
    number->stepText = "1";
    number->numberPicture = "No.0###";
    // The copy is bounded by the size of the face field.
    CopyFaceField(number->font.face, sizeof number->font.face, Sjis("ＭＳ ゴシック"));
    number->font.size = 120;
    return number;
}

CVxParts* NewBarcode(const DPoint& at)
{
    auto* code = new CVxBarcodeParts;
    code->symbology = barcodeCode128;
    code->data = "KADRI-0128";
    code->SetRectPoints(DRect{at.x, at.y, at.x + 300, at.y + 80});
    code->RecalcPoints();
    return code;
}

CVxParts* NewTextFrame(const DPoint& at)
{
    auto* frame = new CVxFrameParts;
    frame->SetRectPoints(DRect{at.x, at.y, at.x + 360, at.y + 50});
    frame->RecalcPoints();
    frame->Style().sizeMode = 2;
    frame->Style().size = 100;
    frame->SetFreeText(Sjis("株式会社カドリ 営業本部"));
    return frame;
}

// One factory serves both the flat and the solid kind. The solid one adds depth, angles and an
// outline, and uses another shape and text. The engine is given the attributes only after these,
// the units (254 per inch, i.e. 0.1 mm) and the text are set. The box is set last.
CVxParts* NewDecoratedText(const DPoint& at, bool solid)
{
    auto* art = new CVxArtTextParts;
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = artEngineEnvelope;
    attr.shape = solid ? 9 : 3;
    if (solid) {
        attr.threeD = 1;
        attr.depth = 40;
        attr.angleX = 20;
        attr.angleY = -30;
        attr.style.outline = 1;
    }
    art->SetAttr(attr);
    art->SetUnitsPerInch(254.0);
    const std::string text = Sjis(solid ? "カドリ名刺印刷" : "株式会社カドリ");
    art->SetText(&text);
    art->ApplyAttrToEngine(0);
    art->SetRectPoints(DRect{at.x, at.y, at.x + 300, at.y + 80});
    return art;
}

CVxParts* NewPhoto(const DPoint& at, const std::filesystem::path& photo)
{
    auto* part = new CVxImageParts;
    part->LoadPicture(photo.string(), photo, nullptr);
    part->SetRectPoints(DRect{at.x, at.y, at.x + 160, at.y + 120});
    return part;
}

} // namespace

// Every enumerator has its own case; the empty string after the switch is reached only for a value
// outside the enumeration.
const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::line: return "line";
    case Kind::figure: return "figure";
    case Kind::freeCurve: return "free curve";
    case Kind::seal: return "seal";
    case Kind::calendar: return "calendar";
    case Kind::serialNumber: return "serial number";
    case Kind::barcode: return "barcode";
    case Kind::freeText: return "free text";
    case Kind::textFrame: return "text frame";
    case Kind::decoratedText: return "decorated text";
    case Kind::solidDecoratedText: return "solid (3-D) decorated text";
    case Kind::photo: return "photo";
    }
    return "";
}

// Free text is the one kind built from a 300 x 60 box made from the point rather than from the
// point itself.
CVxParts* NewPart(Kind kind, const DPoint& at, const std::filesystem::path& photo)
{
    switch (kind) {
    case Kind::line: return NewLine(at);
    case Kind::figure: return NewFigure(at);
    case Kind::freeCurve: return NewFreeCurve(at);
    case Kind::seal: return NewSeal(at);
    case Kind::calendar: return NewCalendar(at);
    case Kind::serialNumber: return NewSerialNumber(at);
    case Kind::barcode: return NewBarcode(at);
    case Kind::freeText: return NewFreeText(DRect{at.x, at.y, at.x + 300, at.y + 60});
    case Kind::textFrame: return NewTextFrame(at);
    case Kind::decoratedText: return NewDecoratedText(at, false);
    case Kind::solidDecoratedText: return NewDecoratedText(at, true);
    case Kind::photo: return NewPhoto(at, photo);
    }
    return nullptr;
}

// Kinds cycle through kKinds by index, so with 12 kinds each i = 11, 23, … falls on photo. placed
// is incremented only on photo turns, and the post-increment compares the old count. So the first
// `photos` photo turns stay photos and later ones become figures. With photos = 1, i = 11 is a
// photo (0 >= 1 fails) and i = 23 a figure (1 >= 1).
std::map<Kind, CVxParts*> Fill(CVxPartsPage& card, int32_t count, int32_t photos, const std::filesystem::path& photo)
{
    std::map<Kind, CVxParts*> last;
    int32_t placed = 0;
    for (int32_t i = 0; i < count; ++i) {
        Kind kind = kKinds[std::size_t(i) % kKinds.size()];
        if (kind == Kind::photo && placed++ >= photos)
            kind = Kind::figure;
        // x stays in [-440, 119] and y in [-265, 64]. For i = 20: 740 % 560 = 180 gives x = -260,
        // and 1060 % 330 = 70 gives y = -195.
        const DPoint at{-440.0 + (i * 37) % 560, -265.0 + (i * 53) % 330};
        CVxParts* part = NewPart(kind, at, photo);
        card.AddPart(part);
        // Later parts overwrite earlier ones of the same kind. Kinds never placed are absent from
        // the map, e.g. photo when photos is 0, or any kind when count is below 12.
        last[kind] = part;
    }
    return last;
}

// second chooses between two fixed values per kind, so alternating false and true toggles the
// part. The first colour is the line factory's pen colour.
void Edit(Kind kind, CVxParts& part, bool second)
{
    const COLORREF colour = second ? 0x0000C0 : 0x204080;
    switch (kind) {
    case Kind::line: {
        const LINE_PARAM pen = Pen(5, colour);
        part.SetParam(propLine, &pen, 0);
        return;
    }
    case Kind::figure:
    case Kind::freeCurve: {
        const FILL_PARAM fill = Solid(colour);
        part.SetParam(propFill, &fill, 0);
        return;
    }
    case Kind::seal: {
        // A dynamic_cast to a reference throws std::bad_cast when the part is not of that class,
        // so kind and part must match.
        auto& seal = dynamic_cast<CVxStampParts&>(part);
        STAMP_PARAM param = seal.Block();
        param.SetColor(colour);
        seal.SetBlock(param);
        // The seal is laid out again after its block changes, here with no size, unlike at
        // creation.
        seal.Relayout(nullptr, false);
        return;
    }
    case Kind::calendar: {
        auto& calendar = dynamic_cast<CVxCalendarParts&>(part);
        CALENDAR_SETTINGS s = calendar.Settings();
        s.month = second ? 2 : 1;
        calendar.SetSettings(s);
        return;
    }
    case Kind::serialNumber: dynamic_cast<CVxNumberingParts&>(part).startText = second ? "2" : "1"; return;
    case Kind::barcode: dynamic_cast<CVxBarcodeParts&>(part).data = second ? "KADRI-0129" : "KADRI-0128"; return;
    case Kind::freeText: SetFreeTextColour(part, colour); return;
    case Kind::textFrame:
        dynamic_cast<CVxFrameParts&>(part).SetFreeText(Sjis(second ? "株式会社カドリ 営業部" : "株式会社カドリ 営業本部"));
        return;
    case Kind::decoratedText:
    case Kind::solidDecoratedText: {
        auto& art = dynamic_cast<CVxArtTextParts&>(part);
        ARTTEXT_ATTR attr = art.Attr();
        attr.style.faceColor = colour;
        art.SetAttr(attr);
        return;
    }
    case Kind::photo: {
        auto& photo = dynamic_cast<CVxImageParts&>(part);
        photo.SetAngle(second ? 5 : 0);
        return;
    }
    }
}

// Returns null when the picture fails to load. The rectangle -455..455 by -275..275 is 910 x 550
// units, i.e. 91 x 55 mm around the card's centre.
std::unique_ptr<CVxBackGround> SoftEdgedBackground(const std::filesystem::path& picture)
{
    auto background = std::make_unique<CVxBackGround>();
    int32_t sizeCode = 3, colourCode = 11;
    if (!background->LoadPictureOrMetafile(picture, sizeCode, colourCode))
        return nullptr;
    FILL_PARAM fill = background->GetFill();
    fill.mode = fillPicture;
    background->SetFill(fill);
    background->SetFitMode(CVxBackGround::fitStretch);
    background->SetRect(DRect{-455, -275, 455, 275});
    background->SetBlockEffect(BLOCK_EFFECT_PARAM{0, 20, edgeAll});
    return background;
}

// Red rises with x and green with y as x * 255 / width; for width 640, x = 320 gives 127. Blue
// alternates between 200 and 60 in a checkerboard of 64-pixel squares. The image is saved as JPEG
// at quality 85.
void WritePhoto(const std::filesystem::path& path, int32_t width, int32_t height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x * 255 / width, y * 255 / height, ((x / 64 + y / 64) % 2) ? 200 : 60);
    }
    image.save(QString::fromStdString(path.string()), "JPG", 85);
}

} // namespace every_kind
