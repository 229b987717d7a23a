// The archive form of the sheet record. Every layout from version 768
// ("3.0") up is read; fields are gated by the version word that comes first.
// The newest layout, 1282, is always written.
#include "paper/FormData.h"

#include "platform/core/Archive.h"

namespace {
// Layouts of exactly this version lack the wizard name, the fifth type value and each label's disc
// kind and inner diameter; every test below is "version > kVersion30", so any later layout has
// them.
constexpr uint16_t kVersion30 = 768;
constexpr uint16_t kVersion51 = 1281;

// Bytes that each stored item takes at least, for bounding counts.
constexpr uint64_t kDecoBytes = 36;      // plain-sheet guide line
// A label's guide line takes 4 bytes of shape, 4 of padding and four 8-byte doubles (40 bytes); a
// plain-sheet guide has no padding, which gives 36.
constexpr uint64_t kPaddedDecoBytes = 40; // guide line inside a label

// A list of numbers: a count, then the values.
template <class T>
void StoreValues(Archive& ar, const std::vector<T>& values)
{
    ar.WriteCount(uint32_t(values.size()));
    for (const T v : values)
        ar << v;
}

template <class T>
void LoadValues(Archive& ar, std::vector<T>& values)
{
    // The vector is sized before the values are read in place, so a read failure leaves it holding
    // the checked count of entries.
    values.resize(ar.ReadCheckedCount(sizeof(T)));
    for (T& v : values)
        ar >> v;
}

// Plain-sheet guide lines are stored without the padding word that StoreGuides writes.
void StoreDeco(Archive& ar, const FORMDATA_DECO& deco) { ar << deco.shape << deco.x1 << deco.y1 << deco.x2 << deco.y2; }

void LoadDeco(Archive& ar, FORMDATA_DECO& deco) { ar >> deco.shape >> deco.x1 >> deco.y1 >> deco.x2 >> deco.y2; }

// Guide lines of a label: a count, then 40-byte records (int32 shape, 4
// bytes of padding, four doubles).
void StoreGuides(Archive& ar, const FormGuides& guides)
{
    ar.WriteCount(uint32_t(guides.size()));
    for (const FORMDATA_DECO& deco : guides) {
        // The zero word pads the shape to 8 bytes, so each record is the 40 bytes that LoadGuides
        // expects.
        ar << deco.shape << uint32_t(0) << deco.x1 << deco.y1 << deco.x2 << deco.y2;
    }
}

void LoadGuides(Archive& ar, FormGuides& guides)
{
    const uint32_t count = ar.ReadCheckedCount(kPaddedDecoBytes);
    guides.resize(count);
    // The padding word is read only to skip it; its value is not checked.
    uint32_t padding = 0;
    for (FORMDATA_DECO& deco : guides)
        ar >> deco.shape >> padding >> deco.x1 >> deco.y1 >> deco.x2 >> deco.y2;
}

void StoreBase(Archive& ar, const FormLabelBase& label)
{
    // Always writes the disc kind and inner diameter of the newest layout, 12 bytes more than a
    // version-768 reader expects.
    ar << label.shape << label.width << label.height << label.discKind << label.innerDiameter;
}

void LoadBase(Archive& ar, FormLabelBase& label, uint16_t version)
{
    ar >> label.shape >> label.width >> label.height;
    // In a version-768 record the label keeps its defaults: discKind kFormNotSet and innerDiameter
    // 0, since LoadList loads into a fresh item.
    if (version > kVersion30)
        ar >> label.discKind >> label.innerDiameter;
}

// Record order: base, column positions, row positions, guide lines; LoadLabel reads in the same
// order.
void StoreLabel(Archive& ar, const FORMDATA_FIXED& block)
{
    StoreBase(ar, block);
    StoreValues(ar, block.columns);
    StoreValues(ar, block.rows);
    StoreGuides(ar, block.guides);
}

void LoadLabel(Archive& ar, FORMDATA_FIXED& block, uint16_t version)
{
    LoadBase(ar, block, version);
    LoadValues(ar, block.columns);
    LoadValues(ar, block.rows);
    LoadGuides(ar, block.guides);
}

void StoreLabel(Archive& ar, const FORMDATA_FREE& label)
{
    StoreBase(ar, label);
    ar << label.x << label.y;
    StoreGuides(ar, label.guides);
}

void LoadLabel(Archive& ar, FORMDATA_FREE& label, uint16_t version)
{
    LoadBase(ar, label, version);
    ar >> label.x >> label.y;
    LoadGuides(ar, label.guides);
}

void StoreLabel(Archive& ar, const FORMDATA_DECO& deco) { StoreDeco(ar, deco); }

void LoadLabel(Archive& ar, FORMDATA_DECO& deco, uint16_t) { LoadDeco(ar, deco); }

// The newer minimums are 12 bytes larger than the version-768 ones: the disc kind (4) and the
// inner diameter (8).
uint64_t MinLabelBytes(const FORMDATA_FIXED*, uint16_t version) { return version > kVersion30 ? 38 : 26; }
uint64_t MinLabelBytes(const FORMDATA_FREE*, uint16_t version) { return version > kVersion30 ? 50 : 38; }
uint64_t MinLabelBytes(const FORMDATA_DECO*, uint16_t) { return kDecoBytes; }

template <class T>
void StoreList(Archive& ar, const std::vector<T>& list)
{
    for (const T& item : list)
        StoreLabel(ar, item);
}

// Reads count label records and keeps the first keep of them.
template <class T>
void LoadList(Archive& ar, std::vector<T>& list, int32_t count, int32_t keep, uint16_t version)
{
    // Zero or a negative count reads nothing and leaves the list untouched.
    if (count <= 0)
        return;
    // Rejects a count that cannot fit in the bytes left before any record is read; for example,
    // 120 bytes left and newer free labels of at least 50 bytes allow at most 2.
    if (uint64_t(count) > ar.BytesLeft() / MinLabelBytes(static_cast<const T*>(nullptr), version))
        ar.Fail(ArchiveException::endOfFile);
    for (int32_t i = 0; i < count; ++i) {
        T item;
        LoadLabel(ar, item, version);
        // Records past keep are still read so that the archive position moves past them, then
        // dropped.
        if (i < keep)
            list.push_back(std::move(item));
    }
}
} // namespace

