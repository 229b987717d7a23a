#pragma once
// CVxRectParts: a drawing object defined by an axis-parallel box, turned by
// an angle about its centre and possibly mirrored. It stores the unturned box
// as two points and presents a turned copy as its drawing points.
#include "framework/parts/Parts.h"

class CVxRectParts : public CVxParts {
    KADRI_DECLARE_CLASS(CVxRectParts)
public:
    CVxRectParts();
    explicit CVxRectParts(const DRect& rect);
    ~CVxRectParts() override;

    void Serialize(Archive& ar) override;
    void ClearPoints() override;
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    void Rotate(double degrees, const DPoint* centre) override;
    void SetAngle(double degrees) override;
    void SetStandardRatio() override;
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    void AddPoint(double x, double y) override;
    void RemoveLastPoint(int32_t flag) override;
    int32_t GetHandleCount(CVxEventDefine* event) override;
    void DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* event, double degrees) override;
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    void DrawOutline(GdiDC& dc, const DPoint* extra) override;
    void GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index) override;
    int32_t IsRotated() override { return m_angle != 0 ? 1 : 0; }
    int32_t IsTurnedOrFree() override { return m_angle != 0 ? 1 : 0; }
    int32_t HasDirectHandles(CVxEventDefine* event) override;
    double GetAngle() override { return m_angle; }
    int32_t GetMirror() override { return m_mirror; }
    DPoint* GetPoints() override;
    void RecalcPoints() override;
    void CommitPoints(int32_t flag) override;
    void GetBoundCorners(Corners& out, double margin) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;

    // Takes the other object's place: its points, block effect, angle and
    // mirroring; the last feedback box is cleared.
    void TakePlaceOf(const CVxRectParts& other);
    // Like GetBoundCorners, but a turned box is always turned numerically.
    void GetInflatedCorners(Corners& out, double margin);
    // Toggle a mirror bit; a half turn with both bits set becomes no turn and
    // no bits. No lock test; answer 1.
    int32_t FlipLeftRight();
    int32_t FlipTopBottom();
    // The Flip of kinds whose mirroring folds into their angle: unless the
    // object is locked, FlipLeftRight or FlipTopBottom.
    void FlipFoldingHalfTurns(int32_t leftRight);
    // Mirror-aware handle drag of kinds that keep their content upright;
    // answers the absolute scale factors.
    void DragHandle(int32_t handle, double dx, double dy, double& sx, double& sy);

    static constexpr uint16_t kMirrorLeftRight = 1;
    static constexpr uint16_t kMirrorTopBottom = 2;

protected:
    CVxRectParts(const CVxRectParts& other);

    // The anchor of a handle drag on the corners, and the scale factors in the
    // frame turned by -angle about it.
    void HandleDragFactors(const Corners& c, int32_t handle, double dx, double dy, DPoint& anchor, double& sx, double& sy) const;
    int32_t ToggleMirror(uint16_t bit);
    // The angle after turning by degrees, in [0, 360).
    virtual double AngleAfterTurn(double degrees) const;
    // For kinds that keep their content mirrored: the angle shrinks when
    // exactly one mirror bit is set; a half turn with both bits set becomes
    // no turn and no mirroring.
    double MirroredAngleAfterTurn(double degrees) const;
    void UnmirrorHalfTurn();
    // The box of changed drawing points in the part's own frame (unturned),
    // and its corners turned as the part is: how feedback shows a changed copy.
    DRect OwnFrame(std::vector<DPoint> points, Corners& corners) const;

    std::vector<DPoint> m_turned;
    double m_angle = 0.0;
    uint16_t m_mirror = 0;
};
