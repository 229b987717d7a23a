/*
 * Turns a LOGFONT into measurements and glyph outlines. Create resolves the face name to a shared
 * open face, dropping a leading '@' that marks column writing, and derives the em height in device
 * pixels and a width scale along the baseline. Each CP932 code maps to a glyph in the font's own
 * face or, for a character that face lacks, in a fallback face. Each face keeps advances in a
 * table that is read without a lock once the first lookup under the cache lock has filled it.
 * Outlines are loaded in font units and transformed into 26.6 logical units, then either returned
 * as native outline bytes or walked into QPainterPaths that TextPath lays along the turned
 * baseline.
 */
#include "platform/gdi/GdiFont.h"

#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/FallbackFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include <harfbuzz/hb-ft.h>
#include <harfbuzz/hb.h>

#include <QTransform>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <unordered_map>

namespace {

constexpr double kItalicSlant = 0.2493; // tan 14 degrees
constexpr double kDefaultHeightPoints = 12.0;

// This one mutex guards the face maps, each face's glyph and advance hash maps, and the FreeType
// glyph slot that outlines are read from.
std::mutex& CacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

// How far characters advance, in units of the em of the face that draws
// them (a font's own face, or the fallback face of a character it lacks),
// kept as they are measured and read without the cache lock: measuring text
// asks for every character of every line several times. A row of 256 codes
// per lead byte and form (row 0 the single bytes) is made when one of its
// codes is first kept.
class AdvanceTable {
public:
    // An advance kept as a ratio of units to the em of the face that measured it, so fonts of one
    // face at different sizes share an entry.
    struct Advance {
        int32_t units;
        int32_t unitsPerEm;
    };

    // The acquire load pairs with the release store in Keep, so a reader that sees a row sees it
    // fully built. An entry that is still 0 has not been measured yet.
    bool Find(uint32_t code, bool upright, Advance& advance) const
    {
        if (code > 0xFFFF)
            return false;
        const Row* row = m_rows[RowIndex(code, upright)].load(std::memory_order_acquire);
        const uint64_t entry = row ? (*row)[code & 0xFF].load(std::memory_order_relaxed) : 0;
        if (entry == 0)
            return false;
        // The low 32 bits hold the units and the high 32 bits the em, e.g. 500 units in a 1000 em
        // is stored as 1000 << 32 | 500.
        advance = {int32_t(uint32_t(entry)), int32_t(uint32_t(entry >> 32))};
        return true;
    }

    // The cache lock is held. An advance has a whole em, so no entry kept is 0.
    void Keep(uint32_t code, bool upright, Advance advance)
    {
        if (code > 0xFFFF)
            return;
        // Only Keep writes m_owned, and it does so under the lock, so two writers never both
        // create a row.
        const std::size_t index = RowIndex(code, upright);
        if (!m_owned[index]) {
            m_owned[index] = std::make_unique<Row>();
            // The row is published only after it is built. Readers go through m_rows and never
            // touch m_owned.
            m_rows[index].store(m_owned[index].get(), std::memory_order_release);
        }
        (*m_owned[index])[code & 0xFF].store(uint64_t(uint32_t(advance.units)) |
                                                 uint64_t(uint32_t(advance.unitsPerEm)) << 32,
                                             std::memory_order_relaxed);
    }

private:
    using Row = std::array<std::atomic<uint64_t>, 256>;
    // The lead byte goes in the low 8 bits, plus 0x100 for the upright form. For example, code
    // 0x82A0 upright uses row 0x182 and entry 0xA0.
    static std::size_t RowIndex(uint32_t code, bool upright) { return (code >> 8) | (upright ? 0x100u : 0u); }

    std::array<std::unique_ptr<Row>, 512> m_owned;
    std::array<std::atomic<const Row*>, 512> m_rows{};
};

} // namespace

