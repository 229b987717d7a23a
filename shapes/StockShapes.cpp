/*
 * Reads and writes the figure-parts file of stock outlines and turns its records into drawable
 * parts. A file is a signature string, a version and a record count, then each PARTS_SHAPE record
 * through Serialize, which both stores and loads depending on the archive. All loading funnels
 * into ReadPartsFile(Archive&), which the byte-span and path overloads wrap; a bad header or an
 * ArchiveException leaves the records empty and answers false. MakeStockShape first asks
 * MakesShape whether the point count suits the kind, then builds a Bezier curve or a polyline part
 * from the points.
 */
#include "shapes/StockShapes.h"

#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "shapes/BezierParts.h"
#include "shapes/PolyParts.h"

void PARTS_SHAPE::Serialize(Archive& ar)
{
    // The point count goes out as a uint32 ahead of the points, because the loading side reads it
    // to size the vector.
    if (ar.IsStoring()) {
        ar << name << kind << closed << uint32_t(points.size());
        for (const POINT& p : points)
            ar << p.x << p.y;
        return;
    }
    // The old points are cleared first, so the record never mixes points from an earlier read with
    // this one.
    FreePoints();
    uint32_t count = 0;
    // A record whose points make no shape of its kind is read all the
    // same (it makes nothing when inserted), so the others stay usable.
    ar >> name >> kind >> closed >> count;
    // The 8 bytes per point are checked against what the archive still holds before resize, so a
    // damaged count cannot size the vector first; the 64-bit product keeps count × 8 from
    // wrapping.
    ar.RequireBytes(uint64_t(count) * 8);
    points.resize(count);
    for (POINT& p : points)
        ar >> p.x >> p.y;
}

namespace stock_shapes {

bool MakesShape(const PARTS_SHAPE& record)
{
    const std::size_t count = record.points.size();
    if (record.kind == PARTS_SHAPE::kBezier)
        return count >= (record.closed ? 7u : 4u) && (count - 1) % 3 == 0;
    // Any kind other than kBezier counts as a polyline.
    return count >= (record.closed ? 3u : 2u);
}

bool ReadPartsFile(Archive& ar, std::vector<PARTS_SHAPE>& records)
{
    records.clear();
    try {
        const std::string signature = ar.ReadString();
        int32_t version = 0;
        ar >> version;
        // Signature and version are checked before anything is sized; records were cleared above,
        // so a false answer leaves them empty.
        if (signature != kSignature || version != kVersion)
            return false;
        int32_t count = 0;
        ar >> count;
        // Zero, negative or over-255 counts are refused before resize, so a damaged count never
        // sizes the vector.
        if (count < 1 || count > kMaxRecords)
            return false;
        records.resize(std::size_t(count));
        for (PARTS_SHAPE& record : records)
            record.Serialize(ar);
        return true;
    } catch (const ArchiveException&) {
        records.clear();
        return false;
    }
}

bool ReadPartsBytes(std::span<const uint8_t> bytes, std::vector<PARTS_SHAPE>& records)
{
    MemoryStream stream(bytes.data(), bytes.size());
    Archive ar(stream, Archive::Mode::load);
    return ReadPartsFile(ar, records);
}

bool ReadPartsFile(const std::filesystem::path& path, std::vector<PARTS_SHAPE>& records)
{
    // Cleared here too, because opening the file can throw before the inner overload runs.
    records.clear();
    try {
        FileStream stream(path, FileStream::Mode::read);
        Archive ar(stream, Archive::Mode::load, path.string());
        return ReadPartsFile(ar, records);
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<uint8_t> WritePartsBytes(const std::vector<PARTS_SHAPE>& records)
{
    MemoryStream stream;
    {
        Archive ar(stream, Archive::Mode::store);
        ar << std::string(kSignature) << kVersion << int32_t(records.size());
        for (const PARTS_SHAPE& record : records)
            const_cast<PARTS_SHAPE&>(record).Serialize(ar);
    }
    return stream.TakeBytes();
}

std::unique_ptr<CVxParts> MakeStockShape(const PARTS_SHAPE& record)
{
    if (!MakesShape(record))
        return nullptr;
    if (record.kind == PARTS_SHAPE::kBezier) {
        auto curve = std::make_unique<CVxBezierParts>();
        curve->SetFromStockShape(record.points, record.closed ? 1 : 0);
        return curve;
    }
    auto poly = std::make_unique<CVxPolyParts>();
    poly->SetFromStockShape(record.points, record.closed ? 1 : 0);
    return poly;
}

} // namespace stock_shapes
