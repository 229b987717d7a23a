/*
 * Converts multi-line text between stored CP932 and Qt's edit form, changing only the line ends.
 */
#include "platform/core/EditLines.h"

#include "platform/core/Cp932.h"

namespace cp932 {

QString LinesToQString(std::string_view cp932Text)
{
    return ToQString(cp932Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string LinesFromQString(const QString& text)
{
    QString lines = text;
    // Collapsing CR LF first keeps a stored "\r\n" from becoming "\r\r\n".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return FromQString(lines);
}

} // namespace cp932