// One open face file with what measuring asks of it again and again.
class FontFaceData {
public:
    // Takes ownership of the FT_Face, which the destructor releases. The OS/2 Windows ascent and
    // descent are used when present and nonzero, else the face's ascender and descender. A face
    // without an em gets 1000 units, and one without an average width gets half the em.
    FontFaceData(FT_Face face) : m_face(face)
    {
        m_unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
            m_ascent = os2->usWinAscent;
            m_descent = os2->usWinDescent;
            m_averageWidth = os2->xAvgCharWidth;
        } else {
            m_ascent = face->ascender;
            m_descent = -face->descender;
        }
        if (m_averageWidth <= 0)
            m_averageWidth = m_unitsPerEm / 2;
        m_maxWidth = face->max_advance_width;
        // HarfBuzz shapes through this face for vertical forms. The destructor destroys the
        // HarfBuzz font before releasing the face.
        m_hbFont = hb_ft_font_create_referenced(face);
    }
    ~FontFaceData()
    {
        hb_font_destroy(m_hbFont);
        FT_Done_Face(m_face);
    }
    FontFaceData(const FontFaceData&) = delete;
    FontFaceData& operator=(const FontFaceData&) = delete;

    int32_t UnitsPerEm() const { return m_unitsPerEm; }
    int32_t Ascent() const { return m_ascent; }
    int32_t Descent() const { return m_descent; }
    int32_t AverageWidth() const { return m_averageWidth; }
    int32_t MaxWidth() const { return m_maxWidth; }

    // The glyph of a CP932 character code, in its vertical form when asked.
    uint32_t Glyph(uint32_t code, bool vertical)
    {
        // Horizontal and vertical lookups are cached apart because one code may map to two glyphs.
        // A miss (glyph 0) is cached too.
        auto& cache = vertical ? m_verticalGlyphs : m_glyphs;
        const auto found = cache.find(code);
        if (found != cache.end())
            return found->second;
        const char32_t character = Cp932CodeToUnicode(code);
        // A code with no Unicode mapping gets glyph 0 without asking FreeType.
        uint32_t glyph = character == 0 ? 0 : FT_Get_Char_Index(m_face, FT_ULong(character));
        if (vertical && glyph != 0)
            glyph = VerticalForm(character, glyph);
        cache.emplace(code, glyph);
        return glyph;
    }

    // Horizontal advance in font units.
    int32_t Advance(uint32_t glyph)
    {
        const auto found = m_advances.find(glyph);
        if (found != m_advances.end())
            return found->second;
        FT_Fixed advance = 0;
        // FT_LOAD_NO_SCALE gives the advance in font units. A failure is cached as 0.
        if (FT_Get_Advance(m_face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
            advance = 0;
        m_advances.emplace(glyph, int32_t(advance));
        return int32_t(advance);
    }

    // How far the characters of fonts of this face advance, once measured.
    AdvanceTable& Advances() { return m_advanceTable; }

    // The glyph's outline in font units; false when it has none.
    bool LoadOutline(uint32_t glyph, FT_Outline*& outline)
    {
        // Loading without scaling or hinting leaves raw font-unit points for GdiFont::LoadOutline
        // to transform. Bitmap glyphs and glyphs with no contours count as having no outline.
        if (FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
            m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || m_face->glyph->outline.n_contours <= 0)
            return false;
        // The pointer refers to the face's glyph slot, which the next FT_Load_Glyph on this face
        // overwrites.
        outline = &m_face->glyph->outline;
        return true;
    }

private:
    // The glyph HarfBuzz shapes for the character in top-to-bottom text,
    // which applies the face's vert and vrt2 substitutions.
    uint32_t VerticalForm(char32_t character, uint32_t glyph)
    {
        // Shapes a one-character buffer top to bottom. The result is taken only when shaping
        // yields exactly one nonzero glyph; otherwise the horizontal glyph stays.
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(&character), 1, 0, 1);
        hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
        hb_buffer_guess_segment_properties(buffer);
        static const hb_feature_t features[] = {
            {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
            {HB_TAG('v', 'r', 't', '2'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        };
        hb_shape(m_hbFont, buffer, features, 2);
        unsigned int count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        if (count == 1 && info[0].codepoint != 0)
            glyph = info[0].codepoint;
        hb_buffer_destroy(buffer);
        return glyph;
    }

    FT_Face m_face;
    hb_font_t* m_hbFont = nullptr;
    int32_t m_unitsPerEm = 1000;
    int32_t m_ascent = 880;
    int32_t m_descent = 120;
    int32_t m_averageWidth = 0;
    int32_t m_maxWidth = 0;
    std::unordered_map<uint32_t, uint32_t> m_glyphs;
    std::unordered_map<uint32_t, uint32_t> m_verticalGlyphs;
    std::unordered_map<uint32_t, int32_t> m_advances;
    AdvanceTable m_advanceTable;
};

namespace {

// Returns null for an empty path or a file FreeType cannot open.
std::shared_ptr<FontFaceData> OpenFaceData(const std::string& file, int index)
{
    FT_Face raw = nullptr;
    if (file.empty() || !FreeTypeLibrary() || FT_New_Face(FreeTypeLibrary(), file.c_str(), index, &raw) != 0)
        return nullptr;
    return std::make_shared<FontFaceData>(raw);
}

// The open face that draws a stored face name (without "@"), kept for the run.
std::shared_ptr<FontFaceData> FaceFor(const std::string& face)
{
    static std::map<std::string, std::shared_ptr<FontFaceData>> faces;
    const auto found = faces.find(face);
    if (found != faces.end())
        return found->second;
    // Called under the cache lock. A failed open is cached as null, so Create keeps returning
    // nullopt for that name without searching again.
    return faces.emplace(face, OpenFaceData(FontFileForFamily(ResolveFaceName(face)), 0)).first->second;
}

// The open face that draws a character the chosen faces lack, or null.
FontFaceData* FallbackFaceData(char32_t character)
{
    // Keyed by file and face index so characters that share a fallback face share one open face.
    // Entries are never erased, so the returned raw pointer stays valid.
    static std::map<std::pair<std::string, int>, std::shared_ptr<FontFaceData>> faces;
    const FallbackFace& fallback = FallbackFaceFor(character);
    if (fallback.file.empty())
        return nullptr;
    const std::pair key{fallback.file, fallback.index};
    auto found = faces.find(key);
    if (found == faces.end())
        found = faces.emplace(key, OpenFaceData(fallback.file, fallback.index)).first;
    return found->second.get();
}

int32_t ScalePixels(int32_t fontUnits, int32_t emPixels, int32_t unitsPerEm)
{
    // For example, 880 units at a 120-pixel em in a 1000-unit em gives 880 × 120 / 1000 = 105.6,
    // which rounds to 106.
    return RoundHalfAway(double(fontUnits) * emPixels / unitsPerEm);
}

// The code of the character at `at` of a text that has one there.
uint32_t CodeAt(std::string_view text, std::size_t at, std::size_t length)
{
    const auto lead = uint8_t(text[at]);
    // A lead byte cut off at the end of the text yields the lead alone.
    return length == 2 && at + 1 < text.size() ? lead * 256u + uint8_t(text[at + 1]) : lead;
}

} // namespace

std::vector<uint32_t> Cp932Codes(std::string_view text)
{
    std::vector<uint32_t> codes;
    codes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = cp932::CharLength(text, at);
        codes.push_back(CodeAt(text, at, length));
        at += length;
    }
    return codes;
}

uint32_t Cp932FirstCode(std::string_view text)
{
    return text.empty() ? 0 : CodeAt(text, 0, cp932::CharLength(text, 0));
}

std::optional<GdiFont> GdiFont::Create(const LOGFONTA& logFont, double pixelsPerUnit)
{
    std::string face = FaceField(logFont.lfFaceName, LF_FACESIZE);
    // The '@' is removed before lookup, so '@Face' and 'Face' share one open face.
    const bool vertical = !face.empty() && face.front() == '@';
    if (vertical)
        face.erase(0, 1);
    std::shared_ptr<FontFaceData> data;
    {
        std::lock_guard lock(CacheMutex());
        data = FaceFor(face);
    }
    // Also rejects a NaN or nonpositive resolution.
    if (!data || !(pixelsPerUnit > 0.0))
        return std::nullopt;
    GdiFont font;
    font.m_logFont = logFont;
    font.m_face = std::move(data);
    font.m_pixelsPerUnit = pixelsPerUnit;
    font.m_vertical = vertical;
    const int32_t upem = font.m_face->UnitsPerEm();
    // A negative height is the em, e.g. -40 units at 2.835 pixels per unit gives 113 pixels.
    if (logFont.lfHeight < 0) {
        font.m_emPixels = RoundHalfAway(-double(logFont.lfHeight) * pixelsPerUnit);
    } else if (logFont.lfHeight > 0) {
        const double cell = double(logFont.lfHeight) * pixelsPerUnit;
        // A positive height is the cell, so the em is its share of ascent plus descent. For
        // example, 100 units at 2.835 gives 283.46 pixels; with 880 + 120 in a 1000 em, that
        // rounds to 283.
        font.m_emPixels = RoundHalfAway(cell * upem / (font.m_face->Ascent() + font.m_face->Descent()));
    } else {
        // A height of 0 becomes 12 points in 0.1 mm units (254 per 72 points), then pixels. At the
        // measuring resolution that is 42.33 × 2.835 = 120.
        font.m_emPixels = RoundHalfAway(kDefaultHeightPoints * pixelsPerUnit * 254.0 / 72.0);
    }
    font.m_emPixels = std::max(font.m_emPixels, 1);
    if (logFont.lfWidth != 0) {
        // The natural average width is floored at one pixel so the ratio below never divides by 0.
        const int32_t natural = std::max(ScalePixels(font.m_face->AverageWidth(), font.m_emPixels, upem), 1);
        // The requested width is taken as absolute whole pixels. For example, 20 units gives 57
        // pixels, which over a natural 50 is a scale of 1.14.
        font.m_widthScale = std::abs(RoundHalfAway(logFont.lfWidth * pixelsPerUnit)) / double(natural);
        // A width that rounds to 0 pixels becomes one pixel's worth rather than collapsing the
        // glyphs.
        if (font.m_widthScale <= 0.0)
            font.m_widthScale = 1.0 / natural;
    }
    return font;
}

TEXTMETRICA GdiFont::GetPixelTextMetrics() const
{
    const int32_t upem = m_face->UnitsPerEm();
    TEXTMETRICA tm;
    // Each metric is rounded on its own, so the height is a sum of rounded parts. The internal
    // leading is whatever the cell holds beyond the em.
    tm.tmAscent = ScalePixels(m_face->Ascent(), m_emPixels, upem);
    tm.tmDescent = ScalePixels(m_face->Descent(), m_emPixels, upem);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = tm.tmHeight - m_emPixels;
    tm.tmAveCharWidth = RoundHalfAway(ScalePixels(m_face->AverageWidth(), m_emPixels, upem) * m_widthScale);
    tm.tmMaxCharWidth = RoundHalfAway(ScalePixels(m_face->MaxWidth(), m_emPixels, upem) * m_widthScale);
    tm.tmWeight = m_logFont.lfWeight;
    tm.tmItalic = m_logFont.lfItalic;
    tm.tmCharSet = m_logFont.lfCharSet;
    return tm;
}

TEXTMETRICA GdiFont::GetTextMetrics() const
{
    TEXTMETRICA tm = GetPixelTextMetrics();
    // Each pixel metric is converted back to logical units separately, so the height may differ by
    // one from ascent plus descent.
    auto logical = [this](LONG pixels) { return RoundHalfAway(pixels / m_pixelsPerUnit); };
    tm.tmAscent = logical(tm.tmAscent);
    tm.tmDescent = logical(tm.tmDescent);
    tm.tmHeight = logical(tm.tmHeight);
    tm.tmInternalLeading = logical(tm.tmInternalLeading);
    tm.tmAveCharWidth = logical(tm.tmAveCharWidth);
    tm.tmMaxCharWidth = logical(tm.tmMaxCharWidth);
    return tm;
}

GdiFont::FaceGlyph GdiFont::GlyphOf(uint32_t code) const
{
    // Only double-byte codes of '@' fonts take the vertical form.
    const bool upright = IsUprightInColumn(code);
    const uint32_t glyph = m_face->Glyph(code, upright);
    if (glyph != 0)
        return {m_face.get(), glyph};
    // A character the face lacks is drawn from a face that has it.
    const char32_t character = Cp932CodeToUnicode(code);
    // Codes mapping to U+0020 or below, including unmapped ones, never seek a fallback; they keep
    // glyph 0.
    FontFaceData* fallback = character > 0x20 ? FallbackFaceData(character) : nullptr;
    if (!fallback)
        return {m_face.get(), 0};
    return {fallback, fallback->Glyph(code, upright)};
}

int32_t GdiFont::CharAdvancePixels(uint32_t code) const
{
    const bool upright = IsUprightInColumn(code);
    AdvanceTable::Advance advance;
    // A hit needs no lock. A miss locks, finds the glyph, measures it and keeps the ratio for
    // later calls.
    if (!m_face->Advances().Find(code, upright, advance)) {
        std::lock_guard lock(CacheMutex());
        const auto [face, glyph] = GlyphOf(code);
        // In a column, upright characters advance by the em.
        advance = glyph == 0 ? AdvanceTable::Advance{0, 1}
                             : AdvanceTable::Advance{upright ? face->UnitsPerEm() : face->Advance(glyph),
                                                     face->UnitsPerEm()};
        // A lacking character is kept as 0 over 1. The em half is nonzero, so Find sees the entry,
        // and the character advances 0.
        m_face->Advances().Keep(code, upright, advance);
    }
    // For example, 500 units over a 1000 em at 120 pixels with a width scale of 1 gives 60 pixels.
    return RoundHalfAway(double(advance.units) * m_emPixels / advance.unitsPerEm * m_widthScale);
}

SIZE GdiFont::GetTextExtent(std::string_view text) const
{
    // The sum of whole-pixel advances is converted to logical units only once.
    int64_t pixels = 0;
    for (const uint32_t code : Cp932Codes(text))
        pixels += CharAdvancePixels(code);
    const TEXTMETRICA tm = GetPixelTextMetrics();
    return {RoundHalfAway(double(pixels) / m_pixelsPerUnit), RoundHalfAway(tm.tmHeight / m_pixelsPerUnit)};
}

bool GdiFont::LoadOutline(uint32_t code, FT_Outline_*& result, GLYPHMETRICS& metrics) const
{
    metrics = {};
    const auto [face, glyph] = GlyphOf(code);
    FT_Outline* outline = nullptr;
    if (glyph == 0 || !face->LoadOutline(glyph, outline))
        return false;
    const double upem = face->UnitsPerEm();
    // Font units to 26.6 logical units.
    const double scale = 64.0 * m_emPixels / m_pixelsPerUnit / upem;
    const double ascent = face->Ascent(), descent = face->Descent();
    const double advance = face->Advance(glyph);
    // A turned glyph: the centre of its em box goes to the centre of the
    // cell it takes along the baseline, turned a quarter counter-clockwise.
    const bool turned = IsUprightInColumn(code);
    const double middleY = (ascent - descent) / 2.0;
    QTransform transform;
    // The box centre moves to the origin, then turns by (x, y) → (−y, x), then moves to half the
    // em along the baseline, the middle of a one-em cell.
    if (turned)
        transform = QTransform::fromTranslate(-advance / 2.0, -middleY) * QTransform(0, 1, -1, 0, 0, 0) *
                    QTransform::fromTranslate(upem / 2.0, middleY);
    if (m_logFont.lfItalic)
        transform *= QTransform(1, 0, kItalicSlant, 1, 0, 0);
    transform *= QTransform::fromScale(scale * m_widthScale, scale);
    // Emboldening acts on the raw points before the loop transforms them, e.g. by 31 units in a
    // 1000 em.
    if (m_logFont.lfWeight >= kEmboldenedWeight)
        FT_Outline_EmboldenXY(outline, FT_Pos(upem / kEmboldenDivisor), FT_Pos(upem / kEmboldenDivisor));
    for (int i = 0; i < outline->n_points; ++i) {
        const QPointF p = transform.map(QPointF(outline->points[i].x, outline->points[i].y));
        // Each point is rounded to whole 26.6 units and written back into the glyph slot.
        outline->points[i] = {FT_Pos(std::lround(p.x())), FT_Pos(std::lround(p.y()))};
    }
    FT_BBox box;
    FT_Outline_Get_CBox(outline, &box);
    // The box sizes round up to whole logical units. The origin is the box's top-left, with x
    // floored and the top rounded up.
    metrics.gmBlackBoxX = UINT((box.xMax - box.xMin + 63) >> 6);
    metrics.gmBlackBoxY = UINT((box.yMax - box.yMin + 63) >> 6);
    metrics.gmptGlyphOrigin = {int32_t(box.xMin >> 6), int32_t((box.yMax + 63) >> 6)};
    metrics.gmCellIncX =
        int16_t(RoundHalfAway((turned ? upem : advance) * m_emPixels / upem * m_widthScale / m_pixelsPerUnit));
    result = outline;
    return true;
}

std::vector<uint8_t> GdiFont::GetGlyphOutline(uint32_t code, GLYPHMETRICS& metrics) const
{
    // The lock spans loading and converting, since the outline lives in the shared glyph slot.
    std::lock_guard lock(CacheMutex());
    FT_Outline* outline = nullptr;
    return LoadOutline(code, outline, metrics) ? NativeOutlineOf(*outline) : std::vector<uint8_t>{};
}

namespace {

// FreeType's outline walk into a path: 26.6 units, y turned down.
QPointF PathPoint(const FT_Vector* v) { return {v->x / 64.0, -v->y / 64.0}; }
// Each new contour closes the previous one first.
int MoveTo(const FT_Vector* to, void* user)
{
    auto* path = static_cast<QPainterPath*>(user);
    path->closeSubpath();
    path->moveTo(PathPoint(to));
    return 0;
}
int LineTo(const FT_Vector* to, void* user)
{
    static_cast<QPainterPath*>(user)->lineTo(PathPoint(to));
    return 0;
}
// FreeType's conic segments are quadratic curves, which quadTo takes directly.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    static_cast<QPainterPath*>(user)->quadTo(PathPoint(control), PathPoint(to));
    return 0;
}
int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    static_cast<QPainterPath*>(user)->cubicTo(PathPoint(control1), PathPoint(control2), PathPoint(to));
    return 0;
}

} // namespace

