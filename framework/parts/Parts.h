#pragma once
// CVxParts: the base of every drawing object on a card. It holds the geometry
// as points in document units, the lock, visibility, flag word and block
// effect, and the links to its group and page; its virtual operations are
// the protocol through which pages, tools, views and property sheets work on
// any kind of object.
#include "framework/geometry/Geometry.h"
#include "framework/params/DrawParams.h"
#include "framework/render/DrawImage.h"
#include "platform/core/RuntimeClass.h"

#include <QPainterPath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Archive;
class CVxEventDefine;
class GdiDC;
class CVxGroupParts;
class CVxPartsPage;

class CVxParts : public Serializable {
    KADRI_DECLARE_CLASS(CVxParts)
public:
    CVxParts() = default;
    ~CVxParts() override;
    CVxParts& operator=(const CVxParts&) = delete;

    // Virtual operations in the order of the protocol.
    void Serialize(Archive& ar) override;
    virtual void ClearPoints();
    virtual void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay);
    virtual void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy);
    virtual void Offset(double dx, double dy);
    virtual void Rotate(double degrees, const DPoint* centre);
    virtual void SetAngle(double degrees);
    virtual void SetStandardRatio();
    // Takes the natural size of the kind within the bound (width, height) or
    // without one; base: nothing.
    virtual void FitNaturalSize(const DPoint* bound, CVxEventDefine* event);
    virtual void FitToPictureAspect(int32_t mode, int32_t flag);
    virtual void Flip(CVxEventDefine* event, int32_t leftRight);
    // Lets a kind adjust the handle and the delta of a handle drag for the
    // key flags; start is where the drag began.
    virtual void SetDragKeys(CVxEventDefine* event, uint32_t keyFlags, int32_t& handle, DPoint& delta, const DPoint& start);
    virtual void AddPoint(double x, double y);
    virtual void RemoveLastPoint(int32_t flag);
    virtual void ToggleClosed();
    virtual int32_t BeginEdit(CVxPartsPage* page, CVxEventDefine* event);
    virtual void FocusEdit(CVxPartsPage* page);
    virtual void EndEdit(CVxPartsPage* page);
    virtual void CancelEdit(CVxPartsPage* page);
    virtual void MoveEditWindow(CVxPartsPage* page, int32_t flag);
    virtual int32_t GetHandleCount(CVxEventDefine* event);
    virtual void GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index);
    virtual int32_t HitTestHandle(double x, double y, int32_t& index, CVxEventDefine* event);
    virtual int32_t IntersectsRect(const DRect& rect, CVxEventDefine* event, int32_t whole);
    virtual int32_t HitTest(double x, double y, CVxEventDefine* event);
    virtual void GetOppositeHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index);
    virtual int32_t AddsPointsOnMove() { return 0; }
    virtual int32_t IsStraightLine() { return 0; }
    virtual int32_t CanFlip() { return 1; }
    virtual int32_t IsPointPath() { return 0; }
    virtual int32_t CanRotate() { return 1; }
    virtual int32_t IsRotated() { return 0; }
    virtual int32_t InClickStage(int32_t /*advance*/) { return 0; }
    virtual int32_t EditsAfterCreate() { return 0; }
    virtual int32_t IsEmpty() { return 0; }
    virtual int32_t CanSetStandardRatio() { return 1; }
    virtual int32_t SelectAfterCreate() { return 1; }
    virtual int32_t HasAdjustHandle() { return 0; }
    virtual int32_t IsTurnedOrFree() { return 0; }
    virtual int32_t DrawsOwnFeedback() { return 0; }
    virtual int32_t IsShown() { return m_hidden == 0 ? 1 : 0; }
    // Answers the new hidden value.
    virtual int32_t SetShown(int32_t flag);
    virtual void SetStockShape(int32_t flag);
    virtual int32_t IsStockShape() { return m_flags & kStockShapeFlag; }
    virtual void Invalidate(CVxEventDefine* event, int32_t unused);
    virtual void DrawHandles(GdiDC& dc, CVxEventDefine* event, CVxPartsPage* page, int32_t flag);
    // XOR previews, drawn twice by the tools: once to show, once to erase.
    virtual void DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay);
    virtual void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy);
    virtual void DrawRotateFeedback(CVxEventDefine* event, double degrees);
    virtual void Draw(GdiDC& dc, CVxEventDefine* event);
    // The outline as feedback shows it; extra: the end of a rubber band.
    virtual void DrawOutline(GdiDC& dc, const DPoint* extra);
    // Light grey guide outline, only when the host asks for it and not in print.
    virtual void DrawGuide(GdiDC& dc, CVxEventDefine* event);
    virtual std::vector<DPoint> GetGuideOutline(CVxEventDefine* event, int32_t flag);
    // Draws the part on a prepared client DC of the host's view.
    virtual void Redraw(CVxEventDefine* event);
    virtual int32_t HasDirectHandles(CVxEventDefine* event);
    virtual double GetAngle() { return 0.0; }
    virtual int32_t GetMirror() { return 0; }
    // Scales point-count entries of points about the anchor.
    virtual void ScalePoints(double ax, double ay, DPoint* points, double sx, double sy);
    // The drawing points (as many as the point count).
    virtual DPoint* GetPoints();
    virtual void RecalcPoints() {}
    virtual void CommitPoints(int32_t /*flag*/) {}
    virtual void GetBoundCorners(Corners& out, double margin);
    // A polygon region, winding fill, in document or (device flag) device
    // units; answers whether a region was made.
    virtual int32_t GetOutlineRgn(QPainterPath& region, CVxEventDefine* event, int32_t device);
    virtual void GetExtentCorners(Corners& out, double margin);
    virtual std::unique_ptr<CVxParts> Clone(int32_t share);
    virtual void ResetTemplate() {}
    // Property codes (PartsPropertyCode); 1 when the code is known.
    virtual int32_t GetParam(int32_t code, void* block, int32_t extra);
    virtual int32_t SetParam(int32_t code, const void* block, int32_t extra);
    // A copy of the drawing points of curve-like kinds; none here.
    virtual std::vector<DPoint> CopyPoints(int32_t unused);

    // Links and plain fields.
    CVxPartsPage* SetPage(CVxPartsPage* page) { return m_page = page; }
    CVxPartsPage* GetOwnPage() const { return m_page; }
    CVxGroupParts* GetParent() const { return m_parent; }
    void SetParent(CVxGroupParts* parent) { m_parent = parent; }
    CVxGroupParts* GetTopGroup() const;
    // The page of the top-most group, or the part's own page.
    CVxPartsPage* GetPage() const;
    void SetRectPoints(const DRect& rect);
    // The box of the first two stored points (empty without them).
    DRect GetRectPoints() const;

    uint32_t GetPointCount() const { return uint32_t(m_points.size()); }
    const std::vector<DPoint>& GetStoredPoints() const { return m_points; }
    int32_t IsLocked() const { return m_locked; }
    void SetLocked(int32_t locked) { m_locked = locked; }
    int32_t GetUserValue() const { return m_userValue; }
    void SetUserValue(int32_t value) { m_userValue = value; }
    int32_t IsHidden() const { return m_hidden; }
    uint16_t GetFlagWord() const { return m_flags; }
    const BLOCK_EFFECT_PARAM& GetBlockEffect() const { return m_blockEffect; }
    void SetBlockEffect(const BLOCK_EFFECT_PARAM& effect) { m_blockEffect = effect; }
    const DRect& GetFeedbackBox() const { return m_feedbackBox; }
    // The part's last off-screen rendering; clones start without one.
    CDrawImage& GetRenderCache() { return m_renderCache; }
    // A number that names the part for as long as the program runs: every
    // new part and every clone gets a fresh one; a copy that stands for the
    // same part (an undo snapshot, a card restored from it) takes the
    // original's with SetSerial.
    uint32_t GetSerial() const { return m_serial; }
    void SetSerial(uint32_t serial) { m_serial = serial; }

    static constexpr uint16_t kStockShapeFlag = 1;
    // Most points a stored part may hold.
    static constexpr uint32_t kMaxStoredPoints = 0x100000;

