/*
 * Records, for each font named by its PostScript name, which character each drawn glyph stood for.
 * Add looks up the name once per family and style and then adds glyph-to-character pairs to that
 * face.
 */
#include "platform/gdi/DrawnGlyphTexts.h"

#include <QtEndian>

namespace {
constexpr quint16 kPostScriptNameId = 6;
constexpr quint16 kWindowsPlatform = 3;
constexpr quint16 kMacintoshPlatform = 1;
} // namespace

QByteArray PdfFontName(const QRawFont& font)
{
    const QByteArray table = font.fontTable("name");
    // Reads a big-endian 16-bit value from the naming table, or 0 past its end, so a truncated
    // table stops yielding records.
    const auto at = [&table](qsizetype offset) {
        return offset + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + offset) : quint16(0);
    };
    const quint16 count = at(2);
    const quint16 strings = at(4);
    QByteArray fromMac;
    for (quint16 i = 0; i < count; ++i) {
        // The header holds the record count at 2 and the string storage offset at 4. Each 12-byte
        // record from offset 6 holds the platform at +0, the name ID at +6, the length at +8 and
        // the offset at +10.
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (record + 12 > table.size() || at(record + 6) != kPostScriptNameId)
            continue;
        const quint16 platform = at(record);
        const qsizetype length = at(record + 8);
        const qsizetype offset = qsizetype(strings) + at(record + 10);
        if (offset + length > table.size())
            continue;
        // A Windows record is UTF-16BE and wins at once. The first Macintosh record is kept only
        // in case no Windows record follows.
        if (platform == kWindowsPlatform) {
            QString name;
            for (qsizetype k = 0; k + 1 < length; k += 2)
                name += QChar(at(offset + k));
            return name.toLatin1().replace(' ', '_');
        }
        if (platform == kMacintoshPlatform && fromMac.isEmpty())
            fromMac = table.mid(offset, length).replace(' ', '_');
    }
    return fromMac;
}

void DrawnGlyphTexts::Add(const QRawFont& font, const QList<quint32>& glyphs, const QString& characters)
{
    const std::pair<QString, QString> key{font.familyName(), font.styleName()};
    auto name = m_names.find(key);
    if (name == m_names.end())
        name = m_names.emplace(key, PdfFontName(font)).first;
    // Glyphs of a font that names no PostScript name are dropped.
    if (name->second.isEmpty())
        return;
    Face& face = m_faces[name->second];
    if (!face.font.isValid())
        face.font = font;
    for (qsizetype i = 0; i < glyphs.size() && i < characters.size(); ++i)
        if (glyphs[i] != 0)
            face.characters.emplace(glyphs[i], characters[i].unicode());
}

void DrawnGlyphTexts::Add(const QFont& font, const QString& text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid())
        Add(raw, raw.glyphIndexesForString(text), text);
}