// Takes the cache lock itself, so it must not be called with the lock held.
QPainterPath GdiFont::GlyphPath(uint32_t code) const
{
    std::lock_guard lock(CacheMutex());
    QPainterPath path;
    FT_Outline* outline = nullptr;
    GLYPHMETRICS metrics;
    if (!LoadOutline(code, outline, metrics))
        return path;
    // Shift and delta are 0 because the points are already 26.6 logical units.
    static const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    FT_Outline_Decompose(outline, &funcs, &path);
    // Closes the last contour, which MoveTo only closes on the next one.
    path.closeSubpath();
    return path;
}

QPainterPath GdiFont::TextPath(double x, double y, std::string_view text) const
{
    const TEXTMETRICA tm = GetPixelTextMetrics();
    // Glyph paths put the baseline at y 0, so moving them down by the ascent puts the reference
    // point at the cell's top.
    const double ascent = tm.tmAscent / m_pixelsPerUnit;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    double pen = 0.0;
    for (const uint32_t code : Cp932Codes(text)) {
        path.addPath(GlyphPath(code).translated(pen, ascent));
        // The pen moves by the pixel-rounded advance, as GetTextExtent sums it.
        pen += CharAdvancePixels(code) / m_pixelsPerUnit;
    }
    // Counter-clockwise on the page, whose y runs down.
    QTransform turn;
    turn.translate(x, y);
    // The angle is negated because positive Qt angles turn clockwise on a y-down page.
    turn.rotate(-EscapementDegrees());
    return turn.map(path);
}
