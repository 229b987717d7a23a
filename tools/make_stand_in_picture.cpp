// Draws the picture that stands in for a picture file a document names but
// that cannot be found: a grey frame around a crossed-out picture sign and
// the words "画像がありません". Written as a 24-bit BMP.
//
//   make_stand_in_picture <output.bmp>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

QImage Draw()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF2, 0xF2));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The frame.
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(3, 3, kWidth - 6, kHeight - 6));

    // A picture sign: a framed landscape with a sun and two hills.
    const QRectF sign(95, 30, 130, 100);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(sign, 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xA0, 0xA0, 0xA0));
    painter.drawEllipse(QPointF(sign.left() + 34, sign.top() + 30), 12, 12);
    QPainterPath hills;
    hills.moveTo(sign.left() + 8, sign.bottom() - 8);
    hills.lineTo(sign.left() + 50, sign.top() + 45);
    hills.lineTo(sign.left() + 75, sign.top() + 70);
    hills.lineTo(sign.left() + 95, sign.top() + 50);
    hills.lineTo(sign.right() - 8, sign.bottom() - 8);
    hills.closeSubpath();
    painter.drawPath(hills);

    // Crossed out.
    painter.setPen(QPen(QColor(0xD0, 0x30, 0x30), 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(sign.left() - 12, sign.top() - 10), QPointF(sign.right() + 12, sign.bottom() + 10));
    painter.drawLine(QPointF(sign.right() + 12, sign.top() - 10), QPointF(sign.left() - 12, sign.bottom() + 10));

    // The words.
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawText(QRectF(0, 150, kWidth, 60), Qt::AlignCenter, QStringLiteral("画像がありません"));
    painter.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_stand_in_picture <output.bmp>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!Draw().convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "make_stand_in_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
