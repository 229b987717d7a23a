// A document holding free text objects opens and saves back byte for byte;
// an empty text object is dropped when its card is loaded.
#include "tests/document/DocumentTestSupport.h"
#include "tests/text_object/TextTestSupport.h"

#include <gtest/gtest.h>

using namespace doc_test;
using namespace text_test;

TEST(TextDocument, CardWithTextObjectsSavesBackByteExact)
{
    TwoBlockDocument made;
    CVxPartsPage& card = made.Front();
    card.AddPart(MakeText("名刺の文字\n二行目", {-400, -250, 0, -100}).release());
    auto vertical = MakeText("縦書き", {100, -250, 200, 100}, CVxTextParts::kVertical, 1);
    vertical->SetAngle(30);
    card.AddPart(vertical.release());
    card.AddPart(MakeText("", {0, 0, 100, 100}).release()); // stays empty

    const std::vector<uint8_t> first = SaveBytes(made.doc);
    CKadri7Doc read;
    read.SetAppServices(&made.app);
    LoadBytes(read, first);
    const CVxPartsPage& loaded = *read.FrontCards()[0];
    ASSERT_EQ(loaded.GetPartCount(), 2);
    auto* text = dynamic_cast<CVxTextParts*>(loaded.GetPartAt(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), Sjis("名刺の文字\n二行目"));
    auto* turned = dynamic_cast<CVxTextParts*>(loaded.GetPartAt(0)); // the last added is first
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->GetDirection(), CVxTextParts::kVertical);
    EXPECT_EQ(turned->GetAngle(), 30);

    const std::vector<uint8_t> second = SaveBytes(read);
    CKadri7Doc again;
    again.SetAppServices(&made.app);
    LoadBytes(again, second);
    EXPECT_EQ(SaveBytes(again), second);
}
