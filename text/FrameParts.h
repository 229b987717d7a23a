#pragma once
// CVxFrameParts: the merge frame. One class serves as the ordinary text box
// (item group 0), as a field bound to a person's data (groups 1-6: text,
// picture, barcode, postal customer barcode or QR code) and as the QR object
// (group 0, item 15, showing a QR code of its own data).
#include "app/document/TextFrameFields.h"
#include "codes/QrData.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/parts/RectParts.h"
#include "platform/core/WinTypes.h"
#include "text/FrameBarcode.h"
#include "text/FrameTextStyle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDIB;
class CWMF;

enum FrameItemGroup : int32_t {
    frameFreeText = 0,
    frameNameJapanese = 1,
    frameNameEnglish = 2,
    framePersonalJapanese = 3,
    framePersonalEnglish = 4,
    frameCompanyJapanese = 5,
    frameCompanyEnglish = 6,
};

enum FrameContentType : int32_t {
    contentText = 0,
    contentPicture = 1,
    contentFirstBarcode = 2, // symbology = type - 2
    contentLastBarcode = 9,
    contentCustomerBarcode = 10,
    contentEmptyPicture = 11, // stored form of a picture frame without picture
    contentQr = 12,
};

// The boxes of a postal code in 0.1 mm: three boxes at a pitch, a gap, four
// boxes at another pitch; stored as six ints and a colour.
struct POSTAL_BOX_LAYOUT {
    int32_t boxWidth = 60;
    int32_t firstPitch = 70;
    int32_t gap = 15;
    int32_t lastBoxWidth = 60;
    int32_t lastPitch = 68;
    int32_t boxHeight = 85;
    COLORREF color = 0x2040F0;
    static constexpr std::size_t kStoredSize = 28;
    friend bool operator==(const POSTAL_BOX_LAYOUT&, const POSTAL_BOX_LAYOUT&) = default;
};

// Asked before a Photo CD picture is read: non-zero to read it with the
// resolution and colour codes it sets, 0 to keep an empty picture.
using PhotoCdOptions = std::function<int32_t(int32_t& resolution, int32_t& colour)>;

// The frame's own property codes beside the shared ones.
enum FramePropertyCode : int32_t {
    propTextSize = 2,      // get: double points; set: int32 size
    propTextStyle = 3,     // get: four int32 (bold, italic, underline, 0); set: four values, four masks
    propTextColor = 4,     // COLORREF
    propTextAlignment = 5, // int32
    propTextDirection = 6, // int32
    propAlphaFaceNames = 7,
};

class CVxFrameParts : public CVxRectParts, public TextFrameFields {
    KADRI_DECLARE_CLASS(CVxFrameParts)
public:
    static constexpr uint16_t kSchema = 9;
    static constexpr double kNaturalWidth = 340.0;
    static constexpr double kNaturalContentHeight = 190.0;
    static constexpr double kMinNaturalSide = 10.0;
    // Sane maxima of the lists a stored frame holds.
    static constexpr int32_t kMaxCutPolygons = 0x10000;
    static constexpr int32_t kMaxPolygonPoints = 0x100000;

    CVxFrameParts();
    ~CVxFrameParts() override;

    // --- Slots of the part protocol --------------------------------------
    void Serialize(Archive& ar) override;
    void Rotate(double degrees, const DPoint* centre) override;
    // The box takes the held metafile's proportions.
    void SetStandardRatio() override;
    void FitNaturalSize(const DPoint* bound, CVxEventDefine* event) override;
    int32_t CanFlip() override { return 0; }
    int32_t CanSetStandardRatio() override { return 0; }
    void Invalidate(CVxEventDefine* event, int32_t erase) override;
    // The frame's outline; its content is drawn by the frame renderer.
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;
    // Set-property codes with plain values: 1 a face name, 2-6, 50, 60 and
    // 70 as SetParam; 1 when the code is known.
    virtual int32_t ChangeByCode(CVxEventDefine* event, int32_t code, const void* value, int32_t mask);

    // --- Content ----------------------------------------------------------
    // Restores the text style defaults and the spare values; box = box.
    void ResetLayout(const DRect& box);
    // Changes the content when the type, the data (ignoring case) or force
    // says so, or for a picture loaded for the printer.
    void SetContent(int32_t type, const std::string& data, int32_t force, int32_t printCopy);
    // Loads a picture file by its content into the screen or print slot; 1
    // on success.
    int32_t LoadPicture(const std::string& path, int32_t printCopy);
    // The choice asked before Photo CD pictures are read; the view installs it.
    static void SetPhotoCdOptions(PhotoCdOptions options);

