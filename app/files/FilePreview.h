#pragma once
// The rules of the open dialog's preview: which picture a selected file
// gives, in document mode the front or back picture stored in a document,
// in picture mode the picture or metafile of the file, which side buttons
// can be used, and where the picture goes in the preview area. The dialog
// paints what it says.
#include "app/files/DocumentPreview.h"
#include "framework/metafile/WMF.h"

#include <QRect>
#include <cstdint>
#include <filesystem>
#include <string>

class FilePreview {
public:
    // Kinds of preview: none (the area is left plain), a metafile, a
    // picture, or a document without a stored preview.
    enum Kind : int32_t { kNone = 0, kMetafile = 1, kPicture = 2, kNoDocumentPreview = 4 };

    // Document mode previews documents; picture mode picture files, with
    // metafiles unless noMetafile is set.
    FilePreview(int32_t documentMode, int32_t noMetafile) : m_documentMode(documentMode), m_noMetafile(noMetafile) {}
    int32_t DocumentMode() const { return m_documentMode; }

    // The picture mode's filter: "description|patterns|...||" (CP932).
    static std::string PictureFilter(int32_t noMetafile);

    // The preview check box (1 on) and the side (0 front, 1 back).
    int32_t PreviewOn() const { return m_previewOn; }
    void SetPreviewOn(int32_t on) { m_previewOn = on; }
    int32_t Side() const { return m_side; }
    void SetSide(int32_t side) { m_side = side; }

    // A new selection: the pictures are dropped and read again when needed.
    void Select(const std::filesystem::path& path);
    const std::filesystem::path& SelectedPath() const { return m_path; }

    // Reads the pictures when needed and answers the kind; justRead is set
    // when this call read a document.
    Kind Load(bool* justRead = nullptr);
    // The side buttons: front usable with a front picture, back with a back
    // picture; without a back picture the side goes back to the front.
    bool FrontUsable() const { return m_preview.front != nullptr; }
    bool BackUsable() const { return m_preview.back != nullptr; }
    void UpdateSide();

    // The picture shown: the back one when the back side is chosen and
    // there is one, else the front one; null for none.
    const CDIB* ShownPicture() const;
    const CWMF& Metafile() const { return m_metafile; }

    // Inside the preview frame (its rectangle in the dialog): the area
    // drawn into, 2 pixels in at the left and top, 3 at the right and
    // bottom; and the picture fitted into that area less its 1-pixel
    // frame and a 2-pixel margin, centred.
    static QRect PreviewArea(const QRect& frame);
    static QRect PictureRect(const QRect& area, int32_t pictureWidth, int32_t pictureHeight);

private:
    Kind LoadDocument(bool* justRead);
    Kind LoadPicture();

    int32_t m_documentMode;
    int32_t m_noMetafile;
    int32_t m_previewOn = 1;
    int32_t m_side = 0;
    std::filesystem::path m_path;
    bool m_read = false;
    DocumentPreview m_preview;
    CWMF m_metafile;
};
