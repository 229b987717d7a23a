#include "platform/gdi/GlyphRuns.h"

#include "platform/core/Cp932.h"
#include "platform/gdi/DrawnGlyphTexts.h"
#include "platform/gdi/FallbackFace.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/PainterStateScope.h"
#include "platform/gdi/SpacedFace.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace {

// Whether a face is bold by emboldening its regular glyphs, as the screen
// draws it: the installed family has no bold member of its own (Qt would
// write that member's glyphs, not the screen's).
bool EmboldenedFace(const QString& family)
{
    static std::map<QString, bool> answers;
    auto found = answers.find(family);
    if (found == answers.end()) {
        bool ownBold = false;
        for (const QString& style : QFontDatabase::styles(family))
            ownBold = ownBold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
        found = answers.emplace(family, !ownBold).first;
    }
    return found->second;
}

// The installed font a face's glyphs are written with into documents, at a
// device pixel size (kept for later use), with its advances widened by
// spacing tenths of the em where the line spaces its characters so.
// Bold faces use it too, emboldened as they are written.
const QRawFont& RawFontOf(const QString& family, double pixelSize, int spacing)
{
    static std::map<std::tuple<QString, int, int>, QRawFont> fonts;
    const int quarter = std::max(1, int(std::lround(pixelSize * 4)));
    auto found = fonts.find({family, quarter, spacing});
    if (found == fonts.end()) {
        const QString spaced = spacing > 0 ? SpacedFamily(family, spacing) : QString();
        QFont qfont(spaced.isEmpty() ? family : spaced);
        qfont.setStyleStrategy(QFont::NoFontMerging);
        QRawFont raw = QRawFont::fromFont(qfont);
        raw.setPixelSize(quarter / 4.0);
        found = fonts.emplace(std::make_tuple(family, quarter, spacing), raw).first;
    }
    return found->second;
}

// The run that starts with a character the face lacks: the face that has
// it and the glyphs of the characters after it that this face has and the
// run's face lacks; without such a face, the first character alone, as the
// run's face leaves it. Cuts indexes to the run.
const QRawFont& FallbackRun(const QRawFont& own, const QString& characters, double pixelSize, QList<quint32>& indexes)
{
    const FallbackFace& fallback = FallbackFaceFor(char32_t(characters.front().unicode()));
    const QRawFont& raw = fallback.family.isEmpty() ? own : RawFontOf(fallback.family, pixelSize, 0);
    if (!raw.isValid() || &raw == &own) {
        indexes.resize(1);
        return own;
    }
    const QList<quint32> drawn = raw.glyphIndexesForString(characters);
    qsizetype count = 1;
    while (count < indexes.size() && count < drawn.size() && indexes[count] == 0 && drawn[count] != 0)
        ++count;
    indexes = drawn.first(count);
    return raw;
}

// The space a run leaves between its characters beyond their advances, in
// tenths of the em (the least gap between two characters that are not
// spaces, rounded, at most the em): the widths its text is written with,
// so that readers of the text, which end a word at a gap of a tenth of the
// em, do not take the gaps for the ends of words; a space still ends one.
// Each step is a face of its own in the output, so the steps are coarse.
int RunSpacing(const std::vector<PlacedGlyph>& glyphs, std::size_t first, std::size_t end)
{
    const GdiFont& font = *glyphs[first].font;
    const double em = font.EmPixels() * font.WidthScale() / font.PixelsPerUnit();
    if (em <= 0)
        return 0;
    const auto isSpace = [](const std::string& c) { return c == " " || c == "\x81\x40"; }; // CP932 spaces
    std::optional<double> least;
    for (std::size_t k = first; k + 1 < end; ++k) {
        const PlacedGlyph& c = glyphs[k];
        if (isSpace(c.text) || isSpace(glyphs[k + 1].text))
            continue;
        if (c.text.empty())
            return 0;
        const double gap = std::abs(glyphs[k + 1].x - c.x) -
                           font.CharAdvancePixels(Cp932FirstCode(c.text)) / font.PixelsPerUnit();
        least = std::min(least.value_or(gap), gap);
    }
    return least ? std::clamp(int(std::lround(*least / em * 10)), 0, 10) : 0;
}

// Where a bold run is written over itself to ink as the screen's
// emboldening does, which keeps a glyph's left and lower edges and moves
// each edge outwards, widening and raising the glyph by a 32nd of the em:
// the corners and centre of the diamond in that square, half its side
// apart across and up, so that strokes half a side thick show no light
// line between two copies and slanted strokes gain no more than the
// screen's. Readers take copies lying over each other for one text. On
// whole pixels where the run is drawn in device pixels.
std::vector<QPointF> EmboldeningCopies(double em, bool devicePixels)
{
    const double side = em / kEmboldenDivisor;
    const double half = devicePixels ? std::max(1.0, std::round(side / 2)) : side / 2;
    return {{half, 0}, {0, -half}, {half, -half}, {2 * half, -half}, {half, -2 * half}};
}

