/*
 * Expands page placeholders in header and footer text, builds the font from the face list, and
 * paints the header at the top and the footer at the bottom of one box between the margins. Draw
 * picks the front or back texts for the page, makes the font through CreateTextFont, rescales it
 * to device pixels and expands each text with ExpandText just before drawing it. It draws nothing
 * and answers 0 when both alignments are 0, when both texts of the side are empty, or when no font
 * can be made.
 */
#include "app/render/HeaderFooter.h"

#include "framework/dc/FontFaceList.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <cmath>

KADRI_IMPLEMENT_CLASS(CHeaderFooter, Serializable, 0, false)

void CHeaderFooter::Serialize(Archive&) {}

std::string CHeaderFooter::ExpandText(const std::string& text, int32_t page, int32_t count)
{
    std::string result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The next "%" that is not the trail byte of a double-byte character.
        std::size_t percent = pos;
        // Steps over both bytes of a CP932 lead byte, so a trail byte equal to '%' is never taken
        // for a marker.
        while (percent < text.size() && text[percent] != '%')
            percent += cp932::IsLeadByte(uint8_t(text[percent])) && percent + 1 < text.size() ? 2 : 1;
        // With no '%' found, or a '%' as the last byte, the rest is copied unchanged and the scan
        // ends.
        if (percent + 1 >= text.size()) {
            result.append(text, pos, std::string::npos);
            break;
        }
        result.append(text, pos, percent - pos);
        const char code = text[percent + 1];
        // Worked example: "p%n/%a" with page 0 and count 3 gives "p1/3". Any other code keeps the
        // '%' and rescans from the next byte, so "%%n" gives "%1".
        if (code == 'a' || code == 'n') {
            result += std::to_string(code == 'a' ? count : page + 1);
            pos = percent + 2;
        } else {
            result += '%';
            pos = percent + 1;
        }
    }
    return result;
}

std::unique_ptr<QFont> CHeaderFooter::CreateTextFont(int32_t height) const
{
    const std::string name = face.empty() ? Sjis("ＭＳ 明朝") : face;
    const ENUMLOGFONTA* entry = faces ? faces->Find(name) : nullptr;
    if (!entry || height <= 0)
        return nullptr;
    auto font = std::make_unique<QFont>(ResolveFaceName(FaceField(entry->elfLogFont.lfFaceName, LF_FACESIZE)));
    font->setPixelSize(height);
    font->setWeight(QFont::Normal);
    font->setItalic(false);
    font->setStyleStrategy(QFont::PreferQuality);
    return font;
}

int32_t CHeaderFooter::Draw(GdiDC& dc, const RECT& sheet, const RECT& printable, int32_t page, int32_t count,
                            int32_t side) const
{
    if (headerAlign == 0 && footerAlign == 0)
        return 0;
    // With side 2, pages 0, 2, 4… use the front texts and pages 1, 3, 5… the back texts.
    const bool back = side == 1 || (side == 2 && (page + 1) % 2 == 0);
    const std::string& header = back ? headerBack : headerFront;
    const std::string& footer = back ? footerBack : footerFront;
    if (header.empty() && footer.empty())
        return 0;
    // size is in tenths of a point, and one point is 254/72 tenths of a millimetre. Example: size
    // 100 (10 pt) gives MulDiv(254, 100, 720) = 35, or 3.5 mm.
    const int32_t height = MulDiv(254, size, 720);
    std::unique_ptr<QFont> font = CreateTextFont(height);
    if (!font)
        return 0;

    RECT box;
    box.top = sheet.top + headerMargin;
    box.bottom = sheet.bottom - footerMargin;
    box.left = printable.left;
    // When the printable area reaches the sheet's right edge, the right side mirrors the left
    // inset, so the box stays centred on the sheet.
    box.right = printable.right < sheet.right ? printable.right : sheet.right - (printable.left - sheet.left);
    RECT device = box;
    dc.LPtoDP(device);
    // normalized keeps the target valid even if the mapping flips an axis.
    const QRect target = QRect(QPoint(device.left, device.top), QPoint(device.right - 1, device.bottom - 1)).normalized();
    // The logical height is turned into device pixels with the DC's vertical scale, at least 1
    // pixel.
    font->setPixelSize(std::max(1, int(std::lround(height * std::abs(dc.ScaleY())))));

    dc.PreparePainter();
    QPainter& painter = dc.Painter();
    // save and restore keep the font, pen and hint from leaking into later drawing on the shared
    // painter.
    painter.save();
    painter.setFont(*font);
    painter.setPen(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const auto horizontal = [](int32_t align) {
        // Any alignment other than 2 or 3, including 1, lays the text out at the left.
        return align == 2 ? Qt::AlignHCenter : align == 3 ? Qt::AlignRight : Qt::AlignLeft;
    };
    int32_t drawn = 0;
    if (headerAlign != 0 && !header.empty()) {
        painter.drawText(target, horizontal(headerAlign) | Qt::AlignTop | Qt::TextSingleLine,
                         cp932::ToQString(ExpandText(header, page, count)));
        drawn = 1;
    }
    if (footerAlign != 0 && !footer.empty()) {
        painter.drawText(target, horizontal(footerAlign) | Qt::AlignBottom | Qt::TextSingleLine,
                         cp932::ToQString(ExpandText(footer, page, count)));
        drawn = 1;
    }
    painter.restore();
    return drawn;
}
