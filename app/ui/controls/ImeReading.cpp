/*
 * Follows one input method composition and recovers its reading. Each all-kana preedit replaces
 * the remembered reading, converted to katakana, and a commit hands the reading out and clears it.
 */
#include "app/ui/controls/ImeReading.h"

bool IsKanaText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x3096) || (u >= 0x3099 && u <= 0x309E) ||
                          (u >= 0x30A1 && u <= 0x30FE) || (u >= 0xFF66 && u <= 0xFF9F);
        if (!kana)
            return false;
    }
    return true;
}

QString ToKatakana(const QString& text)
{
    QString result = text;
    // Each hiragana code point sits 0x60 below its katakana, so あ (U+3042) becomes ア (U+30A2).
    for (QChar& c : result)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    return result;
}

std::optional<QString> ImeReadingCapture::OnInputMethod(const QString& preedit, const QString& commit)
{
    // A preedit of かんじ stores カンジ. A later preedit 漢字 is not kana and leaves that value alone, so
    // committing 漢字 returns カンジ.
    if (IsKanaText(preedit))
        m_reading = ToKatakana(preedit);
    if (commit.isEmpty()) {
        if (preedit.isEmpty())
            m_reading.clear(); // the composition was abandoned
        return std::nullopt;
    }
    std::optional<QString> reading;
    if (!m_reading.isEmpty())
        reading = m_reading;
    m_reading.clear();
    return reading;
}
