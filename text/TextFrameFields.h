#pragma once
// What the document reads of a merge frame (text box, person-data field, QR
// object). The frame object implements it beside its part base, so the
// document can ask any part whether it is a frame bound to a person field.
#include <cstdint>
#include <string>

class TextFrameFields {
public:
    // 0 free text; 1-6 bound to a person field.
    virtual int32_t GetItemGroup() const = 0;
    // 0 text, 1 picture, 2-9 barcodes, 10 customer barcode, 12 QR code.
    virtual int32_t GetContentType() const = 0;
    // 15 is the phone-book QR item.
    virtual int32_t GetItemIndex() const = 0;
    virtual const std::string& GetFreeText() const = 0;
    // The text shown for the bound field.
    virtual const std::string& GetItemText() const = 0;

    int32_t IsPhoneBookItem() const { return GetItemIndex() == kPhoneBookItem ? 1 : 0; }
    int32_t IsBoundToPerson() const { return GetItemGroup() >= 1 && GetItemGroup() <= 6 ? 1 : 0; }

    static constexpr int32_t kPhoneBookItem = 15;

protected:
    ~TextFrameFields() = default;
};
