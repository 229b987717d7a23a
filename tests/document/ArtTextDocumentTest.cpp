// Documents holding decorated texts of both engines, one in 3-D with a
// block effect, open, draw and save back byte for byte.
#include "DocumentTestSupport.h"

#include "arttext/ArtTextParts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Cp932.h"

#include <gtest/gtest.h>

namespace {
using namespace doc_test;

CVxArtTextParts* NewText(uint8_t engine, uint16_t shape, int32_t threeD, const DPoint& at)
{
    auto* art = new CVxArtTextParts;
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = engine;
    attr.shape = shape;
    attr.threeD = threeD;
    attr.angleX = -15;
    art->SetAttr(attr);
    art->SetUnitsPerInch(254.0);
    const std::string text = cp932::FromUtf8("名刺ABC");
    EXPECT_EQ(art->SetText(&text), 1);
    art->ApplyAttrToEngine(0);
    art->SetRectPoints(DRect{at.x, at.y, at.x + 1, at.y + 1});
    art->FitNaturalSize(nullptr, nullptr);
    return art;
}

TEST(ArtTextDocument, BothEnginesAndThreeDOpenDrawAndSaveBackByteExact)
{
    TwoBlockDocument written;
    CVxPartsPage& front = written.Front();
    front.AddPart(NewText(artEngineCurve, 1, 0, {-400, -250}));
    front.AddPart(NewText(artEngineEnvelope, 7, 0, {-400, 0}));
    CVxArtTextParts* solid = NewText(artEngineEnvelope, 2, 1, {50, -100});
    solid->SetBlockEffect(BLOCK_EFFECT_PARAM{25, 4, edgeAll});
    front.AddPart(solid);
    // Shown before saving, as the program shows every card: drawing keeps
    // where the engine drew last, and that is stored.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_GT(InkOf(*front.GetPartAt(i)), 500) << i;
    const std::vector<uint8_t> first = SaveBytes(written.doc);

    TwoBlockDocument read;
    LoadBytes(read.doc, first);
    CVxPartsPage& card = read.Front();
    ASSERT_EQ(card.GetPartCount(), 3);
    int32_t threeD = 0;
    for (int32_t i = 0; i < 3; ++i) {
        auto* art = dynamic_cast<CVxArtTextParts*>(card.GetPartAt(i));
        ASSERT_NE(art, nullptr) << i;
        EXPECT_EQ(art->GetText(), cp932::FromUtf8("名刺ABC"));
        EXPECT_GT(InkOf(*art), 500) << i;
        threeD += art->Attr().threeD;
    }
    EXPECT_EQ(threeD, 1);
    EXPECT_EQ(SaveBytes(read.doc), first);
}

} // namespace
