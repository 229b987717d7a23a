#pragma once
// The figure-parts file of ready-made outlines ("KadriT5.pts" in the program
// folder): an archive string "LumoParts", version 1, a record count of
// 1-255, then the records. Each record is a name, a kind (1 Bezier curve,
// anything else polyline), a closing flag and its points in a 256 × 256
// space, y downwards.
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Archive;
class CVxParts;

struct PARTS_SHAPE {
    std::string name;
    int32_t kind = 0;
    int32_t closed = 0;
    std::vector<POINT> points;

    static constexpr int32_t kBezier = 1;

    // Reads (the points read before are freed first) or writes the record.
    // A point count that the bytes left cannot hold is damage; a count that
    // leaves no drawable shape (a Bezier curve needs 3k + 1 points and at
    // least one segment, a closed polyline 3 points, an open one 2) is read
    // as it is and makes no shape.
    void Serialize(Archive& ar);
    void FreePoints() { points.clear(); }
};

namespace stock_shapes {

constexpr const char* kFileName = "KadriT5.pts";
constexpr const char* kSignature = "LumoParts";
constexpr int32_t kVersion = 1;
constexpr int32_t kMaxRecords = 255;

// Reads the records of a figure-parts file; false (records empty) for a
// wrong signature, version or count and for damaged or cut records.
bool ReadPartsFile(Archive& ar, std::vector<PARTS_SHAPE>& records);
bool ReadPartsBytes(std::span<const uint8_t> bytes, std::vector<PARTS_SHAPE>& records);
bool ReadPartsFile(const std::filesystem::path& path, std::vector<PARTS_SHAPE>& records);
// The whole file of the records.
std::vector<uint8_t> WritePartsBytes(const std::vector<PARTS_SHAPE>& records);

// Whether the record's points make a shape of its kind (see Serialize).
bool MakesShape(const PARTS_SHAPE& record);

// The record as a curve or polyline of the same numbers in document units,
// marked as a stock shape: a closed Bezier takes its points as they are,
// an open one its last point and its first twice more; a closed polyline
// drops its repeated closing point. Null for a record of too few points.
std::unique_ptr<CVxParts> MakeStockShape(const PARTS_SHAPE& record);

} // namespace stock_shapes