// Counts stored records, not labels: a fixed grid gives its number of blocks, whatever their
// column and row counts.
int32_t FORMDATA::SideCount(const FormSide& side) const
{
    if (IsFixed())
        return int32_t(side.blocks.size());
    if (IsFree())
        return int32_t(side.labels.size());
    return int32_t(side.sheetGuides.size());
}

void FORMDATA::StoreSide(Archive& ar, const FormSide& side) const
{
    // The count comes first; Serialize reads it before calling LoadSide.
    ar << SideCount(side);
    if (IsFixed())
        StoreList(ar, side.blocks);
    else if (IsFree())
        StoreList(ar, side.labels);
    else
        StoreList(ar, side.sheetGuides);
}

void FORMDATA::LoadSide(Archive& ar, FormSide& side, int32_t count, int32_t keep, uint16_t version)
{
    if (IsFixed())
        LoadList(ar, side.blocks, count, keep, version);
    else if (IsFree())
        LoadList(ar, side.labels, count, keep, version);
    else
        LoadList(ar, side.sheetGuides, count, keep, version);
    // The limit is checked after loading: for a fixed grid it is the sum of columns times rows
    // over the blocks. On a plain sheet the labels list stays empty after Clear, so this is 0.
    const int64_t labels = IsFixed() ? side.BlockLabelCount() : int64_t(side.labels.size());
    if (labels > kMaxFormLabels)
        ar.Fail(ArchiveException::badIndex);
}

void FORMDATA::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        // The constant is written, not the Version member, so the stored version always matches
        // the layout written after it.
        ar << kFormVersion << GroupName << CompanyName << ProductName << SheetUse << SheetSurfaces << WizardName;
        ar << UnitCode << LayoutKind << PaperSize << Orientation << FifthType << Width << Height;
        StoreValues(ar, MEDIATYPEE);
        StoreValues(ar, MEDIATYPEC);
        StoreValues(ar, BACKMEDIATYPEE);
        StoreValues(ar, BACKMEDIATYPEC);
        StoreSide(ar, Front);
        StoreSide(ar, Back);
        return;
    }
    // Clear comes first so that the fields an older layout lacks keep Clear's values.
    Clear();
    uint16_t version = 0;
    ar >> version >> GroupName >> CompanyName >> ProductName >> SheetUse >> SheetSurfaces;
    if (version > kVersion30)
        ar >> WizardName;
    ar >> UnitCode >> LayoutKind >> PaperSize >> Orientation;
    if (version > kVersion30)
        ar >> FifthType;
    ar >> Width >> Height;
    // Only the 1282 layout has media lists; older archives leave them empty.
    if (version >= kFormVersion) {
        LoadValues(ar, MEDIATYPEE);
        LoadValues(ar, MEDIATYPEC);
        LoadValues(ar, BACKMEDIATYPEE);
        LoadValues(ar, BACKMEDIATYPEC);
    }
    int32_t front = 0;
    ar >> front;
    LoadSide(ar, Front, front, front, version);
    // Layouts before 1281 hold no back side, and Back stays empty.
    if (version >= kVersion51) {
        // Only as many back labels as front labels are kept.
        int32_t back = 0;
        ar >> back;
        // Passing front as keep bounds the back side by the front's record count (blocks, labels
        // or guides), not by its label count.
        LoadSide(ar, Back, back, front, version);
    }
    // The record now holds the newest layout, whatever version was read.
    Version = kFormVersion;
}
