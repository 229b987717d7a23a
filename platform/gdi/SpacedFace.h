#pragma once
// Faces whose advances include the spacing a layout puts between their
// characters. Text written to PDF with such a face carries widths that
// close the gaps, so readers of the text (search, copy, pdftotext) take a
// spaced line for words rather than one word a character; the glyphs and
// where they stand do not change.
#include <QString>

// The family of the installed face family with every advance widened by
// extraSteps tenths of the em (1-10), registered with the application
// once and kept for the run, its file kept in the user's cache folder for
// later runs; empty when the face cannot be made so (a font collection, a
// file that is not a plain TrueType or OpenType font). The family is named
// after the face's name in Latin letters under every locale
// ("IPAMincho-Spaced20" for 「IPA明朝」 and "IPAMincho" alike).
QString SpacedFamily(const QString& family, int extraSteps);

// Whether family is one of the faces SpacedFamily registered, which are no
// faces of the system's and stay out of its lists.
bool IsSpacedFamily(const QString& family);
