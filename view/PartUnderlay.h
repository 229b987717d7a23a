#pragma once
// PartUnderlay: the pixels under the object being edited (desk, paper,
// background, grid and the card's objects below it) as the view drew them.
// While only that object changes, a repaint puts them back and draws the
// object and those above it over them, instead of every object in the area.
//
// The layer keeps the area drawn into it so far. It loses an area that any
// other change invalidates, and everything when it follows another object
// or when what it was drawn for changes: the card, the objects under the
// edited one (order included), the mapping, the client size, the desk
// colour or the background.
#include "platform/core/WinTypes.h"

#include <QImage>
#include <QRegion>
#include <vector>

class CVxParts;
class CVxPartsPage;

class PartUnderlay {
public:
    // What the pixels were drawn for.
    struct Basis {
        const CVxPartsPage* card = nullptr;
        std::vector<const CVxParts*> under; // bottom first
        double zoom = 0.0;
        POINT scroll{0, 0};
        QSize size;
        COLORREF desk = 0;
        const void* background = nullptr;
        bool operator==(const Basis& other) const;
    };

    // The object whose own changes the layer survives; following another
    // one forgets everything.
    void Follow(const CVxParts* part);
    const CVxParts* Part() const { return m_part; }
    // Something other than the object changed in the area.
    void Forget(const QRegion& area) { m_kept -= area; }
    void ForgetAll() { m_kept = QRegion(); }

    // Of the area, what must be drawn into Pixels() before it can be put
    // back; the pixels are made like the target (size, format, resolution)
    // and everything is forgotten when the basis differs from the last one.
    QRegion Missing(const Basis& basis, const QRegion& area, const QImage& target);
    QImage& Pixels() { return m_pixels; }
    // The area was drawn into Pixels().
    void Keep(const QRegion& area) { m_kept += area; }
    // Copies the kept pixels of the area onto the target.
    void PutBack(QImage& target, const QRegion& area) const;

private:
    const CVxParts* m_part = nullptr;
    Basis m_basis;
    QImage m_pixels;
    QRegion m_kept;
};
