/*
 * Draws the start guide's pictures, the splash and the no-preview tile with QPainter, keyed by the
 * same ids StartGuideModel uses. Get builds each picture on its first request through Make and
 * keeps it in a static map, so later calls answer the same pixmap. Make picks the painter by id,
 * and Area sizes each area picture from the model's rectangle for that area.
 */
#include "app/dialogs/ShellPictures.h"

#include "app/startup/StartGuideModel.h"
#include "platform/gdi/FontFaces.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <map>

namespace shell_picture {
namespace {
const QColor kInk(0x30, 0x30, 0x40);
const QColor kAccent(0x2A, 0x6F, 0xB5);

QFont Font(int pixelSize, bool bold = false)
{
    QFont font(InstalledFamilyName(QStringLiteral("IPAPGothic")));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

struct AreaText {
    QString title;
    QString detail;
};

// The texts of the eight areas, in area order.
AreaText TextOf(int32_t area)
{
    // Areas 0 to 3 pair one or several persons with one or per-card design, and 4 is the no-data
    // choice; 7 and any other number fall to the help text.
    switch (area) {
    case 0: return {QStringLiteral("1人分"), QStringLiteral("全部同じ\nデザイン")};
    case 1: return {QStringLiteral("1人分"), QStringLiteral("1枚ずつ\n違うデザイン")};
    case 2: return {QStringLiteral("複数人分"), QStringLiteral("全部同じ\nデザイン")};
    case 3: return {QStringLiteral("複数人分"), QStringLiteral("1枚ずつ\n違うデザイン")};
    case 4: return {QStringLiteral("データなし"), QStringLiteral("名刺データを\n使わない")};
    case 5: return {QStringLiteral("開く"), QStringLiteral("ファイル")};
    case 6: return {QStringLiteral("終了"), QString()};
    default: return {QStringLiteral("ヘルプ"), QString()};
    }
}

// A small card with lines of text, as the big areas show it.
void DrawCardSymbol(QPainter& painter, const QRect& box, bool several, bool highlighted)
{
    // Several persons draw three cards, each shifted 5 pixels right and up; the loop runs from the
    // back card down to i = 0, so the card at box itself is drawn last, on top.
    const int cards = several ? 3 : 1;
    for (int i = cards - 1; i >= 0; --i) {
        const QRect card = box.translated(i * 5, -i * 5);
        painter.setPen(QPen(highlighted ? kAccent : QColor(0x90, 0x90, 0x98), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(card);
    }
    painter.setPen(QPen(QColor(0xA0, 0xA8, 0xB8), 2));
    for (int line = 0; line < 3; ++line)
        painter.drawLine(box.left() + 6, box.top() + 8 + line * 7, box.right() - 6 - line * 6, box.top() + 8 + line * 7);
}

QPixmap Area(int32_t area, bool highlighted, bool disabled)
{
    // The area index must be within the model's areas; the picture takes that area's rectangle
    // size.
    const QSize size = StartGuideModel::Areas()[std::size_t(area)].rect.size();
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel smaller than the pixmap, so the 1-pixel pen of drawRect, which covers width + 1
    // pixels, stays inside.
    const QRect frame(0, 0, size.width() - 1, size.height() - 1);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, disabled ? QColor(0xE4, 0xE4, 0xE4) : highlighted ? QColor(0xFF, 0xF4, 0xD0) : QColor(0xF8, 0xFA, 0xFF));
    fill.setColorAt(1, disabled ? QColor(0xD4, 0xD4, 0xD4) : highlighted ? QColor(0xFF, 0xE0, 0x90) : QColor(0xDD, 0xE6, 0xF4));
    painter.fillRect(pixmap.rect(), fill);
    painter.setPen(QPen(highlighted ? kAccent : QColor(0xA0, 0xA8, 0xB8), highlighted ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    // Highlighted frames use a 2-pixel pen, and their top-left corner moves in by one so the wider
    // line is not clipped at the edge.
    painter.drawRect(frame.adjusted(highlighted ? 1 : 0, highlighted ? 1 : 0, 0, 0));

    const AreaText text = TextOf(area);
    const QColor ink = disabled ? QColor(0xA0, 0xA0, 0xA0) : kInk;
    // Areas 0 to 4 stack a symbol (0 to 3 only), a title and a detail; areas 2 and 3 get the
    // three-card symbol.
    if (area <= 4) {
        if (area < 4)
            DrawCardSymbol(painter, QRect(size.width() / 2 - 26, 18, 48, 30), area >= 2, highlighted);
        painter.setPen(ink);
        painter.setFont(Font(15, true));
        painter.drawText(QRect(0, 60, size.width(), 24), Qt::AlignCenter, text.title);
        painter.setFont(Font(12));
        painter.drawText(QRect(4, 88, size.width() - 8, 50), Qt::AlignHCenter | Qt::AlignTop, text.detail);
    } else {
        painter.setPen(ink);
        painter.setFont(Font(14, true));
        // The other areas show one centred block with the detail above the title: area 5 gives
        // "ファイル" then "開く", while 6 and 7 show only their title.
        const QString label = text.detail.isEmpty() ? text.title : text.detail + QLatin1Char('\n') + text.title;
        painter.drawText(QRect(0, 0, size.width(), size.height()), Qt::AlignCenter, label);
    }
    return pixmap;
}

QPixmap Background()
{
    // The background has a fixed 602 by 395 size with a 64-pixel header band.
    QPixmap pixmap(602, 395);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, pixmap.height());
    fill.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    fill.setColorAt(1, QColor(0xE8, 0xEE, 0xF6));
    painter.fillRect(pixmap.rect(), fill);
    painter.fillRect(QRect(0, 0, pixmap.width(), 64), kAccent);
    painter.setPen(Qt::white);
    painter.setFont(Font(22, true));
    painter.drawText(QRect(20, 0, pixmap.width() - 40, 64), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("名刺の作り方を選んでください"));
    painter.setPen(kInk);
    painter.setFont(Font(13));
    painter.drawText(QRect(16, 76, 570, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("名刺データ（氏名・住所など）を使って作る"));
    painter.drawText(QRect(476, 76, 110, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("データなしで作る"));
    painter.setPen(QPen(QColor(0xA0, 0xA8, 0xB8), 1));
    painter.drawLine(16, 104, 471, 104);
    painter.drawLine(476, 104, 586, 104);
    painter.setPen(kInk);
    painter.setFont(Font(12));
    painter.drawText(QRect(16, 112, 570, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("マウスでクリックするか、矢印キーで選んでスペースキーを押してください。"));
    painter.drawText(QRect(16, 309, 280, 70), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("作成済みのデザインを\n開くこともできます。"));
    return pixmap;
}

QPixmap Splash()
{
    QPixmap pixmap(420, 240);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, pixmap.width(), pixmap.height());
    fill.setColorAt(0, kAccent);
    fill.setColorAt(1, QColor(0x14, 0x3C, 0x66));
    painter.fillRect(pixmap.rect(), fill);
    // The three cards grow more opaque, at alpha 40, 80 and 120, each 18 pixels right of and 16
    // below the last.
    for (int i = 0; i < 3; ++i) {
        painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 90), 1));
        painter.setBrush(QColor(0xFF, 0xFF, 0xFF, 40 + i * 40));
        painter.drawRoundedRect(QRectF(250 + i * 18, 40 + i * 16, 130, 80), 4, 4);
    }
    painter.setPen(Qt::white);
    painter.setFont(Font(34, true));
    painter.drawText(QRect(28, 120, 380, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("カドリTenra5"));
    painter.setFont(Font(14));
    painter.drawText(QRect(30, 170, 380, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("名刺・ラベルのデザインと印刷"));
    return pixmap;
}

QPixmap NoPreview()
{
    QPixmap pixmap(72, 48);
    pixmap.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x81, 0x81, 0x81));
    // The border at 71 by 47 keeps the outline within the 72 by 48 pixmap.
    painter.drawRect(0, 0, 71, 47);
    painter.setFont(Font(11));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("プレビュー\nなし"));
    return pixmap;
}
} // namespace

namespace {
QPixmap Make(uint32_t id)
{
    if (id == kSplash)
        return Splash();
    if (id == kNoPreview)
        return NoPreview();
    // Fixed ids are tried before the areas; the disabled open-file picture reuses the open-file
    // area in its grey state.
    if (id == StartGuideModel::kBackgroundPicture)
        return Background();
    if (id == StartGuideModel::kOpenFileDisabledPicture)
        return Area(StartGuideModel::kOpenFileArea, false, true);
    for (int32_t area = 0; area < StartGuideModel::kAreaCount; ++area) {
        const StartGuideModel::Area& entry = StartGuideModel::Areas()[std::size_t(area)];
        if (id == entry.normal || id == entry.highlighted)
            return Area(area, id == entry.highlighted, false);
    }
    // Unknown ids give a null pixmap, which Get caches as well.
    return {};
}
} // namespace

const QPixmap& Get(uint32_t id)
{
    static std::map<uint32_t, QPixmap> pictures;
    // The map never removes entries, so the returned reference stays valid for the rest of the
    // run.
    auto found = pictures.find(id);
    if (found == pictures.end())
        found = pictures.emplace(id, Make(id)).first;
    return found->second;
}
} // namespace shell_picture
