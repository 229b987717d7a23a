#pragma once
// CVxImageParts: a raster picture on a card (clip art, photo, scanned
// picture or decorative frame). It shares its picture data (CVxImageItem)
// with shallow clones, keeps the effect record with the record last applied,
// a processed picture and a reduced preview, the source path, the
// decorative-frame mark with the frame's fill, and the polygons of a
// free-form cut-out.
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/parts/TurnableParts.h"
#include "pictures/ImageItem.h"

#include <memory>
#include <string>

class CVxImageParts : public CVxTurnableParts {
    KADRI_DECLARE_CLASS(CVxImageParts)
public:
    CVxImageParts();
    ~CVxImageParts() override;

    void Serialize(Archive& ar) override;
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void SetStandardRatio() override;
    void FitToPictureAspect(int32_t side, int32_t keepTopLeft) override { RestoreAspect(side, keepTopLeft); }
    int32_t IsEmpty() override { return m_item ? 0 : 1; }
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    using CVxRectParts::DrawOutline;
    void GetExtentCorners(Corners& out, double margin) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    // The picture's pixel size as document units, scaled down to fit within
    // maximum when given; each side at least 10; the top-left corner stays.
    void FitNaturalSize(const DPoint* maximum, CVxEventDefine* event) override;
    // Side 1: height from the width, side 0: width from the height, by the
    // picture's proportions; the turned box keeps its top-left corner
    // (keepTopLeft) or its centre.
    void RestoreAspect(int32_t side, int32_t keepTopLeft);

    // 1 when the picture file was loaded into a new item; the effect record stays.
    int32_t LoadPicture(const std::string& path, const CVxImageItem::PhotoCdOptions* options);
    // The same with the file already found: the object keeps path as its
    // stored path and reads file.
    int32_t LoadPicture(const std::string& path, const std::filesystem::path& file,
                        const CVxImageItem::PhotoCdOptions* options);
    // Takes a copy of the other object's picture data, its own from then on;
    // the effect record stays and the processed picture is made anew.
    void TakePictureCopy(const CVxImageParts& other);
    // Makes the processed picture anew even when the effect record has not
    // changed since it was last made.
    void RebuildProcessed();
    // A copy of the item becomes the decorative frame's pattern picture.
    void SetFramePattern(const CVxImageItem& item);
    const CVxImageItem* GetFramePattern() const { return m_framePattern.get(); }
    // Makes the colour of the picture's top-left pixel its first transparent
    // colour and switches the transparent colours on (a new picture, when
    // "Config"/"ImageLUTrans" asks for it).
    void MakeTopLeftTransparent();
    // 1 when the object took the packed DIB as its picture.
    int32_t SetPictureDib(DibBlock&& block);
    CDIB* GetDib() const { return m_item ? m_item->GetDib() : nullptr; }
    void SetDecoFrame(int32_t on);
    int32_t IsDecoFrame() const { return m_pictureFlags & kDecoFrameFlag; }
    int32_t IsOneBitDecoFrame() const;
    // Rebuilds a 1-bit decorative frame's processed picture after its fill changed.
    void RecolourFrame();

    // Processing (ImagePartsDraw.cpp).
    // While the user drags a control the screen shows the picture processed
    // from its small preview; switching back processes the whole picture once.
    void SetQuickProcessing(bool on);
    void UpdatePreview();
    void UpdateProcessedDib();
    // The picture to draw and the record to draw it with; a picture that is
    // not the processed one is handed out in made.
    const CDIB* GetDrawDib(GdiDC& dc, ImageEffect& out, std::unique_ptr<CDIB>& made);
    // The rectangle's corners turned by angle about its centre.
    static std::vector<POINT> TurnedCorners(const RECT& rect, int32_t angle);
    // The outline of the record along the cut-out or the turned rectangle.
    void DrawOutline(GdiDC& dc, const RECT& rect, const ImageEffect& effect, uint32_t mirror, int32_t angle);
    // The rectangle the picture is drawn into (grown for a cut-out) and the drawing angle.
    RECT GetPictureRect() const;
    int32_t GetDrawAngle() const;

    // "Config"/"UseSmallImage": screen drawing uses previews of at most 256 pixels a side.
    static void SetUseSmallImage(bool on);
    static bool UseSmallImage();

    const ImageEffect& GetEffect() const { return m_effect; }
    const ImageEffect& GetLastApplied() const { return m_lastApplied; }
    const CDIB* GetProcessed() const { return m_processed.get(); }
    const CDIB* GetPreview() const { return m_preview.get(); }
    const CVxImageItem* GetItem() const { return m_item.get(); }
    const std::string& GetPath() const { return m_path; }
    // The file a new object is to load (CP932); the view loads it.
    void SetPath(const std::string& path) { m_path = path; }
    uint16_t GetPictureFlags() const { return m_pictureFlags; }
    const FILL_PARAM& GetFrameFill() const { return m_frameFill; }
    void SetFrameFill(const FILL_PARAM& fill) { m_frameFill = fill; }
    const CutoutPolygonList& GetMaskPolygons() const { return m_maskPolygons; }
    void SetMaskPolygons(CutoutPolygonList polygons) { m_maskPolygons = std::move(polygons); }

    static constexpr uint16_t kDecoFrameFlag = 1;
    static constexpr uint16_t kExtraPointFlag = 2;
    // Bounds of what a stored polygon list may hold.
    static constexpr uint32_t kMaxPolygons = 0x10000;
    static constexpr uint32_t kMaxPolygonPoints = 0x100000;

    static FILL_PARAM DefaultFrameFill();

protected:
    CVxImageParts(const CVxImageParts& other, bool share);

private:
    // Lets go of the item, both pictures, the pattern, the polygons and the path.
    void ReleaseAll();
    void DrawPlain(GdiDC& dc);
    // What shows in place of a picture whose embedded file is damaged: its
    // turned rectangle crossed out.
    void DrawUnreadable(GdiDC& dc);
    // A new copy of picture recoloured by the frame fill.
    std::unique_ptr<CDIB> RecolouredFrame(const CDIB& picture) const;
    // Older forms stored the whole picture's rectangle: becomes the cut-out's.
    void ConvertOldCutoutRect();
    void WritePolygons(Archive& ar) const;
    void ReadPolygons(Archive& ar);
    double ContentWidth() const;
    double ContentHeight() const;

    std::shared_ptr<CVxImageItem> m_item;
    ImageEffect m_effect;
    ImageEffect m_lastApplied;
    std::shared_ptr<CDIB> m_processed;
    std::shared_ptr<CDIB> m_preview;
    std::string m_path; // CP932, as stored
    uint16_t m_pictureFlags = 0;
    bool m_quickProcessing = false;
    // The working pictures wait for the item's picture to be decoded: they
    // are made when the object is first drawn.
    bool m_processPending = false;
    DPoint m_extraPoint;
    FILL_PARAM m_frameFill;
    std::shared_ptr<CVxImageItem> m_framePattern;
    CutoutPolygonList m_maskPolygons;
};

// A new picture of the size painted with the fill block; null on failure.
std::unique_ptr<CDIB> RenderFillToDib(const FILL_PARAM& fill, int32_t width, int32_t height);
