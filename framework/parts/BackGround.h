#pragma once
// CVxBackGround: the background of a card side, a rectangle kind that the
// page holds beside its parts list and archives in place: a solid colour, a
// gradient or a picture fitted to the card. Copies share the picture data
// or copy it deeply.
#include "framework/bitmap/ProcessedPicture.h"
#include "framework/parts/PictureItem.h"
#include "framework/parts/RectParts.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

class CVxBackGround : public CVxRectParts {
    KADRI_DECLARE_CLASS(CVxBackGround)
public:
    CVxBackGround();
    ~CVxBackGround() override;

    // Reads the layout of the archive's document version; the page sets the
    // object schema the base part is read with.
    void Serialize(Archive& ar) override;
    // Non-zero share: the copy shares the picture data; 0: a deep copy.
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    // Sets the two corners to the rectangle and recomputes the turned copy.
    void SetRect(const DRect& rect);

    // Draws the fill over the card rectangle grown by the bleed (document
    // units); the host's clip mode goes to the fills and the picture.
    void Render(GdiDC& dc, CVxEventDefine* host, double bleed);
    // Takes the picture data (fill type 4); 0 for none.
    int32_t SetImageItem(std::unique_ptr<CVxPictureItem> item);
    void ReleaseImageItem();
    // Loads a picture file as the background (fill type 4, 1), or leaves no
    // picture (fill type 0, 0).
    int32_t LoadPicture(const std::filesystem::path& path, int32_t photoCdOption);
    int32_t LoadPictureOrMetafile(const std::filesystem::path& path, int32_t& sizeCode, int32_t& colourCode);
    // The file for a stored picture path whose data is missing: the
    // program's "BKG" or "ILLUST" folders, then the optical discs, else the
    // substitute picture.
    static std::filesystem::path ResolvePicturePath(const std::string& storedCp932);
    // The root of the first optical disc; root unchanged when there is none.
    static void FindCdRomDrive(std::filesystem::path& root);

    static constexpr std::size_t kPictureBlockSize = 152;
    using PictureBlock = std::array<uint8_t, kPictureBlockSize>;

    const FILL_PARAM& GetFill() const { return m_fill; }
    void SetFill(const FILL_PARAM& fill) { m_fill = fill; }
    const std::string& GetPath() const { return m_path; }
    void SetPath(const std::string& path) { m_path = path; }
    const PictureBlock& GetPictureBlock() const { return m_pictureBlock; }
    void SetPictureBlock(const PictureBlock& block) { m_pictureBlock = block; }
    int32_t GetFitMode() const { return m_fitMode; }
    void SetFitMode(int32_t mode) { m_fitMode = mode; }
    const std::shared_ptr<CVxPictureItem>& GetImageItem() const { return m_item; }

    // Fit modes: the card's height, its width, covering it (default),
    // stretched to both sides, trimmed by the picture block.
    enum FitMode : int32_t { fitHeight = 0, fitWidth = 1, fitCover = 2, fitStretch = 3, fitTrimming = 4 };
    // The rectangle a picture of w x h pixels is drawn into in the card
    // rectangle by the fit mode, and the whole degrees it is turned by.
    void PictureDestination(const DRect& card, int32_t w, int32_t h, DRect& out, int32_t& rotation) const;

    // The picture block a new background starts with.
    static PictureBlock InitialPictureBlock();

protected:
    CVxBackGround(const CVxBackGround& other);

private:
    void RenderPicture(GdiDC& dc, CVxEventDefine* host, const DRect& rect);
    // The stored picture block and fit mode of a file version of 0x2000 on.
    void ReadPictureBlock(Archive& ar, int32_t version);

    FILL_PARAM m_fill;
    std::shared_ptr<CVxPictureItem> m_item; // shared between copies
    std::string m_path;              // the picture file's path, CP932
    PictureBlock m_pictureBlock;     // the picture effect record, kept as stored
    int32_t m_fitMode = 2;           // how a picture fills the card
    // The picture turned a quarter, reduced to the screen, and with its
    // effects on screen and on paper, as last drawn.
    ProcessedPicture m_turned;
    ProcessedPicture m_screenSized;
    ProcessedPicture m_screenProcessed;
    ProcessedPicture m_printProcessed;
};
