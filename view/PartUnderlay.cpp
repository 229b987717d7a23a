/*
 * Keeps the cached underlay pixels usable. Follow drops the kept area when the edited object
 * changes. Missing drops it, and reallocates the pixels if needed, when the basis or the target's
 * size or format changes; it then returns what still has to be drawn. PutBack copies only kept
 * areas.
 */
#include "view/PartUnderlay.h"

#include <cstring>

bool PartUnderlay::Basis::operator==(const Basis& other) const
{
    // The under list is compared as a whole vector, so a change of order alone counts as a new
    // basis.
    return card == other.card && under == other.under && zoom == other.zoom && scroll.x == other.scroll.x &&
           scroll.y == other.scroll.y && size == other.size && desk == other.desk && background == other.background;
}

void PartUnderlay::Follow(const CVxParts* part)
{
    if (part == m_part)
        return;
    m_part = part;
    m_kept = QRegion();
}

QRegion PartUnderlay::Missing(const Basis& basis, const QRegion& area, const QImage& target)
{
    if (!(basis == m_basis) || m_pixels.size() != target.size() || m_pixels.format() != target.format()) {
        m_basis = basis;
        m_kept = QRegion();
        // A basis change alone reuses the buffer; its old contents simply stop counting as kept.
        if (m_pixels.size() != target.size() || m_pixels.format() != target.format())
            m_pixels = QImage(target.size(), target.format());
        m_pixels.setDotsPerMeterX(target.dotsPerMeterX());
        m_pixels.setDotsPerMeterY(target.dotsPerMeterY());
    }
    return area - m_kept;
}

void PartUnderlay::PutBack(QImage& target, const QRegion& area) const
{
    // Bytes per pixel come from depth, so a 32-bit format copies 4 bytes per pixel. Rectangles are
    // clipped to the target, and the cached buffer has the target's size and format, as Missing
    // ensures.
    const int bytes = target.depth() / 8;
    for (const QRect& rect : area & m_kept & QRegion(target.rect())) {
        const std::size_t length = std::size_t(rect.width()) * bytes;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(target.scanLine(y) + std::size_t(rect.left()) * bytes,
                        m_pixels.constScanLine(y) + std::size_t(rect.left()) * bytes, length);
    }
}
