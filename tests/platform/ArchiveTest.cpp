/*
 * Archive tests pin the stored byte form and its failures: length prefixes for strings and counts,
 * fixed-width little-endian numbers, object tags that name a class once and then refer back by
 * index, schemas of nested and fixed classes, and the cause each ArchiveException carries. Small
 * Serializable classes registered here supply objects to store and load. Store and Load run a
 * callback against an archive, and CauseOf expects every failure to name test.kd5. Further tests
 * check streams: memory, file and whole-file streams read alike, file reads make no seek calls,
 * nesting depth is capped and only regular files open.
 */
#include "platform/core/Archive.h"
#include "platform/core/WholeFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

using test_support::Hex;
using test_support::ToHex;

namespace {

// Two small archivable classes: a leaf with one number and a node that holds
// a child and reads its schema after the child.
class TestLeaf : public Serializable {
    KADRI_DECLARE_CLASS(TestLeaf)
public:
    int32_t value = 0;
    uint32_t schemaSeen = 0;
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring()) {
            ar << value;
        } else {
            // Read before the value, so the test sees the schema of this object's own record, 3
            // for this class.
            schemaSeen = ar.GetObjectSchema();
            ar >> value;
        }
    }
};
// Schema 3: each record of this class carries it, and GetObjectSchema reports it during the load.
KADRI_IMPLEMENT_CLASS(TestLeaf, Serializable, 3, true)

class TestNode : public Serializable {
    KADRI_DECLARE_CLASS(TestNode)
public:
    std::unique_ptr<TestLeaf> child;
    uint32_t schemaAfterChild = 0;
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteObject(child.get());
        } else {
            child.reset(ar.ReadObjectOf<TestLeaf>());
            // Read after the child has loaded; it must still report this node's schema, 7, not the
            // child's 3.
            schemaAfterChild = ar.GetObjectSchema();
        }
    }
};
// Schema 7 differs from the leaf's 3, so any mix-up between parent and child schema would show.
KADRI_IMPLEMENT_CLASS(TestNode, Serializable, 7, true)

// A chain: each link holds the next or null.
class TestLink : public Serializable {
    KADRI_DECLARE_CLASS(TestLink)
public:
    std::unique_ptr<TestLink> next;
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring())
            ar.WriteObject(next.get());
        else
            next.reset(ar.ReadOwnedObjectOf<TestLink>());
    }
};
// Registered with false; the damaged-input test shows a class marked this way refusing a record of
// any other schema.
KADRI_IMPLEMENT_CLASS(TestLink, Serializable, 1, false)

// A chain of links nested depth deep: the class once, then its index.
std::vector<uint8_t> ChainBytes(uint32_t depth)
{
    // The new-class tag FFFF, schema 1 and the eight-byte class name, which also starts the first
    // link. Each later link is 01 80, a reference to class index 1, and the closing 00 00 is a
    // null next. A depth of 3 gives 14 + 2*2 + 2 = 20 bytes.
    std::vector<uint8_t> bytes = Hex("FF FF 01 00 08 00 54 65 73 74 4C 69 6E 6B");
    for (uint32_t i = 1; i < depth; ++i) {
        bytes.push_back(0x01);
        bytes.push_back(0x80);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// Never read as TestLeaf; it supplies a record of the wrong kind.
class OtherKind : public Serializable {
    KADRI_DECLARE_CLASS(OtherKind)
};
KADRI_IMPLEMENT_CLASS(OtherKind, Serializable, 1, false)

std::vector<uint8_t> Store(const std::function<void(Archive&)>& fn) { return test_support::StoreToBytes(fn); }
void Load(const std::vector<uint8_t>& bytes, const std::function<void(Archive&)>& fn)
{
    test_support::LoadFromBytes(bytes, fn);
}

// Runs a load and returns the cause of the ArchiveException it throws, or none if nothing is
// thrown. Every exception must carry the archive's file name.
ArchiveException::Cause CauseOf(const std::vector<uint8_t>& bytes, const std::function<void(Archive&)>& fn)
{
    try {
        Load(bytes, fn);
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.FileName(), "test.kd5");
        return e.GetCause();
    }
    return ArchiveException::none;
}

} // namespace

