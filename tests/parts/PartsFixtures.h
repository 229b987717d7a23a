#pragma once
// Hosts, documents and archive helpers shared by the drawing object tests.
#include "framework/parts/EventDefine.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/ImageViewPort.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsDocument.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "platform/core/Archive.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// A host on an identity-mapped view port whose point-edit answer is set by the test.
class TestHost : public CVxEventDefine {
public:
    TestHost() { SetView(&port); }
    int32_t IsPointEdit(CVxParts*) override { return pointEdit; }

    int32_t pointEdit = 0;
    ImageViewPort port;
};

// A document that records what the page tells it; parts are shown by their
// own answer while a view exists.
class TestDocument : public PartsDocument {
public:
    int32_t IsPartShown(CVxEventDefine*, CVxParts* part) override { return viewExists ? part->IsShown() : 1; }
    void PartsListAddPart(CVxParts* part, int32_t selected, int32_t) override { added.push_back({part, selected}); }
    void PartsListRemovePart(CVxParts* part, int32_t purge) override { removed.push_back({part, purge}); }
    void UpdateAllViews(int32_t hint, CVxParts* part) override { updates.push_back({part, hint}); }
    void SetModifiedFlag() override { ++modified; }

    bool viewExists = true;
    std::vector<std::pair<CVxParts*, int32_t>> added, removed, updates;
    int modified = 0;
};

// Writes through an archive of the file version and answers the bytes.
inline std::vector<uint8_t> Store(const std::function<void(Archive&)>& write, int32_t version = 0x7500)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "test.kd5");
    ar.SetFileVersion(version);
    write(ar);
    return stream.TakeBytes();
}

// Reads bytes through an archive of the file version and document.
inline void Load(const std::vector<uint8_t>& bytes, const std::function<void(Archive&)>& read, int32_t version = 0x7500,
                 PartsDocument* document = nullptr)
{
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, "test.kd5");
    ar.SetFileVersion(version);
    SetPartsDocument(ar, document);
    read(ar);
}

// Groups exactly these parts of the page and puts the group in their place.
inline CVxGroupParts* GroupOnPage(CVxPartsPage& page, const std::vector<CVxParts*>& parts)
{
    page.Deselect(nullptr);
    for (CVxParts* part : parts)
        page.Select(part, 0);
    auto* group = new CVxGroupParts;
    page.InsertPartBelow(group, group->GroupSelection(&page));
    return group;
}

inline DRect BoxOf(CVxParts& part)
{
    Corners c;
    part.GetBoundCorners(c, 0);
    return BoundingBox(c.data(), 4);
}

// Builds archive bytes by hand.
struct ByteBuilder {
    std::vector<uint8_t> bytes;

    ByteBuilder& U16(uint16_t v)
    {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
        return *this;
    }
    ByteBuilder& U32(uint32_t v)
    {
        U16(uint16_t(v));
        return U16(uint16_t(v >> 16));
    }
    ByteBuilder& F64(double v)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        U32(uint32_t(bits));
        return U32(uint32_t(bits >> 32));
    }
    ByteBuilder& Zeros(std::size_t count)
    {
        bytes.insert(bytes.end(), count, 0);
        return *this;
    }
    // A class seen for the first time: 0xFFFF, schema, name.
    ByteBuilder& NewClass(uint16_t schema, const std::string& name)
    {
        U16(0xFFFF).U16(schema).U16(uint16_t(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        return *this;
    }
    // Point count and points.
    ByteBuilder& Points(const std::vector<DPoint>& points)
    {
        U32(uint32_t(points.size()));
        for (const DPoint& p : points)
            F64(p.x).F64(p.y);
        return *this;
    }
    ByteBuilder& Append(const std::vector<uint8_t>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};
