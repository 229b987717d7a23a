/*
 * Turns a font and a character into an outline in the native record form: the family is matched to
 * a font file through fontconfig once per run, the file is opened with FreeType and kept per file
 * and face index, and the glyph is loaded unhinted at the em height in pixels. ContourWriter then
 * emits each contour as a header plus line and spline records, patching sizes and counts once they
 * are known. A face's mutex is held from setting its size until its outline has been copied out.
 */
#include "platform/gdi/GlyphOutline.h"

#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/FallbackFace.h"
#include "platform/gdi/FontFaces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The open face of a font file with the mutex that guards its size and
// glyph slot; faces stay open for the run, as the library does.
struct OpenFace {
    std::mutex mutex;
    FT_Face face = nullptr;
};

// Opens each file and index once under a global lock; a failed open stays as an entry with a null
// face, so later calls return null without trying again.
OpenFace* FaceOfFile(const std::string& file, int index = 0)
{
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::unique_ptr<OpenFace>> faces;
    std::lock_guard lock(mutex);
    auto& entry = faces[{file, index}];
    if (!entry) {
        entry = std::make_unique<OpenFace>();
        if (FT_New_Face(FreeTypeLibrary(), file.c_str(), index, &entry->face) != 0)
            entry->face = nullptr;
    }
    return entry->face ? entry.get() : nullptr;
}

// 26.6 pixels to 16.16 fixed.
FIXED ToFixed(FT_Pos value) { return FIXED(uint32_t(value) << 10); }

// Writes x then y as 16.16: a 26.6 coordinate of 96 (1.5 px) becomes 96 << 10 = 98304.
void PutPoint(std::vector<uint8_t>& out, const FT_Vector& p)
{
    AppendLe32(out, uint32_t(ToFixed(p.x)));
    AppendLe32(out, uint32_t(ToFixed(p.y)));
}

// Builds the native records of one FreeType contour.
class ContourWriter {
public:
    explicit ContourWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void Write(const FT_Vector* points, const char* tags, int first, int last)
    {
        const int n = last - first + 1;
        // Indexes wrap in both directions, so point(n) is point(0) again; the walk relies on this
        // to come back round to the start.
        auto point = [&](int i) { return points[first + ((i % n) + n) % n]; };
        auto tag = [&](int i) { return FT_CURVE_TAG(tags[first + ((i % n) + n) % n]); };
        // Start at an on-curve point; a contour of only conic points starts at
        // the midpoint of its first two.
        int start = -1;
        for (int i = 0; i < n && start < 0; ++i)
            if (tag(i) == FT_CURVE_TAG_ON)
                start = i;
        FT_Vector startPoint;
        bool impliedStart = false;
        if (start < 0) {
            start = 0;
            impliedStart = true;
            startPoint = {(point(0).x + point(1).x) / 2, (point(0).y + point(1).y) / 2};
        } else {
            startPoint = point(start);
        }
        // The contour's byte size is written as 0 and patched once all its records are out.
        const std::size_t header = m_out.size();
        AppendLe32(m_out, 0);
        AppendLe32(m_out, TT_POLYGON_TYPE);
        PutPoint(m_out, startPoint);
        // Walk the points after the start around to the start again.
        const int count = impliedStart ? n : n - 1;
        int i = impliedStart ? 1 : start + 1;
        for (int done = 0; done <= count;) {
            const char t = tag(i);
            // On-curve points A, B, C starting at A give one line record B, C, A; a spline run
            // that reaches count ends with the start point instead.
            if (t == FT_CURVE_TAG_ON || done == count) {
                // A run of on-curve points (the closing point included).
                Begin(TT_PRIM_LINE);
                while (done <= count && (tag(i) == FT_CURVE_TAG_ON || done == count)) {
                    Add(done == count ? startPoint : point(i));
                    ++i;
                    ++done;
                }
            } else {
                // A run of conic (quadratic) or cubic controls and its end point.
                Begin(t == FT_CURVE_TAG_CONIC ? TT_PRIM_QSPLINE : TT_PRIM_CSPLINE);
                // Controls of one kind gather until another tag or the last point to visit; the
                // next point, or the start when none is left, ends the record.
                while (done < count && tag(i) == t) {
                    Add(point(i));
                    ++i;
                    ++done;
                }
                Add(done == count ? startPoint : point(i));
                ++i;
                ++done;
            }
            End();
        }
        // Every byte of the contour: 16 for the header plus 4 + 8k for each record of k points.
        WriteLe32(m_out.data() + header, uint32_t(m_out.size() - header));
    }

private:
    void Begin(WORD type)
    {
        m_record = m_out.size();
        AppendLe16(m_out, type);
        AppendLe16(m_out, 0);
        m_count = 0;
    }
    void Add(const FT_Vector& p)
    {
        PutPoint(m_out, p);
        ++m_count;
    }
    void End()
    {
        m_out[m_record + 2] = uint8_t(m_count);
        m_out[m_record + 3] = uint8_t(m_count >> 8);
    }