TEST(Archive, StringLengthPrefixesFollowTheLength)
{
    struct Case { std::size_t length; std::string prefix; };
    // Lengths up to 254 take one byte. From 255, FF comes first and then a 16-bit length, so 255
    // gives FF FF 00. From 0xFFFE, FF and FF FF come first and then a 32-bit length, so 70000 =
    // 0x11170 ends in 70 11 01 00.
    const Case cases[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF 00"},
        {0xFFFD, "FF FD FF"},
        {0xFFFE, "FF FF FF FE FF 00 00"},
        {70000, "FF FF FF 70 11 01 00"},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'a');
        const auto bytes = Store([&](Archive& ar) { ar.WriteString(text); });
        const auto prefix = Hex(c.prefix);
        // The total size proves nothing follows the text: no terminator is written.
        ASSERT_EQ(bytes.size(), prefix.size() + c.length) << c.length;
        EXPECT_EQ(ToHex({bytes.begin(), bytes.begin() + long(prefix.size())}), c.prefix) << c.length;
        Load(bytes, [&](Archive& ar) { EXPECT_EQ(ar.ReadString(), text) << c.length; });
    }
}

TEST(Archive, ReadsUtf16StringsAsCp932)
{
    // 0xFF 0xFE 0xFF marks UTF-16; then the length in units: "表A".
    const auto bytes = Hex("FF FE FF 02 68 88 41 00");
    Load(bytes, [](Archive& ar) { EXPECT_EQ(ar.ReadString(), "\x95\x5C" "A"); });
    // A long UTF-16 string carries the 16-bit length form.
    auto longForm = Hex("FF FE FF FF 00 01");
    for (int i = 0; i < 256; ++i) {
        longForm.push_back('x');
        longForm.push_back(0);
    }
    Load(longForm, [](Archive& ar) { EXPECT_EQ(ar.ReadString(), std::string(256, 'x')); });
}

TEST(Archive, CountsUseTheLongFormFrom0xFFFF)
{
    // Counts below 0xFFFF take two bytes; 0xFFFF itself writes FF FF and then the 32-bit count.
    EXPECT_EQ(ToHex(Store([](Archive& ar) { ar.WriteCount(0xFFFE); })), "FE FF");
    EXPECT_EQ(ToHex(Store([](Archive& ar) { ar.WriteCount(0xFFFF); })), "FF FF FF FF 00 00");
    Load(Hex("FE FF FF FF FF FF 00 00"), [](Archive& ar) {
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
    });
}

TEST(Archive, NumbersAreLittleEndianFixedWidth)
{
    const auto bytes = Store([](Archive& ar) { ar << uint16_t(0x1234) << int32_t(-2) << 1.0 << uint8_t(7); });
    // No padding between values: -2 is FE FF FF FF, and the double 1.0 ends in F0 3F.
    EXPECT_EQ(ToHex(bytes), "34 12 FE FF FF FF 00 00 00 00 00 00 F0 3F 07");
}

TEST(Archive, ObjectTagsNameNewClassesOnceThenByIndex)
{
    TestLeaf first;
    first.value = 5;
    TestLeaf second;
    second.value = 6;
    const auto bytes = Store([&](Archive& ar) {
        ar.WriteObject(&first);
        ar.WriteObject(&second);
        ar.WriteObject(&first);
        ar.WriteObject(nullptr);
    });
    // New class: FFFF, schema 3, name length 8, "TestLeaf"; the class is
    // index 1, the first object 2; the second object names class 1 (0x8001)
    // and becomes index 3; the repeated object is index 2; null is 0000.
    EXPECT_EQ(ToHex(bytes),
              "FF FF 03 00 08 00 54 65 73 74 4C 65 61 66 05 00 00 00 "
              "01 80 06 00 00 00 02 00 00 00");
    Load(bytes, [](Archive& ar) {
        std::unique_ptr<TestLeaf> a(ar.ReadObjectOf<TestLeaf>());
        std::unique_ptr<TestLeaf> b(ar.ReadObjectOf<TestLeaf>());
        TestLeaf* again = ar.ReadObjectOf<TestLeaf>();
        EXPECT_EQ(a->value, 5);
        EXPECT_EQ(a->schemaSeen, 3u);
        EXPECT_EQ(b->value, 6);
        EXPECT_EQ(b->schemaSeen, 3u);
        // A back-reference returns the pointer from the first load, not a new object, so only a
        // and b are deleted.
        EXPECT_EQ(again, a.get());
        EXPECT_EQ(ar.ReadObjectOf<TestLeaf>(), nullptr);
    });
}

