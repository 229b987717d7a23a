/*
 * Draws the tool-button pictures in code with QPainter. Make draws a command's symbol once through
 * Symbol, which scales a 32 by 32 drawing box to the button and lets DrawSymbol pick the drawing
 * by command number. Make then lays that symbol over five button backgrounds: normal, hot,
 * pressed, latched and disabled. The helpers above DrawSymbol hold shapes shared by several
 * symbols and leave the painter's pen and brush changed, so a drawing that follows a helper must
 * set the colours it wants. The disabled picture uses a greyed, fainter copy of the symbol made by
 * Disabled.
 */
#include "resources/ToolPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tool_pictures {
namespace {

// Symbols are drawn in a 32 x 32 box.
const QColor kInk(0x33, 0x3d, 0x4a);
const QColor kBlue(0x2f, 0x74, 0xc0);
const QColor kRed(0xd0, 0x45, 0x3a);
const QColor kGreen(0x3b, 0x9a, 0x57);
const QColor kYellow(0xf0, 0xb4, 0x2a);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kGrey(0x8a, 0x93, 0x9e);

// Sets the pen only; whatever brush was set before stays in force.
void Pen(QPainter& p, const QColor& colour, double width = 2.0)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A rounded rectangle with a thin ink border. It leaves fill as the painter's brush, so later
// shapes are filled with it unless a new brush is set.
void Card(QPainter& p, const QRectF& r, const QColor& fill = kPaper)
{
    Pen(p, kInk, 1.5);
    p.setBrush(fill);
    p.drawRoundedRect(r, 1.5, 1.5);
}

// A sheet with its top right corner folded: the outline cuts the corner from (20, 3) to (26, 9),
// and the two extra lines draw the fold.
void Page(QPainter& p)
{
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    Pen(p, kInk, 1.5);
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

// The head sits at the path's start, so the arrow points back along the curve; clockwise mirrors
// the whole drawing left to right.
void Arrow(QPainter& p, bool clockwise)
{
    p.save();
    if (clockwise) {
        // translate then scale(-1, 1) maps x to 32 - x, mirroring within the 32-unit box; save and
        // restore keep the mirror from reaching later drawing.
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    Pen(p, kBlue, 3);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(9, 12);
    path.cubicTo(16, 5, 29, 8, 27, 19);
    path.cubicTo(26, 25, 20, 27, 15, 26);
    p.drawPath(path);
    p.setBrush(kBlue);
    Pen(p, kBlue, 1);
    p.drawPolygon(QPolygonF({QPointF(4, 7), QPointF(13, 6), QPointF(8, 16)}));
    p.restore();
}

// mark is a character code: '+' draws both bars, '-' the horizontal bar only, 'F' a frame and '%'
// a slash with two dots. Any other value draws the bare lens.
void Magnifier(QPainter& p, int32_t mark)
{
    Pen(p, kInk, 2.5);
    p.setBrush(QColor(0xe8, 0xf2, 0xfc));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    Pen(p, kInk, 4);
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    Pen(p, kBlue, 2.5);
    if (mark == '+' || mark == '-')
        p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    if (mark == '+')
        p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
    if (mark == 'F') {
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(8.5, 9.5, 9, 7));
    }
    if (mark == '%') {
        p.drawLine(QPointF(9, 17), QPointF(17, 9));
        p.drawEllipse(QPointF(9.5, 10), 1.2, 1.2);
        p.drawEllipse(QPointF(16.5, 16), 1.2, 1.2);
    }
}

// The box drawn last ends up on top. With frontFirst the blue front box overlaps the grey back
// one; otherwise the grey box covers the blue one.
void TwoBoxes(QPainter& p, bool frontFirst)
{
    const QRectF back(4, 4, 16, 16), front(12, 12, 16, 16);
    Pen(p, kInk, 1.5);
    if (frontFirst) {
        p.setBrush(kGrey.lighter(150));
        p.drawRect(back);
        p.setBrush(kBlue);
        p.drawRect(front);
    } else {
        p.setBrush(kBlue);
        p.drawRect(front);
        p.setBrush(kGrey.lighter(150));
        p.drawRect(back);
    }
}

// Two bars on a centre line; vertical: the picture mirrored on its diagonal.
void Centred(QPainter& p, bool vertical)
{
    p.save();
    if (vertical)
        p.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
    Pen(p, kRed, 1.5);
    p.drawLine(QPointF(16, 2), QPointF(16, 30));
    Pen(p, kInk, 1.5);
    p.setBrush(kBlue);
    p.drawRect(QRectF(8, 6, 16, 7));
    p.drawRect(QRectF(5, 19, 22, 7));
    p.restore();
}

void Padlock(QPainter& p, bool open)
{
    Pen(p, kInk, 3);
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(10, 15);
    shackle.lineTo(10, 10);
    // The arc's rectangle is centred on y = 10, so a clockwise half turn from its left side at
    // (10, 10) runs over the top to (22, 10), joining both legs.
    shackle.arcTo(QRectF(10, 3, 12, 14), 180, -180);
    shackle.lineTo(22, open ? 8 : 15);
    // The open shackle's right leg stops short of the body (y 8 instead of 15), and the shackle is
    // then drawn shifted 7 right and 2 up.
    if (open) {
        p.save();
        p.translate(7, -2);
    }
    p.drawPath(shackle);
    if (open)
        p.restore();
    Pen(p, kInk, 1.5);
    p.setBrush(kYellow);
    p.drawRoundedRect(QRectF(6, 14, 20, 15), 2, 2);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(16, 21), 2, 2);
}

// A head-and-shoulders figure around at, with every size multiplied by scale. The shoulders are
// the upper half of a circle whose flat edge lies 6 * scale below at.
void Person(QPainter& p, const QPointF& at, double scale, const QColor& colour)
{
    Pen(p, colour.darker(130), 1);
    p.setBrush(colour);
    p.drawEllipse(at + QPointF(0, -6 * scale), 3.5 * scale, 3.5 * scale);
    // Qt takes chord angles in sixteenths of a degree, so 180 * 16 is a half turn starting at 3
    // o'clock, giving the top half.
    p.drawChord(QRectF(at.x() - 7 * scale, at.y() - 1 * scale, 14 * scale, 14 * scale), 0, 180 * 16);
}

// Sets the pen to the text colour and leaves this font on the painter; pixelSize is cut to a whole
// number.
void Letter(QPainter& p, const QString& text, const QRectF& box, const QColor& colour, double pixelSize, bool bold)
{
    QFont font;
    font.setPixelSize(int(pixelSize));
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// Picks the drawing by command number. set changes only the pictures of 32770, 32940 and 32976,
// and any number not listed gets a plain grey square.
void DrawSymbol(QPainter& p, int32_t id, int32_t set)
{
    switch (id) {
    case 32770: // design; photo in the alternative set
        if (set == 1) {
            Pen(p, kInk, 1.5);
            p.setBrush(kGrey.lighter(130));
            p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
            p.drawRect(QRectF(9, 5, 8, 5));
            p.setBrush(kBlue.lighter(150));
            p.drawEllipse(QPointF(16, 18), 6, 6);
            p.setBrush(kBlue);
            p.drawEllipse(QPointF(16, 18), 3, 3);
        } else {
            Card(p, QRectF(3, 7, 26, 18));
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(QPointF(10, 14), 3.5, 3.5);
            p.setBrush(kBlue);
            p.drawRect(QRectF(15, 12, 10, 2.5));
            p.setBrush(kGrey);
            p.drawRect(QRectF(15, 17, 10, 1.8));
            p.drawRect(QRectF(7, 20.5, 18, 1.8));
        }
        break;
    case 32952: { // background
        QLinearGradient gradient(3, 7, 29, 25);
        gradient.setColorAt(0, QColor(0x9f, 0xd3, 0xf5));
        gradient.setColorAt(1, QColor(0xf7, 0xd0, 0x8a));
        Card(p, QRectF(3, 7, 26, 18), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRect(QRectF(4, 8, 24, 16));
        break;
    }
    case 32771: // text
        Letter(p, QStringLiteral("A"), QRectF(0, 0, 32, 32), kInk, 28, true);
        Pen(p, kBlue, 2);
        p.drawLine(QPointF(26, 6), QPointF(26, 28));
        break;
    case 32778: { // decorated text
        QFont font;
        font.setPixelSize(30);
        font.setBold(true);
        QPainterPath path;
        path.addText(0, 0, font, QStringLiteral("A"));
        // addText puts the baseline at y = 0, so the glyph lies mostly above it, and the
        // translation moves its bounding box's centre to (16, 16). The gradient is given in the
        // path's own coordinates, so it follows the glyph after the move.
        const QRectF bounds = path.boundingRect();
        p.save();
        p.translate(16 - bounds.center().x(), 16 - bounds.center().y());
        QLinearGradient gradient(0, bounds.top(), 0, bounds.bottom());
        gradient.setColorAt(0, kYellow);
        gradient.setColorAt(1, kRed);
        p.setBrush(gradient);
        Pen(p, kInk, 1.2);
        p.drawPath(path);
        p.restore();
        break;
    }
    case 32775: // picture
        Card(p, QRectF(3, 6, 26, 20), QColor(0xdd, 0xee, 0xfb));
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(22, 12), 3, 3);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(4, 25), QPointF(12, 13), QPointF(19, 25)}));
        p.setBrush(kGreen.darker(120));
        p.drawPolygon(QPolygonF({QPointF(13, 25), QPointF(20, 17), QPointF(28, 25)}));
        break;
    case 32774: // figure
        Pen(p, kInk, 1.5);
        p.setBrush(kBlue);
        p.drawRect(QRectF(3, 15, 13, 13));
        p.setBrush(kRed);
        p.drawEllipse(QPointF(21, 20), 7.5, 7.5);
        p.setBrush(kYellow);
        p.drawPolygon(QPolygonF({QPointF(13, 3), QPointF(21, 15), QPointF(5, 15)}));
        break;
    case 32990: { // QR code
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // Each finder pattern is three nested squares, 10, 6 and 3 units wide, and it ends with
        // the ink brush set.
        const auto finder = [&p](double x, double y) {
            p.setBrush(kInk);
            p.drawRect(QRectF(x, y, 10, 10));
            p.setBrush(kPaper);
            p.drawRect(QRectF(x + 2, y + 2, 6, 6));
            p.setBrush(kInk);
            p.drawRect(QRectF(x + 3.5, y + 3.5, 3, 3));
        };
        p.setBrush(kPaper);
        p.drawRect(QRectF(2, 2, 28, 28));
        finder(3, 3);
        finder(19, 3);
        finder(3, 19);
        p.setBrush(kInk);
        // Ten loose 3 by 3 modules between the finder patterns.
        for (const QPointF& cell : {QPointF(15, 4), QPointF(15, 9), QPointF(19, 15), QPointF(23, 19), QPointF(15, 15),
                                    QPointF(26, 24), QPointF(19, 25), QPointF(15, 22), QPointF(7, 15), QPointF(26, 15)})
            p.drawRect(QRectF(cell, QSizeF(3, 3)));
        break;
    }
    case 32954: // merge frame
        p.setBrush(kPaper);
        p.setPen(QPen(kBlue, 1.8, Qt::DashLine));
        p.drawRect(QRectF(3, 6, 26, 20));
        Pen(p, kInk, 2);
        p.drawLine(QPointF(8, 12), QPointF(24, 12));
        p.drawLine(QPointF(8, 17), QPointF(21, 17));
        p.drawLine(QPointF(8, 22), QPointF(18, 22));
        break;
    case 33001: // object list
        for (int row = 0; row < 4; ++row) {
            // Rows lie 6.5 units apart from y = 6, and the second row's square is blue, unlike the
            // grey others.
            const double y = 6 + row * 6.5;
            p.setPen(Qt::NoPen);
            p.setBrush(row == 1 ? kBlue : kGrey);
            p.drawRect(QRectF(4, y - 2, 5, 5));
            Pen(p, kInk, 2);
            p.drawLine(QPointF(12, y + 0.5), QPointF(28, y + 0.5));
        }
        break;
    case 32985: // persons to print
        Person(p, QPointF(12, 14), 1.3, kBlue);
        Pen(p, kGreen, 3.5);
        p.drawLine(QPointF(17, 22), QPointF(21, 27));
        p.drawLine(QPointF(21, 27), QPointF(29, 15));
        break;
    case 32972: // card data
        Card(p, QRectF(3, 7, 26, 18));
        Person(p, QPointF(10, 16), 0.9, kBlue);
        Pen(p, kGrey, 1.8);
        p.drawLine(QPointF(17, 12), QPointF(26, 12));
        p.drawLine(QPointF(17, 16), QPointF(26, 16));
        p.drawLine(QPointF(17, 20), QPointF(24, 20));
        break;
    case 32940: // sheet view; a single card in the alternative set
        if (set == 1) {
            Card(p, QRectF(3, 7, 26, 18));
            Pen(p, kBlue, 2);
            p.drawLine(QPointF(7, 12), QPointF(18, 12));
            p.drawLine(QPointF(7, 17), QPointF(24, 17));
        } else {
            Card(p, QRectF(4, 2, 24, 28), QColor(0xf4, 0xf6, 0xf8));
            p.setBrush(kBlue.lighter(160));
            Pen(p, kBlue, 1);
            // A 2 by 4 grid of 9 by 5 cells, with columns starting at x 6.5 and 16.5.
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 2; ++column)
                    p.drawRect(QRectF(6.5 + column * 10, 4.5 + row * 6.2, 9, 5));
        }
        break;
    case 32961: // register a design
        Card(p, QRectF(2, 9, 24, 17));
        p.setBrush(kYellow);
        Pen(p, QColor(0xb0, 0x7a, 0x10), 1);
        {
            QPolygonF star;
            // Ten points alternate between radius 8 and 3.5, 36 degrees apart, starting straight
            // up because y grows downwards. i = 0 gives (23, 2), the star's top tip.
            for (int i = 0; i < 10; ++i) {
                const double radius = i % 2 ? 3.5 : 8;
                const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                star << QPointF(23 + radius * std::cos(angle), 10 + radius * std::sin(angle));
            }
            p.drawPolygon(star);
        }
        break;
    case 32777: // print
        Pen(p, kInk, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(kGrey.lighter(140));
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 20, 14, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
        break;
    case 57600: // new
        Page(p);
        break;
    case 57601: // open
        Pen(p, kInk, 1.5);
        p.setBrush(kYellow.lighter(120));
        p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(14, 11), QPointF(27, 11), QPointF(27, 27),
                                 QPointF(3, 27)}));
        p.setBrush(kYellow);
        p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(8, 15), QPointF(31, 15), QPointF(27, 27)}));
        break;
    case 57603: // save
        Pen(p, kInk, 1.5);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(kGrey.lighter(150));
        p.drawRect(QRectF(8, 18, 16, 10));
        break;
    case 57643: // undo
    case 57644: // redo
        // Undo and redo share one drawing; redo is the mirrored arrow.
        Arrow(p, id == 57644);
        break;
    case 33003: // label switch
        Card(p, QRectF(9, 4, 20, 14), kGrey.lighter(160));
        Card(p, QRectF(3, 12, 20, 14));
        Pen(p, kBlue, 2.5);
        p.drawLine(QPointF(25, 21), QPointF(25, 28));
        p.drawLine(QPointF(22, 25), QPointF(25, 28));
        p.drawLine(QPointF(28, 25), QPointF(25, 28));
        break;
    case 32907: Magnifier(p, '+'); break;
    case 32941: Magnifier(p, '-'); break;
    case 32911: Magnifier(p, 'F'); break;
    case 33136: Magnifier(p, '%'); break;
    case 57635: // cut
        Pen(p, kInk, 2);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(9, 24), 4, 4);
        p.drawEllipse(QPointF(23, 24), 4, 4);
        Pen(p, kGrey.darker(130), 2.5);
        p.drawLine(QPointF(11, 21), QPointF(22, 3));
        p.drawLine(QPointF(21, 21), QPointF(10, 3));
        break;
    case 57634: // copy
        Card(p, QRectF(4, 3, 16, 20));
        Card(p, QRectF(12, 9, 16, 20));
        Pen(p, kBlue, 1.5);
        p.drawLine(QPointF(15, 15), QPointF(25, 15));
        p.drawLine(QPointF(15, 19), QPointF(25, 19));
        p.drawLine(QPointF(15, 23), QPointF(22, 23));
        break;
    case 57637: // paste
        Pen(p, kInk, 1.5);
        p.setBrush(QColor(0xc9, 0x9a, 0x5b));
        p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
        p.setBrush(kGrey.lighter(150));
        p.drawRect(QRectF(9, 3, 10, 5));
        Card(p, QRectF(14, 12, 14, 17));
        break;
    case 32785: // delete
        Pen(p, kRed, 4.5);
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    case 32841: TwoBoxes(p, true); break;   // forward
    case 32839: TwoBoxes(p, false); break;  // backward
    case 32835: Centred(p, false); break; // centre left to right
    case 32849: Centred(p, true); break;  // centre top to bottom
    case 32834: // group
    case 32847: // ungroup
        p.setBrush(Qt::NoBrush);
        // Group draws the outer frame solid and ungroup draws it dashed; the rest is shared.
        p.setPen(QPen(kInk, 1.2, id == 32834 ? Qt::SolidLine : Qt::DashLine));
        p.drawRect(QRectF(2, 2, 28, 28));
        Pen(p, kInk, 1.2);
        p.setBrush(kBlue);
        p.drawRect(QRectF(6, 6, 11, 11));
        p.setBrush(kRed);
        p.drawEllipse(QPointF(20, 20), 6, 6);
        break;
    case 32838: Padlock(p, false); break;
    case 32848: Padlock(p, true); break;
    case 32976: // front or back side
        // set 1 gives a grey card with a red character; any other set gives a white card with a
        // blue one.
        Card(p, QRectF(2, 5, 28, 22), set == 1 ? QColor(0xe6, 0xe9, 0xee) : kPaper);
        Letter(p, set == 1 ? QStringLiteral("裏") : QStringLiteral("表"), QRectF(2, 5, 28, 22), set == 1 ? kRed : kBlue,
               17, true);
        break;
    default:
        Card(p, QRectF(6, 6, 20, 20), kGrey.lighter(150));
        break;
    }
}

