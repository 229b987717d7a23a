// The data checks of the symbologies on CP932 bytes.
#include "codes/BarcodeCheckSub.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

namespace {

const std::string kMarker(1, char(0xDB));

TEST(BarcodeCheck, LinearTexts)
{
    const CBarcodeCheckSub check;
    EXPECT_EQ(check.IsDigits(""), 1);
    EXPECT_EQ(check.IsDigits("0123456789"), 1);
    EXPECT_EQ(check.IsDigits("12a"), 0);
    EXPECT_EQ(check.IsDigits(Sjis("１")), 0);
    EXPECT_EQ(check.IsCode39Text("ABC-. $/+%09"), 1);
    EXPECT_EQ(check.IsCode39Text("abc"), 0);
    EXPECT_EQ(check.IsCode39Text("A*B"), 0);
    EXPECT_EQ(check.IsCode128Text("Az {|}~!", 0), 1);
    EXPECT_EQ(check.IsCode128Text("A" + kMarker + "B" + kMarker, 2), 1);
    EXPECT_EQ(check.IsCode128Text("A" + kMarker + "B" + kMarker, 1), 0);
    EXPECT_EQ(check.IsCode128Text(Sjis("ア"), 0), 0);
    // A typed half-width ro is the marker byte and counts as one.
    EXPECT_EQ(check.IsCode128Text(Sjis("ﾛ"), 1), 1);
    // The trail byte of a double-byte character is not a marker.
    EXPECT_EQ(check.CountMarkersEquals("\x88\xDB", 0), 1);
    EXPECT_EQ(check.IsAddressCode(""), 1);
    EXPECT_EQ(check.IsAddressCode("3-28-3AZ"), 1);
    EXPECT_EQ(check.IsAddressCode("3-28-3a"), 0);
    EXPECT_EQ(check.IsPostalCodeHead("1540023"), 1);
    EXPECT_EQ(check.IsPostalCodeHead("15400233-28"), 1);
    EXPECT_EQ(check.IsPostalCodeHead("154002"), 0);
    EXPECT_EQ(check.IsPostalCodeHead("154-0023"), 0);
}

TEST(BarcodeCheck, Nw7WithItsMessages)
{
    const CBarcodeCheckSub check;
    std::vector<std::string> shown;
    message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        shown.push_back(request.text);
        return int32_t(message_box::idOk);
    });
    EXPECT_EQ(check.IsNw7Text("A123B", 1), 1);
    EXPECT_EQ(check.IsNw7Text("a-$:/.+d", 1), 1);
    EXPECT_EQ(check.IsNw7Text("", 1), 1);
    EXPECT_EQ(check.IsNw7Text("C", 1), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(check.IsNw7Text("A12", 1), 0);
    EXPECT_EQ(check.IsNw7Text("A1*2B", 1), 0);
    EXPECT_EQ(check.IsNw7Text(Sjis("A漢B"), 1), 0);
    EXPECT_EQ(check.IsNw7Text("A12", 0), 0);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], string_table::Load(42013));
    EXPECT_EQ(shown[1], string_table::Load(42012));
    EXPECT_EQ(shown[2], string_table::Load(42012));
    EXPECT_EQ(cp932::ToUtf8(shown[0]), "最初と最後のコードが、「ABCD」のいずれかではありません");
}

TEST(BarcodeCheck, QrKanjiRanges)
{
    const CBarcodeCheckSub check;
    EXPECT_EQ(check.IsQrText(Sjis("漢字ｶﾅABC①")), 1);
    EXPECT_EQ(check.IsQrText("\x81\x3F"), 0);   // below the first trail
    EXPECT_EQ(check.IsQrText("\xEA\xA4"), 1);   // last character of the area
    EXPECT_EQ(check.IsQrText("\xEA\xA5"), 0);
    EXPECT_EQ(check.IsQrText("\xF0\x40"), 0);   // user-defined area
    EXPECT_EQ(check.IsQrText("\xED\x40"), 0);   // NEC-selected extensions
    EXPECT_EQ(check.IsQrText(Sjis("髙")), 0);   // IBM extensions (0xFA-0xFC)
    EXPECT_EQ(check.IsQrText("\x88"), 0);       // a lead byte at the end
}

} // namespace
