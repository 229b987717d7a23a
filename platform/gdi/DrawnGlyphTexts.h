#pragma once
// What the glyphs written into a document stand for. A glyph may serve
// several characters (an ideograph and its radical, a character and its
// compatibility form); a PDF writer that tells each glyph's character from
// the font alone gives the first the font lists, which readers then copy
// out. A PDF job keeps this record and hands it to the DC it draws with
// (GdiDC::SetGlyphTexts), so its output can give each glyph the character
// that was typed.
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QRawFont>
#include <QString>
#include <map>

class DrawnGlyphTexts {
public:
    // A font's glyphs and the characters they were written for.
    struct Face {
        QRawFont font;
        std::map<quint32, char16_t> characters; // by glyph index
    };

    // The glyphs of font written for characters, one glyph a UTF-16 unit;
    // a glyph keeps the first character it was written for.
    void Add(const QRawFont& font, const QList<quint32>& glyphs, const QString& characters);
    // The characters of text written in font, of the glyphs its own face has.
    void Add(const QFont& font, const QString& text);

    // The faces by their PostScript name as PDF writers name fonts (spaces
    // become underscores).
    const std::map<QByteArray, Face>& Faces() const { return m_faces; }

private:
    std::map<QByteArray, Face> m_faces;
    std::map<std::pair<QString, QString>, QByteArray> m_names; // by family and style
};

// The PostScript name of font from its naming table, as PDF writers name a
// font (spaces become underscores); empty when the font names none.
QByteArray PdfFontName(const QRawFont& font);
