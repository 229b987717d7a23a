// Reads strings, counts, numbers and tagged objects from arbitrary bytes.
#include "platform/core/Archive.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {
// Objects alive in this run: a reference to one of them is not owned again.
std::set<const Serializable*>& Known()
{
    // Holds every FuzzNode currently alive. ReadObjectOf can hand back a node that was already
    // read, and that node must not be given a second owner.
    static std::set<const Serializable*> known;
    return known;
}

class FuzzNode : public Serializable {
    KADRI_DECLARE_CLASS(FuzzNode)
public:
    FuzzNode() { Known().insert(this); }
    ~FuzzNode() override { Known().erase(this); }

    void Serialize(Archive& ar) override
    {
        ar.GetObjectSchema();
        const uint32_t count = ar.ReadCheckedCount(2, 64);
        for (uint32_t i = 0; i < count; ++i) {
            // Known grows only when ReadObjectOf constructs new nodes. A reference to an existing
            // node leaves its size unchanged and is not kept, so each node has exactly one owner.
            const std::size_t before = Known().size();
            Serializable* child = ar.ReadObjectOf<FuzzNode>();
            if (child && Known().size() > before)
                children.emplace_back(child); // newly created: ours
        }
        ar.ReadString();
    }

private:
    std::vector<std::unique_ptr<Serializable>> children;
};
KADRI_IMPLEMENT_CLASS(FuzzNode, Serializable, 2, true)
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryStream stream(data, size);
    Archive ar(stream, Archive::Mode::load, "fuzz");
    try {
        while (ar.BytesLeft() > 0) {
            uint8_t selector = 0;
            ar >> selector;
            // The low two bits of each selector byte choose the next read; the loop ends when the
            // bytes run out or the archive throws.
            switch (selector % 4) {
            case 0: ar.ReadString(); break;
            case 1: ar.ReadCount(); break;
            case 2: { double d; ar >> d; break; }
            default: {
                // The same ownership test applies here: a newly built top node is deleted, and its
                // unique_ptr children go with it. The run ends after that first object.
                const std::size_t before = Known().size();
                Serializable* object = ar.ReadObjectOf<FuzzNode>();
                if (object && Known().size() > before)
                    delete object;
                return 0;
            }
            }
        }
    } catch (const ArchiveException&) {
    }
    return 0;
}
