#pragma once
// CFontComboBox: the installed faces, each drawn in its own face. A face a
// document names that is not installed (a Windows face such as "ＭＳ 明朝")
// is shown as an item of its own, marked with the installed face that draws
// and prints it ("ＭＳ 明朝 → IPAMincho"), and keeps its stored name.
// Japanese-capable faces carry the Shift-JIS character set, so a page can
// list them apart (filter 1) from the others (filter 2).
#include "app/ui/controls/OwnerDrawComboBox.h"
#include "framework/dc/FontFaceList.h"

#include <QMetaType>
#include <string>

// The item data of a face: a value of the page's and the face's description.
struct FontItemRecord {
    uint32_t value = 0;
    LOGFONTA font;
};
static_assert(sizeof(FontItemRecord) == 64);
Q_DECLARE_METATYPE(FontItemRecord)

// Whether a list filter takes a face of the character set: 0 every face,
// 1 Shift-JIS faces only, 2 the others only.
bool FontFilterAccepts(int32_t filter, BYTE charSet);

class CFontComboBox : public OwnerDrawComboBox {
    Q_OBJECT
public:
    explicit CFontComboBox(QWidget* parent = nullptr);

    // 1: every name is drawn in the box's own font.
    bool m_plain = false;

    // Reads the installed faces (sorted by name) and keeps "ＭＳ ゴシック"
    // as the default face when it is there. 1 when there is a face.
    int32_t EnumerateFonts();
    // Adds the faces the filter takes, value 4. Filter 2 first adds the
    // default face, renamed to faceText (CP932) when that is not empty.
    // Returns the number of faces read.
    int32_t FillFonts(int32_t filter, const std::string& faceText = {});
    // Adds one face; -1 when the filter rejects it or an item already begins
    // with its name (ignoring case). Returns the item's index.
    int32_t AddFont(const LOGFONTA& font, uint32_t value, int32_t filter);
    // The record of an item; -1: the current item, or the item the edit text
    // begins, or the first item. Null when there is no such item.
    const FontItemRecord* GetItemRecord(int32_t index);
    // The face name (CP932) of an item; nullopt outside the items.
    std::optional<std::string> GetFaceName(int32_t index) const;
    // The first item whose face name equals the name (CP932) exactly; -1.
    int32_t FindFace(const std::string& faceName) const;
    // The item of a document's face (CP932): its listed item, or else an
    // item added for it, marked with the face that draws it (the one such
    // item replaces the previous one). -1 for an empty name.
    int32_t ShowFace(const std::string& faceName);

    const CFontFaceList& Fonts() const { return m_fonts; }
    bool DefaultFound() const { return m_defaultFound; }

    void DrawItem(QPainter& painter, const QRect& rect, int32_t index, ComboItemState state) override;

private:
    CFontFaceList m_fonts;
    LOGFONTA m_defaultFont;
    bool m_defaultFound = false;
    FontItemRecord m_current;
    int32_t m_listed = -1; // items before a document face's added item; -1: none added
};
