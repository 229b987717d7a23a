#pragma once
// CVxWmfParts: an illustration held as a Windows or enhanced metafile, drawn
// vector-wise into its frame at any size and angle. It has no effect record,
// cut-out or block effect of its own and cannot be flipped.
#include "framework/metafile/WMF.h"
#include "framework/parts/RectParts.h"

#include <filesystem>
#include <memory>

class CVxWmfParts : public CVxRectParts {
    KADRI_DECLARE_CLASS(CVxWmfParts)
public:
    CVxWmfParts() = default;
    ~CVxWmfParts() override;

    // The rectangle form, then the metafile's own form without an object header.
    void Serialize(Archive& ar) override;
    // Adds the degrees to the angle; the centre is not used, so the object
    // turns in place (also inside a turned group).
    void Rotate(double degrees, const DPoint* centre) override;
    // Shrinks one side to the metafile's proportions; the top-left corner stays.
    void SetStandardRatio() override;
    void FitToPictureAspect(int32_t side, int32_t keepTopLeft) override { RestoreAspect(side, keepTopLeft); }
    int32_t CanFlip() override { return 0; }
    int32_t CanSetStandardRatio() override { return 0; }
    int32_t IsEmpty() override { return m_metafile ? 0 : 1; }
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    // The metafile's size, scaled down to fit within maximum when given;
    // each side at least 10; the top-left corner stays.
    void FitNaturalSize(const DPoint* maximum, CVxEventDefine* event) override;
    void RestoreAspect(int32_t side, int32_t keepTopLeft);
    // 1 when the file was read; otherwise the object holds an empty metafile.
    int32_t LoadFile(const std::filesystem::path& path);
    const CWMF* GetMetafile() const { return m_metafile.get(); }
    // Takes a copy of the other object's metafile; 1, or 0 when it could not be copied.
    int32_t TakeMetafileCopy(const CVxWmfParts& other);

protected:
    CVxWmfParts(const CVxWmfParts& other);

private:
    double ContentWidth() const;
    double ContentHeight() const;

    std::unique_ptr<CWMF> m_metafile;
};
