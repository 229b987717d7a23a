#pragma once
// Sheets and message capture for the user-sheet tests.
#include "paper/UserSheetEditLogic.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "tests/document/DocumentTestSupport.h"

#include <string>
#include <vector>

namespace user_sheet_test {

// Every message shown (UTF-8), answered Yes unless told otherwise.
struct Messages : doc_test::MessageLog {
    explicit Messages(int32_t answer = message_box::idYes) : MessageLog(answer) {}
};

// A user sheet of free labels (mm): x, y, width, height of each.
inline FORMDATA FreeSheet(const std::vector<DRect>& labels, double width = 210, double height = 297)
{
    UserSheetEditLogic fresh;
    FORMDATA sheet = fresh.record;
    sheet.ProductName = Sjis("free");
    sheet.LayoutKind = kFormLayoutFree;
    sheet.Width = width;
    sheet.Height = height;
    for (const DRect& r : labels) {
        FORMDATA_FREE label;
        label.x = r.left;
        label.y = r.top;
        label.width = r.right;
        label.height = r.bottom;
        sheet.Front.labels.push_back(label);
    }
    return sheet;
}

// An editor opened on an existing sheet (edit mode).
inline void OpenOn(UserSheetEditLogic& logic, const FORMDATA& sheet)
{
    logic.createFlag = 0;
    logic.record.CopyFrom(sheet);
    logic.OnInitDialog();
}

} // namespace user_sheet_test
