#pragma once
// DibSheetModel: what the image adjustment sheet edits and shows, kept apart
// from its widgets. The sheet edits a private copy of a picture's effect
// record, fit mode and block effect, and writes them into the bound object.
// Kind 0 serves the picture pane (the three picture browsers; the five
// adjustment pages only while a picture object is bound), kind 1 the modal
// "画質調整" dialog (transparency and tone of a picture handed in), kind 2
// the pane editing the picture of a merge frame.
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/params/DrawParams.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CVxParts;

class DibSheetModel {
public:
    enum Kind : int32_t { kPane = 0, kDialog = 1, kFramePane = 2 };
    enum class Page { thumbs, files, favorites, border, transparency, cutout, tone, fit, blockEffect };
    // The longest side a page picture has; larger sources get a preview.
    static constexpr int32_t kPreviewSide = 256;
    static constexpr int32_t kDefaultFitMode = 2;

    struct Size {
        int32_t width = 0;
        int32_t height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };

    explicit DibSheetModel(int32_t kind);

    int32_t Kind() const { return m_kind; }
    // The pages the sheet shows, in tab order.
    const std::vector<Page>& Pages() const { return m_pages; }
    // The page the sheet opens on: a merge frame's picture is fitted into
    // its box first, so that sheet opens on the fit page; the others on
    // their first page.
    Page OpeningPage() const { return m_kind == kFramePane ? Page::fit : m_pages.front(); }
    // More than the three browsers: the adjustment pages are there.
    bool HasAdjustmentPages() const { return m_kind != kPane || m_pages.size() > 3; }

    // Record, fit mode and block effect back to the defaults of a new
    // picture; the reserved fields of the record keep their values.
    void ResetRecord();

    // True for the objects this kind binds: picture objects in kind 0,
    // merge frames in kind 2, none in kind 1.
    bool Accepts(const CVxParts& part) const;

    enum class LoadResult { ignored, bound, boundWithNewPages };
    // Binds to the part: reads its record, fit mode (kind 2) and block
    // effect; in kind 0 the five adjustment pages are added when only the
    // browsers show (boundWithNewPages: "イラスト集" is to become active).
    // Another object only takes the adjustment pages away.
    LoadResult Load(CVxParts& part);
    // The selection of the document changed: true when part is to be
    // loaded. Otherwise the adjustment pages go, and with no part at all the
    // record is reset so that the next inserted picture has no adjustments.
    bool SelectionChanged(const CVxParts* part);

    // Writes the record, fit mode (kind 2) and block effect into the part;
    // nothing for a metafile picture. Kind 0: the part is a new or bound
    // picture object whose path is set first.
    void Apply(CVxParts& part, const std::string& selectedPath) const;

    // --- The picture the pages show.
    static Size PreviewSize(int32_t width, int32_t height);
    // The source the pages preview (not owned): the object's picture, the
    // sample picture or the caller's; null for none. Makes the preview.
    void SetSource(const CDIB* source);
    // The preview when the source is larger than the preview side, else the source.
    const CDIB* PagePicture() const;
    // Reads "FrmSample.jpg" of the folder into the sample picture; true
    // when it holds the picture.
    bool LoadSamplePicture(const std::filesystem::path& programFolder);
    const CDIB& SamplePicture() const { return m_sample; }

    ImageEffect record;
    int32_t fitMode = kDefaultFitMode;
    BLOCK_EFFECT_PARAM effect = DefaultEffect();

    static BLOCK_EFFECT_PARAM DefaultEffect() { return {0, 0, edgeAll}; }

private:
    int32_t m_kind;
    std::vector<Page> m_pages;
    const CDIB* m_source = nullptr;
    CDIB m_preview;
    CDIB m_sample;
};
