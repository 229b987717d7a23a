#include "shapes/StockShapes.h"

#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "shapes/BezierParts.h"
#include "shapes/PolyParts.h"

namespace {
bool CountFits(int32_t kind, int32_t closed, uint32_t count)
{
    if (kind == PARTS_SHAPE::kBezier)
        return (count - 1) % 3 == 0 && count >= (closed ? 7u : 4u);
    return count >= (closed ? 3u : 2u);
}
} // namespace

void PARTS_SHAPE::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        ar << name << kind << closed << uint32_t(points.size());
        for (const POINT& p : points)
            ar << p.x << p.y;
        return;
    }
    FreePoints();
    uint32_t count = 0;
    ar >> name >> kind >> closed >> count;
    if (count == 0 || !CountFits(kind, closed, count))
        ar.Fail(ArchiveException::badIndex);
    ar.RequireBytes(uint64_t(count) * 8);
    points.resize(count);
    for (POINT& p : points)
        ar >> p.x >> p.y;
}

namespace stock_shapes {

bool ReadPartsFile(Archive& ar, std::vector<PARTS_SHAPE>& records)
{
    records.clear();
    try {
        const std::string signature = ar.ReadString();
        int32_t version = 0;
        ar >> version;
        if (signature != kSignature || version != kVersion)
            return false;
        int32_t count = 0;
        ar >> count;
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
    if (!CountFits(record.kind, record.closed, uint32_t(record.points.size())))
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
