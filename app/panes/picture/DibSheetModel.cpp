/*
 * Holds, for each sheet kind, the tab list, the effect record, fit mode and block effect being
 * edited, and the pictures the pages draw. Load and SelectionChanged decide whether a part is
 * bound and grow or shrink kind 0's list with the adjustment pages. Apply writes the edited values
 * back into a part. SetSource makes a scaled preview of large pictures, and PagePicture picks
 * between it and the source.
 */
#include "app/panes/picture/DibSheetModel.h"

#include "pictures/ImageItem.h"
#include "pictures/ImageParts.h"
#include "pictures/PictureLoaders.h"
#include "text/FrameParts.h"

#include <algorithm>

namespace {
using Page = DibSheetModel::Page;
// These are appended after the three browsers when kind 0 binds a picture. The fit page is not
// among them.
constexpr Page kAdjustmentPages[] = {Page::border, Page::transparency, Page::cutout, Page::tone, Page::blockEffect};

// Any kind other than 1 and 2 gets the browser list.
std::vector<Page> PagesOfKind(int32_t kind)
{
    switch (kind) {
    case DibSheetModel::kDialog: return {Page::transparency, Page::tone};
    case DibSheetModel::kFramePane:
        return {Page::border, Page::transparency, Page::cutout, Page::tone, Page::fit, Page::blockEffect};
    default: return {Page::thumbs, Page::files, Page::favorites};
    }
}
} // namespace

DibSheetModel::DibSheetModel(int32_t kind) : m_kind(kind), m_pages(PagesOfKind(kind)) {}

void DibSheetModel::ResetRecord()
{
    // The reserved fields are copied into fresh defaults so they survive the reset.
    ImageEffect defaults;
    defaults.reserved68 = record.reserved68;
    defaults.reserved74 = record.reserved74;
    defaults.reserved78 = record.reserved78;
    defaults.reserved7C = record.reserved7C;
    record = defaults;
    fitMode = kDefaultFitMode;
    effect = DefaultEffect();
}

bool DibSheetModel::Accepts(const CVxParts& part) const
{
    switch (m_kind) {
    case kPane: return dynamic_cast<const CVxImageParts*>(&part) != nullptr;
    case kFramePane: return dynamic_cast<const CVxFrameParts*>(&part) != nullptr;
    default: return false;
    }
}

DibSheetModel::LoadResult DibSheetModel::Load(CVxParts& part)
{
    // A part of the wrong type goes through SelectionChanged, which removes kind 0's adjustment
    // pages.
    if (!Accepts(part)) {
        SelectionChanged(&part);
        return LoadResult::ignored;
    }
    bool added = false;
    // The pages are added only once; a second picture bound while they show adds nothing.
    if (m_kind == kPane && !HasAdjustmentPages()) {
        m_pages.insert(m_pages.end(), std::begin(kAdjustmentPages), std::end(kAdjustmentPages));
        added = true;
    }
    part.GetParam(propImageEffect, &record, 0);
    if (m_kind == kFramePane)
        part.GetParam(propFitBlock, &fitMode, 0);
    part.GetParam(propBlockEffect, &effect, 0);
    return added ? LoadResult::boundWithNewPages : LoadResult::bound;
}

bool DibSheetModel::SelectionChanged(const CVxParts* part)
{
    if (part && Accepts(*part))
        return true;
    // Only a null selection resets the record; an unaccepted part leaves it as it was.
    if (!part)
        ResetRecord();
    if (m_kind == kPane && HasAdjustmentPages())
        m_pages = PagesOfKind(kPane);
    return false;
}

void DibSheetModel::Apply(CVxParts& part, const std::string& selectedPath) const
{
    // In kind 0 the path is set even for a metafile path, and then nothing else is written. A part
    // that does not fit the kind gets nothing.
    if (auto* picture = dynamic_cast<CVxImageParts*>(&part); picture && m_kind == kPane) {
        picture->SetPath(selectedPath);
        if (IsMetafilePath(selectedPath))
            return;
    } else if (auto* frame = dynamic_cast<CVxFrameParts*>(&part); frame && m_kind == kFramePane) {
        if (frame->IsMetafile())
            return;
    } else {
        return;
    }
    part.SetParam(propImageEffect, &record, 0);
    if (m_kind == kFramePane)
        part.SetParam(propFitBlock, &fitMode, 0);
    part.SetParam(propBlockEffect, &effect, 0);
}

// Scales the longer side to kPreviewSide and rounds the other side. Example: 1024×512 gives a
// ratio of 4, so 256×128. 300×600 gives a ratio of 2.34375, so 128×256.
DibSheetModel::Size DibSheetModel::PreviewSize(int32_t width, int32_t height)
{
    if (width <= kPreviewSide && height <= kPreviewSide)
        return {width, height};
    const double wide = double(width) / kPreviewSide;
    const double high = double(height) / kPreviewSide;
    if (wide >= high)
        return {kPreviewSide, int32_t(height / wide + 0.5)};
    return {int32_t(width / high + 0.5), kPreviewSide};
}

void DibSheetModel::SetSource(const CDIB* source)
{
    m_source = source;
    m_preview.Clear();
    if (!source || source->IsEmpty())
        return;
    const Size size = PreviewSize(source->Width(), source->Height());
    // No preview is made when the picture already fits; PagePicture then returns the source
    // itself.
    if (size == Size{source->Width(), source->Height()})
        return;
    // A side can round to 0: 10000×1 becomes 256×0. max makes it 1. A failed copy or resize leaves
    // the preview empty.
    if (!m_preview.Copy(*source) || !m_preview.Resize(std::max(size.width, 1), std::max(size.height, 1)))
        m_preview.Clear();
}

const CDIB* DibSheetModel::PagePicture() const
{
    if (!m_preview.IsEmpty())
        return &m_preview;
    if (m_source && !m_source->IsEmpty()) {
        const Size size = PreviewSize(m_source->Width(), m_source->Height());
        // A source too large whose preview could not be made shows nothing.
        return size == Size{m_source->Width(), m_source->Height()} ? m_source : nullptr;
    }
    return nullptr;
}

bool DibSheetModel::LoadSamplePicture(const std::filesystem::path& programFolder)
{
    // Cleared first, so a failed read leaves an empty sample.
    m_sample.Clear();
    DibBlock block;
    if (LoadJPEG(programFolder / "FrmSample.jpg", block) != PictureIoResult::ok)
        return false;
    return m_sample.Attach(std::move(block)) == PictureIoResult::ok;
}
