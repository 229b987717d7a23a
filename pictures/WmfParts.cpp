/*
 * Holds a picture object's metafile and places it in the object's two-point frame. Copying,
 * cloning and TakeMetafileCopy give the new object its own CWMF. Serialize writes the rectangle
 * form, then the metafile. The sizing calls pass the metafile's width and height to picture_frame,
 * with no metafile counting as 0 x 0, and Draw plays the metafile into the frame turned by the
 * object's angle.
 */
#include "pictures/WmfParts.h"

#include "pictures/PictureFrame.h"
#include "platform/core/Archive.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <QPainter>
#include <QTransform>

KADRI_IMPLEMENT_CLASS(CVxWmfParts, CVxRectParts, 9, true)

CVxWmfParts::CVxWmfParts(const CVxWmfParts& other) : CVxRectParts(other)
{
    // An object without a metafile copies as one without.
    if (other.m_metafile) {
        m_metafile = std::make_unique<CWMF>();
        m_metafile->Copy(*other.m_metafile);
    }
}

CVxWmfParts::~CVxWmfParts() = default;

int32_t CVxWmfParts::TakeMetafileCopy(const CVxWmfParts& other)
{
    // On either failure the object keeps the metafile it had.
    if (!other.m_metafile)
        return 0;
    auto copy = std::make_unique<CWMF>();
    if (!copy->Copy(*other.m_metafile))
        return 0;
    m_metafile = std::move(copy);
    return 1;
}

std::unique_ptr<CVxParts> CVxWmfParts::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxWmfParts(*this)); }

void CVxWmfParts::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        // Storing with no metafile writes an empty one, so the stream always holds a metafile;
        // loading always creates one, so IsEmpty reports 0 afterwards.
        CWMF empty;
        (m_metafile ? *m_metafile : empty).Serialize(ar);
        return;
    }
    m_metafile = std::make_unique<CWMF>();
    m_metafile->Serialize(ar);
}

void CVxWmfParts::Rotate(double degrees, const DPoint*)
{
    if (m_locked)
        return;
    SetAngle(m_angle + degrees);
}

double CVxWmfParts::ContentWidth() const { return m_metafile ? m_metafile->GetWidth() : 0; }
double CVxWmfParts::ContentHeight() const { return m_metafile ? m_metafile->GetHeight() : 0; }

void CVxWmfParts::SetStandardRatio() { picture_frame::MakeSquare(*this, ContentWidth(), ContentHeight()); }

void CVxWmfParts::FitNaturalSize(const DPoint* maximum, CVxEventDefine*)
{
    if (m_metafile)
        picture_frame::FitNaturalSize(*this, ContentWidth(), ContentHeight(), maximum);
}

void CVxWmfParts::RestoreAspect(int32_t side, int32_t keepTopLeft)
{
    picture_frame::RestoreAspect(*this, ContentWidth(), ContentHeight(), side, keepTopLeft != 0);
}

int32_t CVxWmfParts::LoadFile(const std::filesystem::path& path)
{
    // The new metafile stays in place even when the read fails.
    m_metafile = std::make_unique<CWMF>();
    return m_metafile->ReadFile(path) == PictureIoResult::ok ? 1 : 0;
}

void CVxWmfParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    DrawGuide(dc, event);
    if (!m_metafile || GetPointCount() != 2)
        return;
    DRect r{m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y};
    const RECT target{TruncToInt(r.left), TruncToInt(r.top), TruncToInt(r.right), TruncToInt(r.bottom)};
    // The world transform: the drawing turned about the frame's centre by the
    // angle (counter-clockwise on the page for a positive angle).
    const DPoint c = r.CenterPoint();
    const QPointF centre = dc.MapToDevice(c.x, c.y);
    QPainter& painter = dc.Painter();
    const QTransform previous = painter.worldTransform();
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    // Qt turns clockwise on a y-down device for a positive angle, hence the minus.
    turn.rotate(-m_angle);
    turn.translate(-centre.x(), -centre.y());
    painter.setWorldTransform(turn * previous);
    // SaveDC and RestoreDC(-1) keep state the metafile sets from reaching later drawing; the old
    // world transform is put back for the same reason.
    dc.SaveDC();
    m_metafile->Play(dc, target);
    dc.RestoreDC(-1);
    painter.setWorldTransform(previous);
}

// Only code 1 is answered, with 1; every other code gives 0 and the block is not touched.
int32_t CVxWmfParts::GetParam(int32_t code, void*, int32_t) { return code == 1 ? 1 : 0; }

int32_t CVxWmfParts::SetParam(int32_t code, const void*, int32_t) { return code == 1 ? 1 : 0; }
