#pragma once
// CHeaderFooter: the line of text at the top (header) and at the bottom
// (footer) of a printed sheet, different for front and back sheets, with the
// page number ("%n") and the page count ("%a") put in. The document copies
// its settings into it before every drawing.
#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"

#include <QFont>
#include <cstdint>
#include <memory>
#include <string>

class CFontFaceList;
class GdiDC;

class CHeaderFooter : public Serializable {
    KADRI_DECLARE_CLASS(CHeaderFooter)
public:
    // The archive form is empty: the settings live in the document.
    void Serialize(Archive& ar) override;

    // Draws the texts of the sheet's side in the box between the margins on
    // the printable width (logical units of the DC). page counts from 0;
    // side: 0 front only, 1 back only, 2 both sides alternately. 0 when
    // nothing was drawn.
    int32_t Draw(GdiDC& dc, const RECT& sheet, const RECT& printable, int32_t page, int32_t count,
                 int32_t side) const;
    // "%n" becomes page + 1, "%a" the count; any other "%" stays (CP932 text).
    static std::string ExpandText(const std::string& text, int32_t page, int32_t count);
    // The face (or "ＭＳ 明朝" when empty) at the height in logical units,
    // normal weight; null when the face list does not hold the face.
    std::unique_ptr<QFont> CreateTextFont(int32_t height) const;

    // Alignment: 0 none, 1 left, 2 centre, 3 right (other non-zero: left).
    int32_t headerAlign = 0;
    int32_t headerMargin = 0; // sheet top to the top of the header, 0.1 mm
    std::string headerFront;
    std::string headerBack;
    int32_t footerAlign = 0;
    int32_t footerMargin = 0; // sheet bottom to the bottom of the footer
    std::string footerFront;
    std::string footerBack;
    std::string face;         // CP932
    int32_t size = 0;         // tenths of a point
    COLORREF colour = 0;
    // The installed faces the face is looked up in; not owned.
    const CFontFaceList* faces = nullptr;
};
