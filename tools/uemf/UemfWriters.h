#pragma once
// Small writers of EMF and WMF files over libuemf, for the metafile tests'
// fixtures and the collection generator's vector pictures: one call per
// record, objects tracked by the library's handle tables.
#include <uemf.h>
#include <uwmf.h>

#include <cstdint>
#include <initializer_list>
#include <filesystem>
#include <string>
#include <vector>

namespace uemf_write {

// A 24-bit bottom-up DIB: colours given top row first as 0xRRGGBB.
struct Dib {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<char> bits;
    U_BITMAPINFO info{};
    Dib(int32_t w, int32_t h, const std::vector<uint32_t>& rgbTopDown);
};

class EmfWriter {
public:
    // A picture of width x height logical units at 1 unit per device pixel
    // of a 100 dpi reference device.
    EmfWriter(const std::filesystem::path& path, int32_t width, int32_t height);
    ~EmfWriter();
    void Add(char* record);
    uint32_t Pen(uint32_t style, int32_t width, uint32_t rgb);
    uint32_t ExtPen(uint32_t style, int32_t width, uint32_t rgb);
    uint32_t Brush(uint32_t style, uint32_t rgb, int32_t hatch = 0);
    uint32_t PatternBrush(const Dib& dib);
    uint32_t Font(int32_t height, const char* faceUtf8, int32_t escapement = 0, uint8_t charset = 128);
    void Select(uint32_t handle);
    void Delete(uint32_t handle);
    // EXTTEXTOUTW with one advance per UTF-16 unit.
    void Text(int32_t x, int32_t y, const char* utf8, const std::vector<uint32_t>& dx, uint32_t options = 0,
              U_RECTL rect = {0, 0, -1, -1});
    // EXTTEXTOUTA of bytes in the selected font's code page, one advance per byte.
    void TextA(int32_t x, int32_t y, const std::string& bytes, const std::vector<uint32_t>& dx);
    void Finish();

private:
    EMFTRACK* m_track = nullptr;
    EMFHANDLES* m_handles = nullptr;
    bool m_finished = false;
};

class WmfWriter {
public:
    // With a placeable header of width x height logical units at unitsPerInch.
    WmfWriter(const std::filesystem::path& path, int32_t width, int32_t height, int32_t unitsPerInch);
    ~WmfWriter();
    void Add(char* record);
    // A record of 16-bit parameters built here (the library writes the
    // viewport extent record with the window extent's function number).
    void Raw(uint16_t function, std::initializer_list<int16_t> params);
    uint32_t Pen(uint16_t style, uint16_t width, uint32_t rgb);
    uint32_t Brush(uint16_t style, uint32_t rgb, uint16_t hatch = 0);
    uint32_t PatternBrush(const Dib& dib);
    uint32_t Font(int16_t height, const char* faceCp932, uint8_t charset = 128);
    void Select(uint32_t handle);
    void Delete(uint32_t handle);
    // EXTTEXTOUT without options; the spacing array (one advance per byte)
    // only when dx is not empty.
    void ExtText(int16_t x, int16_t y, const std::string& bytes, const std::vector<int16_t>& dx);
    void Finish();

private:
    WMFTRACK* m_track = nullptr;
    WMFHANDLES* m_handles = nullptr;
    bool m_finished = false;
};

U_COLORREF Rgb(uint32_t rgb);
U_RECTL RectL(int32_t l, int32_t t, int32_t r, int32_t b);
U_POINTL Pt(int32_t x, int32_t y);
U_RECT16 Rect16(int16_t l, int16_t t, int16_t r, int16_t b);
U_POINT16 Pt16(int16_t x, int16_t y);

} // namespace uemf_write
