#pragma once
// CVxCustomerBarParts: the postal customer barcode on a card: a postal code
// and address code drawn by the barcode library, sized by one point size
// (8.0 to 11.5) from which its bar height and width follow.
#include "codes/CodeParts.h"
#include "codes/CustomerBarcode.h"

class CVxCustomerBarParts : public CVxCodeParts {
    KADRI_DECLARE_CLASS(CVxCustomerBarParts)
public:
    CVxCustomerBarParts();
    CVxCustomerBarParts(const CVxCustomerBarParts& other);
    ~CVxCustomerBarParts() override;

    // The rectangle form, the box, data, point size and tooSmall; the size
    // texts are derived again after reading.
    void Serialize(Archive& ar) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;

    // (width + 40 - 1, height + 40 - 1): 133 bars and the long-bar height
    // of the point size with 2 mm around; 837 x 75 at 10 points.
    CodeSize GetNaturalSize();
    // The point size fitted to a box (a side of 0 counts as 1); tooSmall
    // when the code still exceeds it. Low half 1; high half 1 when the width fits.
    int64_t FitToBox(int32_t& width, int32_t& height);

    CodeSize NaturalSizeOnScreen() override { return GetNaturalSize(); }
    void FitToBoxOnScreen(int32_t width, int32_t height) override { FitToBox(width, height); }
    // The natural size, and tooSmall cleared while the point size lies in 8.0-11.5.
    void SetStandardRatio() override;
    int32_t CanFlip() override { return 0; }
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    int32_t GetParam(int32_t, void*, int32_t) override { return 0; }
    int32_t SetParam(int32_t, const void*, int32_t) override { return 0; }

    CustomerBarcode code;
};
