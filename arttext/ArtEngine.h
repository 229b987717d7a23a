#pragma once
// CArtEngine: what the two layout engines of a decorated text share: the
// settings block, the measuring scale, the drawing origin, the overall size
// and with 3-D the extruded size and offset, the mirror bits and the
// rotation, and the reading of the block from a stored engine.
#include "arttext/ArtTextAttr.h"
#include "framework/geometry/Geometry.h"
#include "platform/core/RuntimeClass.h"

class Archive;

class CArtEngine : public Serializable {
public:
    const ARTTEXT_ATTR& Attr() const { return m_attr; }
    double DrawScale() const { return m_scale; }
    const DPoint& OverallSize() const { return m_overallSize; }
    const DPoint& ExtrudedSize() const { return m_extrudedSize; }
    const DPoint& ExtrusionOffset() const { return m_extrusionOffset; }
    WORD MirrorBits() const { return m_mirror; }
    double Rotation() const { return m_rotation; }
    void SetMirrorBits(WORD bits) { m_mirror = bits; }
    void SetRotation(double degrees) { m_rotation = degrees; }

protected:
    // Reads a stored engine's block: the 660-byte form from documents of
    // version 0x400 and older. A block whose counts do not fit its arrays
    // fails the archive.
    static void LoadAttr(Archive& ar, ARTTEXT_ATTR& attr);

    ARTTEXT_ATTR m_attr = DefaultArtTextAttr();
    double m_scale = 254.0;
    DPoint m_drawOrigin;
    DPoint m_overallSize;
    DPoint m_extrudedSize;
    DPoint m_extrusionOffset;
    WORD m_mirror = 0;
    double m_rotation = 0.0;
};
