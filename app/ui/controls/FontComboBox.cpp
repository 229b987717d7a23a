/*
 * Fills and draws the font drop-down. EnumerateFonts reads the face table into m_fonts and
 * remembers the default face. FillFonts adds items from the table through AddFont, which applies
 * the character-set filter and skips names already listed; each item carries a FontItemRecord.
 * ShowFace adds at most one extra item for an unlisted document face, dropping the previous one
 * first, and m_listed marks where that item starts. DrawItem paints each name in its own face when
 * the character set allows.
 */
#include "app/ui/controls/FontComboBox.h"

#include "platform/core/Cp932.h"

#include <QLineEdit>
#include <QPainter>

namespace {
const std::string kDefaultFace = cp932::FromUtf8("ＭＳ ゴシック");
constexpr BYTE DEFAULT_CHARSET = 1;
} // namespace

bool FontFilterAccepts(int32_t filter, BYTE charSet)
{
    if (filter == 1)
        return charSet == SHIFTJIS_CHARSET;
    if (filter == 2)
        return charSet != SHIFTJIS_CHARSET;
    return true;
}

CFontComboBox::CFontComboBox(QWidget* parent) : OwnerDrawComboBox(18, parent) {}

int32_t CFontComboBox::EnumerateFonts()
{
    m_fonts.RemoveAll();
    m_fonts.Enumerate();
    m_fonts.Sort(1);
    if (const ENUMLOGFONTA* face = m_fonts.Find(kDefaultFace)) {
        m_defaultFont = face->elfLogFont;
        m_defaultFound = true;
    }
    return m_fonts.GetCount() > 0 ? 1 : 0;
}

int32_t CFontComboBox::FillFonts(int32_t filter, const std::string& faceText)
{
    if (filter == 2) {
        LOGFONTA first = m_defaultFont;
        // Added with filter 0, so it is listed even where filter 2 would refuse its character set.
        if (m_defaultFound && !faceText.empty())
            CopyFaceField(first.lfFaceName, LF_FACESIZE, faceText);
        AddFont(first, 4, 0);
    }
    // The table's Windows names stay in m_fonts (they give a document face
    // its character set) but only installed faces are offered.
    for (int32_t i = 0; i < m_fonts.GetCount(); ++i) {
        const LOGFONTA& font = m_fonts.GetAt(i)->elfLogFont;
        if (IsFaceInstalled(cp932::ToQString(FaceField(font.lfFaceName, LF_FACESIZE))))
            AddFont(font, 4, filter);
    }
    // Counts every face read, installed or not, rather than the items added.
    return m_fonts.GetCount();
}

int32_t CFontComboBox::AddFont(const LOGFONTA& font, uint32_t value, int32_t filter)
{
    const QString name = cp932::ToQString(FaceField(font.lfFaceName, LF_FACESIZE));
    if (!FontFilterAccepts(filter, font.lfCharSet))
        return -1;
    // A prefix match ignoring case: a listed "Sans Bold" refuses a new "Sans", but a listed "Sans"
    // does not refuse "Sans Bold".
    for (int32_t i = 0; i < count(); ++i)
        if (itemText(i).startsWith(name, Qt::CaseInsensitive))
            return -1;
    FontItemRecord record;
    record.value = value;
    record.font = font;
    addItem(name, QVariant::fromValue(record));
    return count() - 1;
}

const FontItemRecord* CFontComboBox::GetItemRecord(int32_t index)
{
    if (index == -1) {
        index = currentIndex();
        // With no current item in an editable box, takes the first item whose name begins with the
        // typed text, else item 0; an empty list still yields null below.
        if (index < 0 && isEditable()) {
            index = findText(currentText(), Qt::MatchStartsWith);
            if (index < 0)
                index = 0;
        }
    }
    if (index < 0 || index >= count())
        return nullptr;
    // Copied into m_current, so the returned pointer stays valid until the next call.
    m_current = itemData(index).value<FontItemRecord>();
    return &m_current;
}

std::optional<std::string> CFontComboBox::GetFaceName(int32_t index) const
{
    if (index < 0 || index >= count())
        return std::nullopt;
    return FaceField(itemData(index).value<FontItemRecord>().font.lfFaceName, LF_FACESIZE);
}

int32_t CFontComboBox::FindFace(const std::string& faceName) const
{
    // The optional equals the string only when it holds that string.
    for (int32_t i = 0; i < count(); ++i)
        if (GetFaceName(i) == faceName)
            return i;
    return -1;
}

int32_t CFontComboBox::ShowFace(const std::string& faceName)
{
    // Every item from m_listed on is removed, so at most one added document face exists.
    if (m_listed >= 0) {
        while (count() > m_listed)
            removeItem(count() - 1);
        m_listed = -1;
    }
    if (faceName.empty())
        return -1;
    // A listed face needs no extra item.
    if (const int32_t listed = FindFace(faceName); listed >= 0)
        return listed;
    FontItemRecord record;
    record.value = 4;
    // An unknown face gets Shift-JIS when its resolved face is installed, else ANSI. The filters
    // and DrawItem then treat it by that set.
    if (const ENUMLOGFONTA* known = m_fonts.Find(faceName))
        record.font = known->elfLogFont;
    else
        record.font.lfCharSet = IsFaceInstalled(ResolveFaceName(faceName)) ? SHIFTJIS_CHARSET : ANSI_CHARSET;
    CopyFaceField(record.font.lfFaceName, LF_FACESIZE, faceName);
    // The count before adding is the new item's index.
    m_listed = count();
    addItem(ShownFaceName(faceName), QVariant::fromValue(record));
    return count() - 1;
}

void CFontComboBox::DrawItem(QPainter& painter, const QRect& rect, int32_t index, ComboItemState state)
{
    if (index < 0 || index >= count())
        return;
    const FontItemRecord record = itemData(index).value<FontItemRecord>();
    const std::string face = FaceField(record.font.lfFaceName, LF_FACESIZE);
    painter.save();
    const BYTE charSet = record.font.lfCharSet;
    // With m_plain, or a face of another character set, the painter keeps the box's own font.
    if (!m_plain && (charSet == ANSI_CHARSET || charSet == DEFAULT_CHARSET || charSet == SHIFTJIS_CHARSET)) {
        QFont own(ResolveFaceName(face));
        // The face is sized two pixels shorter than the row.
        own.setPixelSize(std::max(1, rect.height() - 2));
        painter.setFont(own);
    }
    const QPalette& colours = palette();
    QColor background = colours.color(QPalette::Base), text = colours.color(QPalette::Text);
    if (state.selected)
        background = colours.color(QPalette::Highlight), text = colours.color(QPalette::HighlightedText);
    else if (state.disabled)
        background = colours.color(QPalette::Button), text = colours.color(QPalette::Disabled, QPalette::Text);
    painter.fillRect(rect, background);
    painter.setPen(text);
    const int32_t baseWidth = fontMetrics().averageCharWidth();
    // Indents by half the box font's average character width, rounded down to even: a width of 7
    // gives 2, and 8 gives 4.
    const int32_t x = rect.left() + 2 * (baseWidth / 4);
    const int32_t textHeight = painter.fontMetrics().height();
    // Centres the text vertically: top 10, row height 20 and text height 14 give y 13.
    const int32_t y = (rect.top() + rect.top() + rect.height() - textHeight) / 2;
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), itemText(index));
    painter.restore();
    // The focus rectangle is drawn after restore, so it is unclipped and uses the row's text
    // colour.
    if (state.focused) {
        painter.save();
        painter.setPen(QPen(text, 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}