TEST(Archive, NestedObjectsDoNotDisturbTheParentSchema)
{
    TestNode node;
    node.child = std::make_unique<TestLeaf>();
    // The child is stored inside the node's record.
    const auto bytes = Store([&](Archive& ar) { ar.WriteObject(&node); });
    Load(bytes, [](Archive& ar) {
        std::unique_ptr<TestNode> loaded(ar.ReadObjectOf<TestNode>());
        EXPECT_EQ(loaded->child->schemaSeen, 3u);
        EXPECT_EQ(loaded->schemaAfterChild, 7u);
    });
}

TEST(Archive, DamagedInputGivesTheFrameworkCauses)
{
    OtherKind other;
    const auto otherBytes = Store([&](Archive& ar) { ar.WriteObject(&other); });
    const auto readLeaf = [](Archive& ar) { delete ar.ReadObjectOf<TestLeaf>(); };

    struct Case { const char* what; std::vector<uint8_t> bytes; std::function<void(Archive&)> read; ArchiveException::Cause cause; };
    // 05 00 asks for object index 5 and 03 80 for class index 3, neither read yet. The string case
    // gives a 32-bit length of 0x10000000 with one byte behind it. The count case gives a
    // long-form count of 0x10000000. The schema case records schema 2 for a fixed class.
    const Case cases[] = {
        {"wrong kind of class", otherBytes, readLeaf, ArchiveException::badClass},
        {"unknown class", Hex("FF FF 01 00 03 00 58 59 5A"), readLeaf, ArchiveException::badClass},
        {"truncated object", Hex("FF FF 03 00 08 00 54 65 73 74 4C 65 61 66 05 00"), readLeaf, ArchiveException::endOfFile},
        {"truncated class name", Hex("FF FF 03 00 08 00 54 65"), readLeaf, ArchiveException::endOfFile},
        {"object index never read", Hex("05 00"), readLeaf, ArchiveException::badIndex},
        {"class index never read", Hex("03 80"), readLeaf, ArchiveException::badIndex},
        {"schema of a fixed class differs", Hex("FF FF 02 00 09 00 4F 74 68 65 72 4B 69 6E 64"),
         [](Archive& ar) { delete ar.ReadObject(nullptr); }, ArchiveException::badSchema},
        {"string longer than the file", Hex("FF FF FF 00 00 00 10 41"),
         [](Archive& ar) { ar.ReadString(); }, ArchiveException::endOfFile},
        {"count longer than the file", Hex("FF FF 00 00 00 10"),
         [](Archive& ar) { ar.ReadCheckedCount(16); }, ArchiveException::endOfFile},
        {"truncated number", Hex("01 02 03"), [](Archive& ar) { int32_t v; ar >> v; }, ArchiveException::endOfFile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CauseOf(c.bytes, c.read), c.cause) << c.what;
}

TEST(Archive, ObjectsNestNoDeeperThanTheLimit)
{
    // Returns a reader that loads a chain and adds its number of links to depth.
    const auto readChain = [](uint32_t* depth) {
        return [depth](Archive& ar) {
            std::unique_ptr<TestLink> chain(ar.ReadOwnedObjectOf<TestLink>());
            for (const TestLink* link = chain.get(); link; link = link->next.get())
                ++*depth;
        };
    };
    uint32_t depth = 0;
    // A chain exactly at the limit loads in full; one link more is refused with badIndex.
    Load(ChainBytes(Archive::kMaxObjectDepth), readChain(&depth));
    EXPECT_EQ(depth, Archive::kMaxObjectDepth);
    EXPECT_EQ(CauseOf(ChainBytes(Archive::kMaxObjectDepth + 1), readChain(&depth)), ArchiveException::badIndex);

    // 100,000 levels in 200 KB: refused at the limit, with the stack and
    // the memory of a shallow read.
    const auto run = test_support::RunInChild([&] {
        return std::to_string(CauseOf(ChainBytes(100000), readChain(&depth)));
    });
    EXPECT_EQ(run.outcome, std::to_string(ArchiveException::badIndex));
    EXPECT_GE(run.peakGrowthBytes, 0);
    // 100 << 20 is 100 MiB.
    EXPECT_LT(run.peakGrowthBytes, 100 << 20);
}

TEST(Archive, ReadingAFileAsksTheSystemForNoPosition)
{
    const auto path = test_support::FreshFolder("archive-file") / "strings.bin";
    const auto bytes = Store([](Archive& ar) {
        for (int i = 0; i < 10000; ++i)
            ar << "name" + std::to_string(i);
        ar << int32_t(77);
    });
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    // A seek call kills the child.
    const auto run = test_support::RunInChild([&] {
        FileStream stream(path, FileStream::Mode::read);
        Archive ar(stream, Archive::Mode::load, "strings.bin");
        // The filter goes in after the archive opens, so only the reads must do without seeking.
        // If no filter can be installed, the outcome differs and the test fails.
        if (!test_support::ForbidSystemCall(SYS_lseek))
            return std::string("no filter");
        std::string last;
        for (int i = 0; i < 10000; ++i)
            last = ar.ReadString();
        int32_t tail = 0;
        ar >> tail;
        // Position and BytesLeft must be known without a seek: the byte total and 0 at the end.
        return last + " " + std::to_string(tail) + " " + std::to_string(ar.Position()) + " " +
               std::to_string(ar.BytesLeft());
    });
    EXPECT_EQ(run.outcome, "name9999 77 " + std::to_string(bytes.size()) + " 0");
}

// Numbers are taken in place from memory and read from files otherwise: every
// kind of stream gives the same values and fails at the same byte, and a
// failed block read leaves its vector as it was.
TEST(Archive, EveryStreamReadsAlikeAndFailsAtTheSameByte)
{
    const auto path = test_support::FreshFolder("stream-kinds") / "numbers.bin";
    // 1 + 2 + 4 + 8 + 4 + 8 + 5 + 2 = 34 bytes, ending in the single bytes 1 and 2.
    const auto bytes = Store([](Archive& ar) {
        ar << uint8_t(0xAB) << int16_t(-2) << uint32_t(0x12345678) << int64_t(-3) << 2.5f << -0.125;
        ar.WriteBytes("block", 5);
        ar << uint8_t(1) << uint8_t(2);
    });
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    // Each stream kind reads the same bytes; the whole-file stream gets the file's exact size as
    // its limit.
    const std::function<std::unique_ptr<ByteStream>()> streams[] = {
        [&] { return std::make_unique<MemoryStream>(bytes); },
        [&] { return std::make_unique<FileStream>(path, FileStream::Mode::read); },
        [&] { return std::make_unique<WholeFileStream>(path, bytes.size()); },
    };
    for (const auto& open : streams) {
        const std::unique_ptr<ByteStream> stream = open();
        Archive ar(*stream, Archive::Mode::load, "numbers.bin");
        uint8_t u8 = 0;
        int16_t i16 = 0;
        uint32_t u32 = 0;
        int64_t i64 = 0;
        float f = 0;
        double d = 0;
        ar >> u8 >> i16 >> u32 >> i64 >> f >> d;
        EXPECT_EQ(u8, 0xAB);
        EXPECT_EQ(i16, -2);
        EXPECT_EQ(u32, 0x12345678u);
        EXPECT_EQ(i64, -3);
        EXPECT_EQ(f, 2.5f);
        EXPECT_EQ(d, -0.125);
        std::vector<uint8_t> block;
        ar.ReadBytes(block, 5);
        EXPECT_EQ(std::string(block.begin(), block.end()), "block");
        try {
            // Three bytes are asked for where two remain: the read must throw and leave the block
            // as it was.
            ar.ReadBytes(block, 3);
            ADD_FAILURE() << "three bytes read where two remain";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.GetCause(), ArchiveException::endOfFile);
        }
        EXPECT_EQ(std::string(block.begin(), block.end()), "block");
        uint16_t last = 0;
        ar >> last;
        // The two bytes the failed read did not take are still there, read together as 0x0201.
        EXPECT_EQ(last, 0x0201);
        EXPECT_THROW(ar >> u8, ArchiveException);
    }
    // A limit one byte below the file size is refused, a missing file fails to open, and the
    // whole-file stream refuses writes.
    EXPECT_THROW(WholeFileStream(path, bytes.size() - 1), FileTooLargeError);
    EXPECT_THROW(WholeFileStream(path.parent_path() / "missing.bin", 100), FileOpenError);
    WholeFileStream whole(path, bytes.size());
    EXPECT_THROW(whole.Write("x", 1), std::runtime_error);
}

