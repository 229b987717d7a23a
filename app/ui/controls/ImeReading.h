#pragma once
// Catches the reading of text committed through an input method. Qt hands
// an edit the composition (preedit) text and the committed text, never the
// input method's reading string; where the input method shows the typed
// kana as the preedit before converting it (as Japanese input methods do),
// the last all-kana preedit of a composition is its reading. Readings are
// given in full-width katakana.
#include <QString>
#include <optional>

class ImeReadingCapture {
public:
    // One input method event: the preedit text and the committed text. When
    // text is committed and the composition showed its kana, returns the
    // reading; a commit without one gives nothing.
    std::optional<QString> OnInputMethod(const QString& preedit, const QString& commit);

private:
    QString m_reading;
};

// True when the text is all kana (hiragana, katakana, the prolonged sound
// mark, voiced sound marks, half-width katakana).
bool IsKanaText(const QString& text);
// Hiragana turned into katakana; everything else kept.
QString ToKatakana(const QString& text);