protected:
    // Copy construction for Clone: everything but the parent group, the
    // transient word (and, later, the render cache) is copied.
    CVxParts(const CVxParts& other);

    // Scales point-count points (the drawing points or a copy) about the
    // anchor in the frame turned by degrees there.
    void ScaleTurned(DPoint* points, const DPoint& anchor, double degrees, double sx, double sy);
    // Handle n of the 8-handle layout on the corners: even n a corner, odd n the
    // middle of an edge, other values corner 0.
    static DPoint HandleOfCorners(const Corners& corners, int32_t index);
    // Dragged corner and anchor of handle 0..7: the corner at or before the
    // handle, and the opposite corner.
    static void HandleCornerAndAnchor(const Corners& c, int32_t handle, DPoint& dragged, DPoint& anchor);
    // Lines through points (coordinates cut to integers); a closed
    // quadrilateral; a box outline with the chevron that marks its top side.
    static void DrawPolyline(GdiDC& dc, const DPoint* points, std::size_t count);
    static void DrawQuad(GdiDC& dc, const Corners& corners);
    static void DrawOutlineWithChevron(GdiDC& dc, const Corners& corners);
    // The polygon region of four corners, winding fill, each corner converted
    // to device units through the host when one is given, then cut to
    // integers.
    static QPainterPath CornerRegion(const Corners& corners, CVxEventDefine* toDevice);
    // Invalidates the painted extent grown by 1.5 handle sizes in the host's
    // view: the turned corners in point-editing mode, else their box; the
    // corners' device box when they make no region.
    void InvalidateExtent(CVxEventDefine* event);

    std::vector<DPoint> m_points;
    int32_t m_locked = 0;
    int32_t m_userValue = 0;
    int32_t m_hidden = 0;
    uint16_t m_flags = 0;
    BLOCK_EFFECT_PARAM m_blockEffect;
    CDrawImage m_renderCache;
    CVxGroupParts* m_parent = nullptr;
    CVxPartsPage* m_page = nullptr;
    DRect m_feedbackBox;
    int32_t m_transient = 0;
    uint32_t m_serial = NextSerial();

private:
    static uint32_t NextSerial();
};

// A list of parts owned by a page or a group, stored as a count and each
// part with its class. Loading appends; adopt links each part read to its
// owner; a list may hold drawing objects only, each at most once.
using PartList = std::vector<std::unique_ptr<CVxParts>>;
void StorePartList(Archive& ar, const PartList& parts);
void LoadPartList(Archive& ar, PartList& parts, const std::function<void(CVxParts&)>& adopt);

// Property code 1: the face names an object uses (get), or (old, new) pairs
// of names to substitute (set).
using FaceNameList = std::vector<std::string>;
using FaceNameReplaceList = std::vector<std::pair<std::string, std::string>>;

// A scale factor (anchor - moved) / (anchor - dragged); 1 when the box has no
// extent on that axis, so a flat box never gets undefined coordinates.
double HandleScaleFactor(double anchor, double moved, double dragged);

// The pixel reading of a polygon region (a path filled by its rule): whether
// it covers a pixel, its bounding box, whether it meets a rectangle.
bool RegionContains(const QPainterPath& region, int32_t x, int32_t y);
RECT RegionBox(const QPainterPath& region);
bool RegionIntersectsRect(const QPainterPath& region, const RECT& rect);
