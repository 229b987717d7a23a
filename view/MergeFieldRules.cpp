/*
 * Builds merge-field samples and binds frames to fields. BuildPhoneBookSample joins a record's
 * name and non-empty contact values with commas. FindSample scans the persons chosen for printing
 * for the first non-empty value. MakeFrame first sets a new frame's content kind: QR for rows with
 * a phone-book form, or picture for picture items. It then hands the frame to BindFrame, which
 * sets group, text and item and reloads a picture only when the frame moves from one picture item
 * to a different one.
 */
#include "view/MergeFieldRules.h"

#include "persons/ProfileStore.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/PersonFieldSource.h"

namespace merge_field {

namespace {
constexpr int32_t kFirstPictureItem = 2;
constexpr int32_t kLastPictureItem = 4;
constexpr int32_t kEnglish = 1;

// Items 2-4 are the person's pictures in the name groups only; in the
// personal and company groups they are text fields (address 2, telephone...).
bool IsPictureItem(int32_t group, int32_t item)
{
    // For example, group frameNameJapanese with item 3 is a picture item; the same group with item
    // 5, or any item of another group, is not.
    return (group == frameNameJapanese || group == frameNameEnglish) && item >= kFirstPictureItem &&
           item <= kLastPictureItem;
}
} // namespace

std::string BuildPhoneBookSample(const PROFILE_RECORD& record, int32_t group, int32_t language)
{
    std::string sample = CProfileStore::GetQrName(record, language);
    // Empty values are skipped, so there are no doubled commas. For example, name "A", an empty
    // reading and telephone "1" give "A,1". The name always comes first, even when empty.
    for (const std::string& value :
         {CProfileStore::GetQrReading(record, language), CProfileStore::GetQrTel(record, group, language),
          CProfileStore::GetQrMobile(record, group, language), CProfileStore::GetQrMail(record, group, language)})
        if (!value.empty())
            sample += "," + value;
    return sample;
}

std::string FindSample(const PersonFieldSource* persons, const FRAME_ITEM& row)
{
    if (!persons)
        return {};
    for (int32_t n = 0; n < persons->GetCount(); ++n) {
        if (!persons->IsChosen(n))
            continue;
        // A row with a form (form >= 0) is a phone-book field, sampled as a whole. Any other row
        // reads the single field at storeIndex.
        const std::string value = row.form >= 0
                                      ? persons->GetPhoneBookSample(n, row.storeGroup, row.language)
                                      : persons->GetField(n, row.storeGroup, row.language, row.storeIndex, 0);
        if (!value.empty())
            return value;
    }
    return {};
}

bool BindFrame(CVxFrameParts& frame, const FRAME_ITEM& row, const std::string& sample)
{
    const int32_t previousGroup = frame.GetItemGroup();
    const int32_t previousItem = frame.GetItemIndex();
    const std::string previousText = frame.GetItemText();
    frame.SetItemGroup(row.group);
    frame.SetItemText(sample);
    frame.SetItemIndex(row.item);
    bool pictureChanged = false;
    // The picture is reloaded only when both the old and the new binding are picture items and the
    // item differs. Rebinding to the same picture item keeps the frame's current content.
    if (IsPictureItem(previousGroup, previousItem) && IsPictureItem(row.group, row.item) && previousItem != row.item) {
        // The frame still shows the old picture: SetContent loads the new one.
        frame.SetItemText(previousText);
        frame.SetContent(contentPicture, sample, 1, 0);
        pictureChanged = true;
    }
    // English rows clear bit 0 of nameArrange and zero the conversion and layout flags listed
    // here, whatever the frame had before.
    if (row.language == kEnglish) {
        FRAME_TEXT_STYLE& style = frame.Style();
        style.nameArrange &= ~1;
        style.toFullWidth = style.toKanjiDigits = style.reserved156 = 0;
        style.kanjiVerticalOnly = style.hyphenReplace = style.lotNumbersHorizontal = 0;
    }
    // Only phone-book rows set the QR form; other rows leave the barcode settings as they are.
    if (row.form >= 0)
        frame.Barcode().qr.phoneBookForm = row.form;
    return pictureChanged;
}

CVxFrameParts* MakeFrame(const FRAME_ITEM& row, const std::string& sample)
{
    // The frame is made with new and returned as a raw pointer; the caller owns it.
    auto* frame = new CVxFrameParts;
    if (row.form >= 0)
        frame->SetContent(contentQr, sample, 1, 0);
    else if (IsPictureItem(row.group, row.item))
        frame->SetContent(contentPicture, sample, 1, 0);
    BindFrame(*frame, row, sample);
    return frame;
}

} // namespace merge_field