TEST(Archive, FileStreamsKeepTheirPosition)
{
    const auto path = test_support::FreshFolder("file-stream") / "ten.bin";
    {
        FileStream out(path, FileStream::Mode::write);
        out.Write("0123456789", 10);
        EXPECT_EQ(out.Position(), 10u);
        // Overwriting in the middle keeps the size at 10; the file now holds 0123ab6789.
        out.Seek(4);
        out.Write("ab", 2);
        EXPECT_EQ(out.Position(), 6u);
        EXPECT_EQ(out.Size(), 10u);
    }
    FileStream in(path, FileStream::Mode::read);
    char buffer[8] = {};
    EXPECT_EQ(in.Read(buffer, 3), 3u);
    EXPECT_EQ(in.Position(), 3u);
    in.Seek(5);
    // From position 5 only five bytes remain, b6789, so the read returns 5 rather than 8.
    EXPECT_EQ(in.Read(buffer, 8), 5u) << "a short read at the end";
    EXPECT_EQ(std::string(buffer, 5), "b6789");
    EXPECT_EQ(in.Position(), 10u);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, OnlyRegularFilesAreReadAndNothingWaitsForAWriter)
{
    const auto folder = test_support::FreshFolder("file-kinds");
    const auto pipe = folder / "pipe.kd5";
    // A FIFO, a folder with a .kd5 name, a missing file and a plain three-byte file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "x.kd5");
    const std::vector<uint8_t> bytes = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomically(folder / "plain.kd5", bytes));
    // A FIFO opened the ordinary way would wait for a writer for ever.
    const test_support::ChildRun run = test_support::RunInChildUnlessHung([&] {
        std::string outcome;
        for (const char* name : {"pipe.kd5", "x.kd5", "gone.kd5", "plain.kd5"}) {
            try {
                outcome += name + std::string(":") + std::to_string(test_support::ReadFile(folder / name).size()) + " ";
            } catch (const FileOpenError& e) {
                outcome += name + std::string(":failure ") + std::to_string(int(e.Failure())) + "/" +
                           std::to_string(e.Error()) + " ";
            }
        }
        // CopyAside of the FIFO gives an empty path, and the check below confirms that no .bad
        // file was left.
        outcome += CopyAside(pipe).empty() ? "not copied" : "copied";
        return outcome;
    });
    // The system's error number is kept for a file that did not open.
    EXPECT_EQ(run.outcome, "pipe.kd5:failure " + std::to_string(int(OpenFailure::notRegular)) + "/0" +
                               " x.kd5:failure " + std::to_string(int(OpenFailure::folder)) + "/0" +
                               " gone.kd5:failure " + std::to_string(int(OpenFailure::missing)) + "/" +
                               std::to_string(ENOENT) + " plain.kd5:3 not copied");
    EXPECT_FALSE(std::filesystem::exists(folder / "pipe.kd5.bad"));
}

TEST(Archive, DirectionIsChecked)
{
    MemoryStream stream;
    // Reading from a storing archive must throw writeOnly, and writing to a loading one readOnly.
    Archive storing(stream, Archive::Mode::store, "x");
    std::string text;
    try {
        storing >> text;
        FAIL();
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.GetCause(), ArchiveException::writeOnly);
    }
    Archive loading(stream, Archive::Mode::load, "x");
    try {
        loading << int32_t(1);
        FAIL();
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.GetCause(), ArchiveException::readOnly);
    }
}

TEST(Archive, CauseNumbersAreTheFrameworkOnes)
{
    // Pins each cause number, so a reordered enumeration fails here.
    EXPECT_EQ(int(ArchiveException::generic), 1);
    EXPECT_EQ(int(ArchiveException::readOnly), 2);
    EXPECT_EQ(int(ArchiveException::endOfFile), 3);
    EXPECT_EQ(int(ArchiveException::writeOnly), 4);
    EXPECT_EQ(int(ArchiveException::badIndex), 5);
    EXPECT_EQ(int(ArchiveException::badClass), 6);
    EXPECT_EQ(int(ArchiveException::badSchema), 7);
}