    std::vector<uint8_t>& m_out;
    std::size_t m_record = 0;
    int m_count = 0;
};

} // namespace

FT_LibraryRec_* FreeTypeLibrary()
{
    // Initialized once by the static local, even across threads; null when FreeType fails to
    // start, which callers check first.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    return library;
}

namespace {

std::string MatchFontFile(const QString& family)
{
    const QByteArray name = family.toUtf8();
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("")), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(nullptr, pattern.get(), &result),
                                                                 FcPatternDestroy);
    if (!match)
        return {};
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    // Only the family asked for: fontconfig would otherwise hand out any face.
    bool same = false;
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
        same = same || QString::fromUtf8(reinterpret_cast<const char*>(matchedFamily)) == family;
    if (!same || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(file);
}

} // namespace

std::string FontFileForFamily(const QString& family)
{
    // Empty families and a failed fontconfig start return empty without caching; any other answer,
    // empty results included, is cached per family.
    if (family.isEmpty() || !FcInit())
        return {};
    static std::mutex mutex;
    static std::map<QString, std::string> files;
    std::lock_guard lock(mutex);
    const auto found = files.find(family);
    if (found != files.end())
        return found->second;
    return files.emplace(family, MatchFontFile(family)).first->second;
}

std::vector<uint8_t> GetGlyphOutlineNative(const GlyphFont& font, char32_t character, GLYPHMETRICS& metrics)
{
    metrics = {};
    // Em heights outside 1..32767 and the character 0 give no outline and zeroed metrics.
    if (!FreeTypeLibrary() || font.emHeight <= 0 || font.emHeight > 0x7FFF || character == 0)
        return {};
    const std::string file = FontFileForFamily(ResolveFaceName(font.face));
    OpenFace* open = file.empty() ? nullptr : FaceOfFile(file);
    if (!open)
        return {};
    // Index 0 means the face lacks the character; the fallback replaces it only if its file opens,
    // and the character is looked up again in whichever face stays.
    if (FT_Get_Char_Index(open->face, FT_ULong(character)) == 0) {
        // A character the face lacks is drawn from a face that has it.
        const FallbackFace& fallback = FallbackFaceFor(character);
        if (OpenFace* other = fallback.file.empty() ? nullptr : FaceOfFile(fallback.file, fallback.index))
            open = other;
    }
    // The face's size and glyph slot are shared by every caller on that file, so the lock lasts
    // until the outline has been copied and returned.
    std::lock_guard lock(open->mutex);
    const FT_Face face = open->face;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(font.emHeight)) != 0)
        return {};
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
        return {};
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return {};
    const FT_Outline& outline = slot->outline;
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // 26.6 box edges to pixels, rounded outwards: xMin -70 gives -2, and a width of 600 units
    // gives (600 + 63) >> 6 = 10.
    metrics.gmBlackBoxX = UINT((box.xMax - box.xMin + 63) >> 6);
    metrics.gmBlackBoxY = UINT((box.yMax - box.yMin + 63) >> 6);
    metrics.gmptGlyphOrigin = {int32_t(box.xMin >> 6), int32_t((box.yMax + 63) >> 6)};
    // Advances round to the nearest pixel: 650 units give (650 + 32) >> 6 = 10.
    metrics.gmCellIncX = int16_t((slot->advance.x + 32) >> 6);
    metrics.gmCellIncY = int16_t((slot->advance.y + 32) >> 6);

    return NativeOutlineOf(outline);
}

std::vector<uint8_t> NativeOutlineOf(const FT_Outline_& outline)
{
    std::vector<uint8_t> native;
    ContourWriter writer(native);
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        // Contour ends must lie inside the points and not before the contour's first point; one
        // damaged contour empties the whole result.
        if (last < first || last >= outline.n_points)
            return {};
        // A single point has no area and no segment.
        if (last - first >= 1)
            writer.Write(outline.points, outline.tags, first, last);
        first = last + 1;
    }
    return native;
}

char32_t Cp932CodeToUnicode(uint32_t code)
{
    std::string bytes;
    // Codes above 0xFFFF or whose high byte is no lead byte give 0, as do 0 and a lone lead byte,
    // which is not a character by itself.
    if (code > 0xFF) {
        if (code > 0xFFFF || !cp932::IsLeadByte(uint8_t(code >> 8)))
            return 0;
        bytes = {char(code >> 8), char(code & 0xFF)};
    } else {
        if (code == 0 || cp932::IsLeadByte(uint8_t(code)))
            return 0;
        bytes = {char(code)};
    }
    const QString text = cp932::ToQString(bytes);
    const QList<uint> units = text.toUcs4();
    // The bytes must decode to exactly one code point, and not to U+FFFD, the Unicode replacement
    // character.
    if (units.size() != 1 || units[0] == 0xFFFD)
        return 0;
    return char32_t(units[0]);
}
