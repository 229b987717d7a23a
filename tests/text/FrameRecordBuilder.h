#pragma once
// Frame records written field by field in the documented layout, for the
// schemas documents hold, independent of the frame's own writer.
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace frame_test {

struct OldFrameRecord {
    uint16_t schema = 9;
    int32_t group = 0;
    int32_t contentType = 0;
    int32_t item = -1;
    std::string freeText;
    std::string itemText;
    // Bytes of the style block as stored (560 or 456 long).
    std::vector<uint8_t> style;
    int32_t isMetafile = 0;
    // Schemas 5-6: the oval flag; 7-9: the effect block as stored.
    int32_t ovalFlag = 0;
    std::vector<uint8_t> effect;
    // Content type 1 without metafile: the picture's plain form, then (schema
    // 8 and above) the polygon data.
    std::vector<uint8_t> picture;
    std::vector<std::vector<std::array<int32_t, 2>>> polygons;
    int32_t polygonCount = kPolygonsGiven; // stored count; by default the number of polygons
    static constexpr int32_t kPolygonsGiven = INT32_MIN;
    int32_t fitMode = 1;
    int32_t symbology = 0;
    int32_t checkDigit = 1;
    std::vector<int32_t> numbers;
    std::vector<uint8_t> qrSettings; // 44 bytes when the symbology is 100
    int32_t qrKind = 2;
};

inline void WriteFace(Archive& ar, const std::string& face)
{
    std::array<char, 32> field{};
    std::memcpy(field.data(), face.data(), std::min<std::size_t>(face.size(), 32));
    ar.WriteBytes(field.data(), field.size());
}

// The class header of a first object, then the record.
inline void WriteOldFrame(Archive& ar, const OldFrameRecord& r)
{
    const std::string name = "CVxFrameParts";
    ar << uint16_t(0xFFFF) << r.schema << uint16_t(name.size());
    ar.WriteBytes(name.data(), name.size());
    // Part base: points, lock, user value, hidden and flags, block effect.
    ar << uint32_t(2) << 100.0 << 200.0 << 400.0 << 300.0 << int32_t(0);
    ar << int32_t(0);
    if (ar.FileVersion() > 0x7000)
        ar << int32_t(0) << uint16_t(0);
    if (r.schema == 4)
        ar << int32_t(0) << int32_t(0);
    else if (r.schema >= 5)
        ar << int32_t(0) << int32_t(0) << uint16_t(0);
    ar << 0.0 << uint16_t(0); // angle, mirror
    ar << r.group << r.contentType << int32_t(-1) << r.item << r.freeText << r.itemText;
    ar << uint16_t(0) << 0.0 << 254.0;
    for (int i = 0; i < 8; ++i)
        ar << double(i);
    ar.WriteBytes(r.style.data(), r.style.size());
    ar << Sjis("の") << int32_t(r.numbers.size());
    if (!r.numbers.empty()) {
        ar.WriteCount(uint32_t(r.numbers.size()));
        for (int32_t n : r.numbers)
            ar << n;
    }
    ar << 100.0 << 140.0 << 10.0 << 5.0 << r.isMetafile;
    if (r.schema == 5 || r.schema == 6)
        ar << r.ovalFlag;
    if (r.schema >= 7)
        ar.WriteBytes(r.effect.data(), r.effect.size());
    ar << int32_t(0);                                                     // display format
    ar << int32_t(60) << int32_t(70) << int32_t(15) << int32_t(60) << int32_t(68) << int32_t(85) << uint32_t(0x2040F0);
    if (r.contentType == 1 && r.isMetafile == 0) {
        ar.WriteBytes(r.picture.data(), r.picture.size());
        if (r.schema >= 8) {
            ar << (r.polygonCount != r.kPolygonsGiven ? r.polygonCount : int32_t(r.polygons.size()));
            for (const auto& polygon : r.polygons) {
                ar << int32_t(polygon.size());
                for (const auto& p : polygon)
                    ar << p[0] << p[1];
            }
        }
    }
    if (r.schema > 8)
        ar << r.fitMode;
    ar << int32_t(300) << int32_t(120) << r.symbology << std::string("4901234567894") << std::string("2.54")
       << std::string("0.33");
    ar << r.checkDigit << int32_t(1) << int32_t(1) << std::string("2.5") << int32_t(100);
    ar << int32_t(0) << int32_t(0) << int32_t(0);
    WriteFace(ar, Sjis("ＭＳ 明朝"));
    if (r.symbology == 3) {
        ar << int32_t(1) << int32_t(-1);
        for (int i = 1; i < 32; ++i)
            ar << int32_t(0);
    }
    if (r.symbology == 100)
        ar.WriteBytes(r.qrSettings.data(), r.qrSettings.size());
    if (r.group == 0 && r.contentType == 12) {
        ar << r.qrKind;
        for (int i = 0; i < 10; ++i)
            ar << std::string(i == 0 ? "https://example.jp/" : "");
    }
}

} // namespace frame_test