// The symbol in the middle of the button, 32 units scaled to the space.
QPixmap Symbol(int32_t id, QSize size, int32_t set)
{
    QPixmap symbol(size);
    // Starts transparent, so only the drawn symbol covers the button face when laid over it.
    symbol.fill(Qt::transparent);
    QPainter p(&symbol);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin depends on width alone: 5 units up to 40 wide, 13 above. A 24 by 24 button gives
    // side 19, offset 2.5 and scale 19 / 32; a 48 by 48 one gives side 35 and offset 6.5.
    const double side = std::min(size.width(), size.height()) - (size.width() > 40 ? 13 : 5);
    p.translate((size.width() - side) / 2, (size.height() - side) / 2);
    p.scale(side / 32, side / 32);
    DrawSymbol(p, id, set);
    return symbol;
}

QPixmap Disabled(const QPixmap& symbol)
{
    // The conversion gives 32-bit non-premultiplied pixels, so each scan line can be read and
    // written as QRgb values with a separate alpha.
    QImage image = symbol.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel becomes a light grey from 150 to 235 (150 plus a third of its grey level,
            // at most 85) and keeps two thirds of its alpha, so 255 becomes 170.
            const int grey = 150 + qGray(line[x]) / 3;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 3);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

Pictures Make(int32_t commandId, QSize size, int32_t set)
{
    const QPixmap symbol = Symbol(commandId, size, set);
    const QColor face(0xf0, 0xf0, 0xf0);
    struct Look {
        QColor fill, border;
        double borderWidth;
        int offset;
    };
    // Indexed by button state in the order of Pictures: normal, hot, pressed, latched, disabled.
    // offset moves the symbol one pixel right and down when pressed.
    const Look looks[5] = {
        {face, Qt::transparent, 0, 0},                                  // normal
        {QColor(0xe3, 0xef, 0xfb), QColor(0x5a, 0x9a, 0xdb), 1, 0},    // hot
        {QColor(0xc2, 0xdc, 0xf5), QColor(0x1f, 0x5f, 0xa8), 1, 1},    // pressed
        {QColor(0xcf, 0xe0, 0xf2), QColor(0x1f, 0x5f, 0xa8), 2, 0},    // latched
        {face, Qt::transparent, 0, 0},                                  // disabled
    };
    Pictures pictures;
    for (int state = 0; state < 5; ++state) {
        const Look& look = looks[state];
        QPixmap picture(size);
        // Every picture starts as the flat face colour; normal and disabled have zero border width
        // and so get no rounded panel.
        picture.fill(face);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        if (look.borderWidth > 0) {
            // Half the border width plus half a pixel keeps the whole stroke inside the pixmap:
            // 1.0 for the 1-pixel borders, 1.5 for the latched 2-pixel one.
            const double inset = look.borderWidth / 2 + 0.5;
            p.setPen(QPen(look.border, look.borderWidth));
            p.setBrush(look.fill);
            p.drawRoundedRect(QRectF(picture.rect()).adjusted(inset, inset, -inset, -inset), 3, 3);
        }
        // The symbol is drawn at the pixmap's origin, not centred again, because Symbol already
        // centred it in a pixmap of the same size.
        p.drawPixmap(look.offset, look.offset, state == 4 ? Disabled(symbol) : symbol);
        pictures[state] = picture;
    }
    return pictures;
}

} // namespace tool_pictures
