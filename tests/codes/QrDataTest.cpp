// QR data texts: preparation of the fields, the builders of both families,
// the checks and StripContactLabel.
#include "codes/QrData.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"

#include <gtest/gtest.h>

namespace {

// phoneBookForm picks the family of text: 0 gives MECARD-style text and 1 gives MEMORY-style text.
QR_SETTINGS Form(int32_t form)
{
    QR_SETTINGS s = MakeFreshQrSettings();
    s.phoneBookForm = form;
    return s;
}

// Fields 0, 1 and 2 hold the name, reading and first phone number, converted to CP932.
QR_DATA Contact(const std::string& name, const std::string& reading, const std::string& tel1)
{
    QR_DATA d;
    d.kind = qrContact;
    d.fields[0] = Sjis(name);
    d.fields[1] = Sjis(reading);
    d.fields[2] = Sjis(tel1);
    return d;
}

QR_DATA Of(int32_t kind, std::initializer_list<std::string> utf8Fields)
{
    QR_DATA d;
    d.kind = kind;
    std::size_t i = 0;
    for (const std::string& s : utf8Fields)
        d.fields[i++] = Sjis(s);
    return d;
}

// Results are compared in UTF-8 so the expected texts can be written readably.
std::string Utf8(const std::string& cp932Text) { return cp932::ToUtf8(cp932Text); }

TEST(QrData, ContactInBothFamilies)
{
    const QR_DATA d = Contact("甲 乙", "コウ　オツ", "00-1111-2222");
    // The name splits at the space into "甲,乙". The reading becomes half-width katakana, and the
    // hyphens leave the phone number.
    EXPECT_EQ(Utf8(BuildQrText(nullptr, Form(0), d)), "MECARD:N:甲,乙;SOUND:ｺｳ ｵﾂ;TEL:0011112222;;");
    EXPECT_EQ(Utf8(BuildQrText(nullptr, Form(1), d)), "MEMORY:\r\nNAME1:甲 乙\r\nNAME2:ｺｳ ｵﾂ\r\nTEL1:0011112222\r\n");
    // The full-width space separates the names when there is no other.
    EXPECT_EQ(Utf8(BuildQrText(nullptr, Form(0), Contact("甲　乙", "", ""))), "MECARD:N:甲,乙;;");
    // A memo alone still makes a text; the memo is escaped once.
    QR_DATA memo;
    // Field 6 is the memo; its leading spaces are trimmed.
    memo.fields[6] = "  a;b:c,d\\e";
    EXPECT_EQ(BuildQrText(nullptr, Form(0), memo), "MECARD:NOTE:a\\;b\\:c\\,d\\\\e;;");
    // The MEMORY form does not escape the memo.
    EXPECT_EQ(BuildQrText(nullptr, Form(1), memo), "MEMORY:a;b:c,d\\e\r\n");
    // A name carries exactly one backslash per special character.
    QR_DATA special = Contact("a;b c", "", "");
    special.fields[4] = "x.y@z";
    // Field 4 is the e-mail. The space in the name becomes the comma between the two name parts,
    // and the semicolon is escaped once.
    EXPECT_EQ(BuildQrText(nullptr, Form(0), special), "MECARD:N:a\\;b,c;EMAIL:x.y@z;;");
    // Characters outside JIS X 0208 leave the MECARD name, not the MEMORY one.
    EXPECT_EQ(Utf8(BuildQrText(nullptr, Form(0), Contact("髙橋", "", ""))), "MECARD:N:橋;;");
    EXPECT_EQ(Utf8(BuildQrText(nullptr, Form(1), Contact("髙橋", "", ""))), "MEMORY:\r\nNAME1:髙橋\r\n");
    // The SoftBank reading is cut to 10 bytes before escaping.
    EXPECT_EQ(Utf8(BuildQrText(nullptr, Form(1), Contact("", "ヤマダタロウジロウサブロウ", ""))),
              "MEMORY:\r\nNAME2:ﾔﾏﾀﾞﾀﾛｳｼﾞﾛ\r\n");
    // A reading with a character that has no half-width form keeps the rest.
    EXPECT_EQ(Utf8(BuildQrText(nullptr, Form(0), Contact("", "やま田", ""))), "MECARD:SOUND:ﾔﾏ;;");
}

TEST(QrData, PhoneNumbersAndMailChecks)
{
    // 25 digits are cut to 24 and pass; 13 full-width digits are 26 bytes.
    const std::string digits25(25, '1');
    EXPECT_EQ(BuildQrText(nullptr, Form(0), Contact("", "", digits25)), "MECARD:TEL:" + std::string(24, '1') + ";;");
    // 13 full-width digits are 26 bytes. The check fails and the whole text is empty.
    EXPECT_EQ(BuildQrText(nullptr, Form(0), Contact("", "", "１２３４５６７８９０１２３")), "");
    // Parentheses are dropped, while the full-width # and the * stay.
    EXPECT_EQ(Utf8(BuildQrText(nullptr, Form(0), Contact("", "", "＃１２(3)*"))), "MECARD:TEL:＃１２3*;;");
    QR_DATA bad = Contact("甲", "", "");
    bad.fields[4] = "a(b@c";
    EXPECT_EQ(BuildQrText(nullptr, Form(0), bad), "");
    // A 61-character mail address is refused, and no text is built.
    bad.fields[4] = std::string(61, 'a');
    EXPECT_EQ(BuildQrText(nullptr, Form(0), bad), "");
    EXPECT_TRUE(IsPhoneText(Sjis("03-(1234)#*０１－＃＊（）")));
    EXPECT_FALSE(IsPhoneText("03 1234"));
    EXPECT_TRUE(IsMailText("a.b+c@d-e.jp"));
    // Each of these characters makes a mail address invalid.
    for (const char* bad : {"a`b", "a|b", "a#b", "a<b", "a>b", "a{b", "a}b", "a[b", "a]b", "a)b", "a\"b", "a\\b", "a'b", "a b"})
        EXPECT_FALSE(IsMailText(bad)) << bad;
    EXPECT_FALSE(IsSingleByteText(Sjis("ｱア")));
    EXPECT_TRUE(IsUrlText("https://example.jp/?a=1"));
    EXPECT_FALSE(IsUrlText("https://example.jp/ a"));
    // A reading that is not single-byte after preparation fails in the check.
    QR_DATA reading;
    reading.fields[1] = Sjis("漢");
    EXPECT_FALSE(CheckQrFields(reading));
    EXPECT_FALSE(HasQrData(QR_DATA{}));
}

TEST(QrData, MailBookmarkAndText)
{
    // The empty subject is omitted, and the body's semicolon is escaped.
    EXPECT_EQ(BuildQrText(nullptr, Form(0), Of(qrMail, {"abc", "", "x;y"})), "MATMSG:TO:abc;BODY:x\\;y;;");
    // The MAILTO form puts the body before the subject.
    EXPECT_EQ(BuildQrText(nullptr, Form(1), Of(qrMail, {"abc", "sub", "body"})),
              "MAILTO:abc\r\nBODY:body\r\nSUBJECT:sub\r\n");
    EXPECT_EQ(BuildQrText(nullptr, Form(0), Of(qrMail, {"", "sub", "body"})), "");
    // The subject is cut to 100 bytes, never inside a character.
    const std::string subject = BuildQrText(nullptr, Form(1), Of(qrMail, {"a@b", std::string(49, 'x') + "あいう" + std::string(60, 'y'), ""}));
    // 49 x's and three two-byte characters make 55 bytes, so 45 y's fill the subject to exactly
    // 100.
    EXPECT_EQ(subject, "MAILTO:a@b\r\nSUBJECT:" + std::string(49, 'x') + Sjis("あいう") + std::string(45, 'y') + "\r\n");
    // The MECARD form escapes the colon inside the URL as well.
    EXPECT_EQ(BuildQrText(nullptr, Form(0), Of(qrBookmark, {"http://a.jp/", "T;t"})), "MEBKM:TITLE:T\\;t;URL:http\\://a.jp/;;");
    // The MEMORY form trims the URL's leading space and drops the title.
    EXPECT_EQ(BuildQrText(nullptr, Form(1), Of(qrBookmark, {" http://a.jp/", "title"})), "http://a.jp/\r\n");
    EXPECT_EQ(BuildQrText(nullptr, Form(0), Of(qrBookmark, {"", "title"})), "");
    EXPECT_EQ(BuildQrText(nullptr, Form(1), Of(qrBookmark, {"", "title"})), "");
    // Form 2 leaves plain text exactly as given, spaces included.
    EXPECT_EQ(BuildQrText(nullptr, Form(2), Of(qrText, {" a;b,c "})), " a;b,c ");
    EXPECT_EQ(BuildQrText(nullptr, Form(0), Of(qrText, {"a;b,c"})), "a\\;b\\,c");
    // An unknown kind builds no text.
    EXPECT_EQ(BuildQrText(nullptr, Form(0), Of(7, {"a"})), "");
}

TEST(QrData, TrialRenderingLeavesTheCallersRecords)
{
    QImage image(10, 10, QImage::Format_RGB32);
    GdiDC dc(image);
    QR_SETTINGS s = MakeFreshQrSettings();
    s.version = 1;
    const QR_DATA d = Of(qrText, {std::string(150, 'a')});
    const QR_SETTINGS before = s;
    // With a DC, the text is tried in version 1. The text still comes back whole, and the settings
    // passed in compare equal afterwards.
    EXPECT_EQ(BuildQrText(&dc, s, d), std::string(150, 'a'));
    EXPECT_EQ(s, before);
}

TEST(QrData, EscapingKeepsDoubleByteTrailBytes)
{
    // The CP932 trail byte of 表 equals the backslash. Only the separate backslash and the
    // semicolon may be escaped.
    std::string text = Sjis("表\\;");
    EscapeQrField(text, false);
    EXPECT_EQ(text, Sjis("表") + "\\\\\\;");
    std::string mail = Sjis("アabc@x");
    // The double-byte katakana is removed from the MECARD mail.
    EscapeMecardMail(mail);
    EXPECT_EQ(mail, "abc@x");
}

// Each case strips a label for a language and field: field 0 is phone, 1 mobile and 2 mail. A bare
// label or one without a recognized separator stays. "TEL/FAX:" is removed whole rather than just
// "TEL".
TEST(StripContactLabel, RemovesTheLongestLabel)
{
    const struct {
        int32_t language, field;
        const char* value;
        const char* expected;
    } cases[] = {
        {0, 0, "TEL:00-1111", "00-1111"},
        {0, 0, "TEL", "TEL"},
        {0, 0, "FAX 00", "FAX 00"},
        {0, 0, "TEL/FAX:03-1111", "03-1111"},
        {0, 0, "電話:03-1111", "03-1111"},
        {0, 0, "", ""},
        {0, 1, "携帯電話:090", "090"},
        {0, 2, "電子メール:a@b", "a@b"},
        {1, 2, "mail to abc", "abc"},
        {1, 1, "Mobile Phone:090", "090"},
        {1, 0, "tel.03", "03"},
        {1, 0, "(none)", "(none)"},
        {1, 0, "Tel", "Tel"},
        {0, 0, "tel03", "03"},
    };
    for (const auto& c : cases) {
        std::string value = Sjis(c.value);
        StripContactLabel(c.language, c.field, value);
        EXPECT_EQ(Utf8(value), c.expected) << c.value;
    }
}

} // namespace