    // --- Content queries ---------------------------------------------------
    int32_t IsPictureContent() const { return m_contentType == contentPicture ? 1 : 0; }
    // The QR code's side with its quiet zone, in document units.
    DPoint GetQrNaturalSize() const;
    // The frame's box grown by half the border width (integer half), turned
    // by the angle, as a polygon region in the DC's device points.
    QPainterPath CreatePictureClipRegion(GdiDC& dc, const ImageEffect& effect);
    // The border of a picture drawn into rect with the effect's border colour
    // and width: along the outline of its cut-out shape when it has one, else
    // the rectangle turned by angle about its centre.
    void DrawPictureBorder(GdiDC& dc, const DRect& rect, const ImageEffect& effect, double angle);
    void SetBarcodeText(const std::string& text) { m_barcode.data = text; }

    // --- Fields -------------------------------------------------------------
    int32_t GetItemGroup() const override { return m_group; }
    int32_t GetContentType() const override { return m_contentType; }
    int32_t GetItemIndex() const override { return m_item; }
    const std::string& GetFreeText() const override { return m_freeText; }
    const std::string& GetItemText() const override { return m_itemText; }
    void SetItemGroup(int32_t group) { m_group = group; }
    void SetItemIndex(int32_t item) { m_item = item; }
    void SetFreeText(const std::string& text) { m_freeText = text; }
    void SetItemText(const std::string& text) { m_itemText = text; }
    FRAME_TEXT_STYLE& Style() { return m_style; }
    const FRAME_TEXT_STYLE& Style() const { return m_style; }
    const std::string& GetHyphenText() const { return m_hyphenText; }
    double GetDefaultSize() const { return m_defaultSize; }
    double GetUnitsPerInch() const { return m_unitsPerInch; }
    const ImageEffect& GetEffect() const { return m_effect; }
    int32_t GetFitMode() const { return m_fitMode; }
    const CutoutPolygonList& GetCutPolygons() const { return m_cutPolygons; }
    FrameBarcode& Barcode() { return m_barcode; }
    const FrameBarcode& Barcode() const { return m_barcode; }
    FrameCustomerBarcode& CustomerBarcode() { return m_customerBarcode; }
    QR_DATA& QrData() { return m_qrData; }
    const QR_DATA& QrData() const { return m_qrData; }
    const POSTAL_BOX_LAYOUT& GetPostalBoxes() const { return m_postalBoxes; }
    const CDIB* GetScreenPicture() const { return m_screenPicture.get(); }
    const CDIB* GetPrintPicture() const { return m_printPicture.get(); }
    const CWMF* GetMetafile() const { return m_metafile.get(); }
    int32_t IsMetafile() const { return m_isMetafile; }
    const DRect& GetBox() const { return m_box; }
    double GetSavedAngle() const { return m_savedAngle; }
    uint16_t GetSavedMirror() const { return m_savedMirror; }

protected:
    CVxFrameParts(const CVxFrameParts& other);
    double AngleAfterTurn(double degrees) const override;

private:
    void LoadEffect(Archive& ar, int32_t schema);
    void StorePicture(Archive& ar) const;
    void LoadEmbeddedPicture(Archive& ar, int32_t schema);
    void LoadCutPolygons(Archive& ar, int32_t count);
    void StorePostalBoxes(Archive& ar) const;
    void LoadPostalBoxes(Archive& ar);
    void FreePictures(int32_t printCopy);
    static bool ReplaceFace(FRAME_FONT& font, const FaceNameReplaceList& pairs);
    int32_t SetFrameParam(int32_t code, const void* block);

    int32_t m_group = frameFreeText;
    int32_t m_contentType = contentText;
    int32_t m_reserved = -1;
    int32_t m_item = -1;
    std::string m_freeText;
    std::string m_itemText;
    uint16_t m_savedMirror = 0;
    double m_savedAngle = 0.0;
    FRAME_TEXT_STYLE m_style;
    std::string m_hyphenText;
    std::vector<int32_t> m_numbers;
    double m_unitsPerInch = 254.0;
    double m_spareWidth = 100.0;
    double m_defaultSize = 140.0;
    double m_spareSpacing = 10.0;
    int32_t m_displayFormat = 0;
    POSTAL_BOX_LAYOUT m_postalBoxes;
    std::unique_ptr<CDIB> m_screenPicture;
    int32_t m_isMetafile = 0;
    std::unique_ptr<CWMF> m_metafile;
    std::unique_ptr<CDIB> m_printPicture;
    ImageEffect m_effect;
    int32_t m_fitMode = 2;
    CutoutPolygonList m_cutPolygons;
    FrameBarcode m_barcode;
    FrameCustomerBarcode m_customerBarcode;
    QR_DATA m_qrData;
    DRect m_box;
    DRect m_cornerBox;
    double m_lineOffset = 0.0;
    CVxEventDefine* m_host = nullptr;
};