// Moves a run drawn in device pixels onto whole pixels, where that opens no
// gap between two characters as wide as the tenth of the em at which
// readers of the text end a word: no glyph moves by more than half a pixel,
// and the output carries short whole numbers.
void StandOnWholePixels(const QRawFont& raw, const QList<quint32>& indexes, QPointF& origin,
                        QList<QPointF>& positions)
{
    const QPointF whole(std::round(origin.x()), std::round(origin.y()));
    QList<QPointF> moved = positions;
    for (QPointF& at : moved)
        at.setX(std::round(origin.x() + at.x()) - whole.x());
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
    const double wordGap = raw.pixelSize() / 10;
    for (qsizetype k = 0; k + 1 < moved.size() && k < advances.size(); ++k) {
        const double gap = moved[k + 1].x() - moved[k].x() - advances[k].x();
        const double exactGap = positions[k + 1].x() - positions[k].x() - advances[k].x();
        if (gap > exactGap && gap >= wordGap * 0.98)
            return;
    }
    origin = whole;
    positions = moved;
}

} // namespace

bool WriteGlyphRuns(GdiDC& dc, const std::vector<PlacedGlyph>& glyphs, COLORREF colour)
{
    const auto plain = [](const GdiFont* font) {
        return font && !font->IsVertical() && font->EscapementDegrees() == 0 && !font->LogFont().lfItalic &&
               (font->LogFont().lfWeight < kEmboldenedWeight ||
                EmboldenedFace(ResolveFaceName(FaceField(font->LogFont().lfFaceName, LF_FACESIZE))));
    };
    for (const PlacedGlyph& c : glyphs)
        if (!plain(c.font))
            return false;
    QPainter& painter = dc.Painter();
    const double scaleY = dc.ScaleY();
    dc.PreparePainter();
    const PainterStateScope kept(painter);
    painter.setPen(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    const bool devicePixels = kept.Transform().isIdentity();
    for (std::size_t i = 0; i < glyphs.size();) {
        const GdiFont* font = glyphs[i].font;
        const double top = glyphs[i].y;
        std::size_t end = i;
        while (end < glyphs.size() && glyphs[end].font == font && glyphs[end].y == top)
            ++end;
        const double em = font->EmPixels() / font->PixelsPerUnit() * std::abs(scaleY);
        const QString family = ResolveFaceName(FaceField(font->LogFont().lfFaceName, LF_FACESIZE));
        const QRawFont* raw = &RawFontOf(family, em, RunSpacing(glyphs, i, end));
        if (!raw->isValid())
            return false;
        const double ascent = font->GetPixelTextMetrics().tmAscent / font->PixelsPerUnit();
        QPointF origin = dc.MapToDevice(glyphs[i].x, top + ascent);
        std::string bytes;
        for (std::size_t k = i; k < end; ++k)
            bytes += glyphs[k].text;
        QString characters = cp932::ToQString(bytes);
        QList<quint32> indexes = raw->glyphIndexesForString(characters);
        if (indexes.size() != characters.size() || characters.size() != qsizetype(end - i))
            return false;
        if (const qsizetype missing = indexes.indexOf(0); missing >= 0) {
            // Characters the face lacks go out as runs of the face that has them.
            if (missing == 0)
                raw = &FallbackRun(*raw, characters, em, indexes);
            else
                indexes.resize(missing);
            end = i + std::size_t(indexes.size());
            characters.truncate(indexes.size());
        }
        if (DrawnGlyphTexts* texts = dc.GlyphTexts())
            texts->Add(*raw, indexes, characters);
        const double widthScale = font->WidthScale();
        QList<QPointF> positions;
        positions.reserve(indexes.size());
        for (std::size_t k = i; k < end; ++k)
            positions.append(QPointF((dc.MapToDevice(glyphs[k].x, top + ascent).x() - origin.x()) / widthScale, 0));
        if (devicePixels && widthScale == 1)
            StandOnWholePixels(*raw, indexes, origin, positions);
        // A bold run's copies go out as one run: the output writes the face
        // and colour once for them all.
        const std::vector<QPointF> copies =
            font->LogFont().lfWeight >= kEmboldenedWeight ? EmboldeningCopies(em, devicePixels) : std::vector<QPointF>{{0, 0}};
        if (copies.size() > 1) {
            QList<quint32> copiedIndexes;
            QList<QPointF> copiedPositions;
            copiedIndexes.reserve(indexes.size() * qsizetype(copies.size()));
            copiedPositions.reserve(positions.size() * qsizetype(copies.size()));
            for (const QPointF& copy : copies) {
                copiedIndexes.append(indexes);
                for (const QPointF& at : positions)
                    copiedPositions.append(at + QPointF(copy.x() / widthScale, copy.y()));
            }
            indexes = std::move(copiedIndexes);
            positions = std::move(copiedPositions);
        }
        QGlyphRun run;
        run.setRawFont(*raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        if (widthScale == 1) {
            // Where the painter stands: a new transform would be written out
            // with the whole state for every run.
            painter.drawGlyphRun(origin, run);
        } else {
            painter.setTransform(QTransform(kept.Transform()).translate(origin.x(), origin.y()).scale(widthScale, 1));
            painter.drawGlyphRun(QPointF(0, 0), run);
            painter.setTransform(kept.Transform());
        }
        i = end;
    }
    return true;
}

