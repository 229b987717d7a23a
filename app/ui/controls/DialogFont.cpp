/*
 * Builds fonts from UTF-8 face names by converting them to CP932 and resolving them to an
 * installed face, then setting a point or pixel size.
 */
#include "app/ui/controls/DialogFont.h"

#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"

#include <algorithm>

namespace {
QFont Resolved(std::string_view utf8Face) { return QFont(ResolveFaceName(cp932::FromUtf8(utf8Face))); }
} // namespace

QFont DialogFont(std::string_view utf8Face, int pointSize)
{
    QFont font = Resolved(utf8Face);
    font.setPointSize(pointSize);
    return font;
}

QFont PixelFont(std::string_view utf8Face, int pixelHeight)
{
    QFont font = Resolved(utf8Face);
    font.setPixelSize(std::max(1, pixelHeight));
    return font;
}
