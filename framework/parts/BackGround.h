#pragma once
// CVxBackGround: the background of a card side, a rectangle kind that the
// page holds beside its parts list and archives in place. This is the record
// and its geometry; drawing it comes with the shape objects.
#include "framework/parts/RectParts.h"

#include <array>
#include <string>

class CVxBackGround : public CVxRectParts {
    KADRI_DECLARE_CLASS(CVxBackGround)
public:
    CVxBackGround();
    ~CVxBackGround() override;

    // Reads the layout of the archive's document version; the page sets the
    // object schema the base part is read with.
    void Serialize(Archive& ar) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    // Sets the two corners to the rectangle and recomputes the turned copy.
    void SetRect(const DRect& rect);

    static constexpr std::size_t kPictureBlockSize = 152;
    using PictureBlock = std::array<uint8_t, kPictureBlockSize>;

    const FILL_PARAM& GetFill() const { return m_fill; }
    void SetFill(const FILL_PARAM& fill) { m_fill = fill; }
    const std::string& GetPath() const { return m_path; }
    const PictureBlock& GetPictureBlock() const { return m_pictureBlock; }
    int32_t GetFitMode() const { return m_fitMode; }

    // The picture block a new background starts with.
    static PictureBlock InitialPictureBlock();

protected:
    CVxBackGround(const CVxBackGround& other);

private:
    FILL_PARAM m_fill;
    std::string m_path;              // the picture file's path, CP932
    PictureBlock m_pictureBlock;     // the picture effect record, kept as stored
    int32_t m_fitMode = 2;           // how a picture fills the card
};
