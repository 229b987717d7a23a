// The two families' driver extensions through fakes registered with the
// extension registry: discovery, paper code conversion and paper size
// selection, media selection from the media list, and the back end's
// detection and paper synchronisation.
#include "app/document/DocumentAppServices.h"
#include "app/document/Kadri7Doc.h"
#include "app/print/PrinterBackEnd.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/print/EpsonDriverExtension.h"
#include "platform/print/PrinterCaps.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

const std::vector<int32_t> kCandidates{99, 30, 20}; // media code 12

const std::vector<int32_t>* Lookup(int32_t code) { return code == 12 ? &kCandidates : nullptr; }

// ---- BJ -------------------------------------------------------------------------

struct BjCall {
    int32_t operation, item, value;
};

// A BJ extension with three media types (30 also borderless) and a paper
// code table; it records every set and conversion.
class FakeBj : public BjExtension {
public:
    explicit FakeBj(int32_t version, std::vector<BjCall>* calls) : m_version(version), m_calls(calls) {}
    int32_t DeviceMode(int32_t operation, int32_t item, PrinterSettings*, std::span<uint8_t> data) override
    {
        const auto put = [&](std::size_t at, int32_t v) { WriteLe32(data.data() + at, uint32_t(v)); };
        const int32_t in = data.size() >= 4 ? int32_t(ReadLe32(data.data())) : 0;
        if (operation == bj_op::kSet || operation == bj_op::kConvert)
            m_calls->push_back(BjCall{operation, item, in});
        const std::map<int32_t, std::vector<std::pair<int32_t, const char*>>> lists{
            {bj_item::kMedia, {{10, "普通紙"}, {20, "光沢紙"}, {30, "写真用紙"}}},
            {bj_item::kBorderlessMedia, {{30, "写真用紙"}}},
            {bj_item::kCartridge, {{1, "カラー"}}}};
        if (item == bj_item::kVersion && operation == bj_op::kGet)
            return put(0, m_version), 0;
        if (item == bj_item::kDevMode)
            return operation == 0 ? (put(0, 64), 0) : 0;
        if (item == bj_item::kBorderless && operation == bj_op::kCount)
            return put(0, 1), 0;
        if (item == bj_item::kPaperCode && operation == bj_op::kConvert) {
            const std::map<int32_t, int32_t> table{{54, 100}, {20, 101}, {7, 102}, {256, 256}};
            const auto found = table.find(in);
            if (found == table.end())
                return 1;
            return put(0, found->second), 0;
        }
        if (const auto list = lists.find(item); list != lists.end()) {
            const auto& entries = list->second;
            if (operation == bj_op::kCount)
                return put(0, int32_t(entries.size())), 0;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (operation == bj_op::kValues)
                    put(i * 4, entries[i].first);
                if (operation == bj_op::kNames) {
                    const std::string name = Sjis(entries[i].second);
                    std::memcpy(data.data() + i * kBjNameSize, name.data(), name.size());
                }
            }
            return 0;
        }
        return operation == bj_op::kSet ? 0 : 1;
    }

private:
    int32_t m_version;
    std::vector<BjCall>* m_calls;
};

PrinterDescription BjPrinter()
{
    PrinterDescription printer;
    printer.name = "bj-printer";
    printer.driverName = "BJ Test";
    printer.papers = {{9, "A4", 2100, 2970}, {100, Sjis("L判"), 890, 1270}, {101, Sjis("はがき"), 1000, 1480},
                      {256, Sjis("ユーザー定義"), 0, 0}};
    printer.minimumExtent = {550, 910};
    printer.maximumExtent = {2159, 3556};
    return printer;
}

class BjExtensionTest : public testing::Test {
protected:
    void SetUp() override
    {
        driver_extensions::RegisterBj([this](const PrinterDescription& p) -> std::unique_ptr<BjExtension> {
            if (p.name != "bj-printer")
                return nullptr;
            return std::make_unique<FakeBj>(version, &calls);
        });
    }
    void TearDown() override { driver_extensions::RegisterBj({}); }
    std::vector<BjCall> SetsOf(int32_t item) const
    {
        std::vector<BjCall> found;
        for (const BjCall& call : calls)
            if (call.item == item && call.operation == bj_op::kSet)
                found.push_back(call);
        return found;
    }
    int32_t version = 0x10002;
    std::vector<BjCall> calls;
};

TEST_F(BjExtensionTest, OnlyAnExtensionOfAKnownVersionIsTaken)
{
    CPrinterCaps caps;
    EXPECT_TRUE(caps.Open(BjPrinter()));
    EXPECT_TRUE(caps.HasBorderlessSetting());
    version = 0x20000;
    EXPECT_FALSE(caps.Open(BjPrinter()));
    EXPECT_TRUE(caps.IsOpen()); // the printer stays open for the plain driver
    EXPECT_EQ(caps.ExtItem(bj_op::kGet, bj_item::kMedia, {}), kBjRefused);
}

TEST_F(BjExtensionTest, PaperCodesAreConvertedThroughTheExtensionsTable)
{
    CPrinterCaps caps;
    ASSERT_TRUE(caps.Open(BjPrinter()));
    int32_t orientation = 1;
    EXPECT_EQ(caps.ConvertPaperCode(9, &orientation), 9);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(caps.ConvertPaperCode(258, &orientation), 100);
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(caps.ConvertPaperCode(257, &orientation), 100);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(caps.ConvertPaperCode(260, &orientation), 256);
    EXPECT_EQ(caps.ConvertPaperCode(12345), 256); // a failed conversion

    struct Case {
        int32_t code, orientation, width, height;
        PrinterSettings expected;
    };
    const auto settings = [](int32_t paper, int32_t orientation, int32_t w = 0, int32_t l = 0) {
        PrinterSettings s;
        s.paperSize = paper;
        s.orientation = orientation;
        s.paperWidth = w;
        s.paperLength = l;
        return s;
    };
    const Case cases[] = {
        {259, 1, 1000, 1480, settings(101, 1)},              // postcard
        {257, 1, 890, 1270, settings(100, 2)},               // photo paper as defined
        {9, 2, 2100, 2970, settings(9, 2)},                  // turned A4
        {256, 1, 1000, 2000, settings(256, 1, 1000, 2000)},  // free size
        {256, 1, 5000, 500, settings(256, 1, 2159, 910)},    // clamped to the extents
        {261, 1, 4200, 5940, settings(256, 1, 2159, 3556)},  // A2: no such paper here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const PrinterSettings fresh;
        ASSERT_TRUE(caps.Open(BjPrinter(), &fresh));
        caps.SetPaperSize(c.code, c.orientation, c.width, c.height);
        EXPECT_EQ(caps.CopyDevMode(), c.expected);
        EXPECT_TRUE(caps.PaperList().empty()); // filled for the occasion only
    }
}

TEST_F(BjExtensionTest, MediaIsChosenFromTheMediaListsCandidates)
{
    CPrinterCaps caps;
    ASSERT_TRUE(caps.Open(BjPrinter()));
    // 99 has no name; 30 is the first named and allows borderless printing,
    // whose photo paper exists: borderless on, no overhang.
    caps.SelectMediaForSheet(0, " 12", 1, Lookup);
    ASSERT_EQ(SetsOf(bj_item::kMedia).size(), 1u);
    EXPECT_EQ(SetsOf(bj_item::kMedia)[0].value, 30);
    ASSERT_EQ(SetsOf(bj_item::kBorderless).size(), 1u);
    EXPECT_EQ(SetsOf(bj_item::kBorderless)[0].value, 1);
    ASSERT_EQ(SetsOf(bj_item::kOverhang).size(), 1u);
    EXPECT_EQ(SetsOf(bj_item::kOverhang)[0].value, 0);
    EXPECT_TRUE(caps.MediaList().empty());
    // An unlisted media code sets paper type 0; an empty text sets nothing.
    calls.clear();
    caps.SelectMediaForSheet(0, " 13", 0, Lookup);
    ASSERT_EQ(SetsOf(bj_item::kMedia).size(), 1u);
    EXPECT_EQ(SetsOf(bj_item::kMedia)[0].value, 0);
    calls.clear();
    caps.SelectMediaForSheet(0, "", 0, Lookup);
    EXPECT_TRUE(calls.empty());
    // Overhang: larger values count as 3, negative ones set nothing.
    calls.clear();
    caps.SetOverhang(7);
    EXPECT_EQ(caps.SetOverhang(-1), 0);
    ASSERT_EQ(SetsOf(bj_item::kOverhang).size(), 1u);
    EXPECT_EQ(SetsOf(bj_item::kOverhang)[0].value, 3);
}

// ---- EPSON ----------------------------------------------------------------------

// An EPSON settings library: papers A4, postcard (263), A2 (257) and a user
// size with one named user slot, sources 7 and 257 (roll), paper types 1 and 5.
class FakeEpson : public EpsonConnection {
public:
    struct State {
        EpsonPaper paper{0, 0, 9};
        int32_t orientation = 1;
        int32_t source = 7;
        EpsonPrintSettings print{1, 1, 1};
        EpsonRollFeatures roll{1, 12, 0, 0, 0};
        int32_t opens = 0;
        PrinterSettings openedWith;
        std::vector<EpsonPaper> paperWrites;
    };
    explicit FakeEpson(State& state) : m_state(state) { ++m_state.opens; }
    int32_t GetValue(int32_t setting, int32_t& value) override
    {
        value = setting == epson_setting::kOrientation ? m_state.orientation
                : setting == epson_setting::kSource    ? m_state.source
                                                       : m_state.print.paperType;
        return 0;
    }
    int32_t SetValue(int32_t setting, int32_t value) override
    {
        (setting == epson_setting::kOrientation ? m_state.orientation : m_state.source) = value;
        return 0;
    }
    int32_t GetPaper(EpsonPaper& paper) override { return paper = m_state.paper, 0; }
    int32_t SetPaper(const EpsonPaper& paper) override
    {
        m_state.paperWrites.push_back(paper);
        return m_state.paper = paper, 0;
    }
    int32_t GetPaperRange(EpsonPaperRange& range) override
    {
        range = EpsonPaperRange{3290, 10000, 890, 1270, {9, 263, 257, 256}};
        return 0;
    }
    int32_t GetIdRange(int32_t setting, std::vector<int32_t>& ids) override
    {
        ids = setting == epson_setting::kSource ? std::vector<int32_t>{7, 257} : std::vector<int32_t>{1, 5};
        return 0;
    }
    int32_t GetPrintSettings(EpsonPrintSettings& s) override { return s = m_state.print, 0; }
    int32_t SetPrintSettings(const EpsonPrintSettings& s) override { return m_state.print = s, 0; }
    int32_t GetBlock(int32_t, std::vector<uint8_t>& block) override { return block.assign(8, 0), 0; }
    int32_t SetBlock(int32_t, const std::vector<uint8_t>&) override { return 0; }
    int32_t GetRollRange(EpsonRollFeatures& f) override { return f = EpsonRollFeatures{1, 12, 0x3F, 5, 6}, 0; }
    int32_t GetRoll(EpsonRollFeatures& f) override { return f = m_state.roll, 0; }
    int32_t SetRoll(const EpsonRollFeatures& f) override { return m_state.roll = f, 0; }
    int32_t GetName(int32_t list, int32_t id, std::string& name) override
    {
        const std::map<std::pair<int32_t, int32_t>, const char*> names{
            {{1, 9}, "A4"}, {{1, 263}, "はがき"}, {{1, 257}, "A2"}, {{1, 256}, "ユーザー定義"}, {{1, 780}, "名刺スロット"},
            {{2, 7}, "オートシートフィーダ"}, {{2, 257}, "ロール紙"}, {{3, 1}, "普通紙"}, {{3, 5}, "写真用紙"}};
        const auto found = names.find({list, id});
        name = found == names.end() ? std::string() : Sjis(found->second);
        return 0;
    }
    std::optional<PrinterSettings> GetDevMode() override { return PrinterSettings{}; }
    int32_t DriverInfoVersion() override { return 0x30; }
    int32_t CommandLevel() override { return 2; }

private:
    State& m_state;
};

PrinterDescription EpsonPrinter(const std::string& driver = "epson test series")
{
    PrinterDescription printer;
    printer.name = "epson-printer";
    printer.driverName = driver;
    printer.papers = {{780, Sjis("名刺スロット"), 910, 550}, {9, "A4", 2100, 2970}, {257, "A2", 4200, 5940}};
    return printer;
}

class EpsonExtensionTest : public testing::Test {
protected:
    void SetUp() override
    {
        driver_extensions::RegisterEpson(
            [this](const EpsonOpenRequest& request) {
                state.openedWith = request.devMode;
                return std::make_unique<FakeEpson>(state);
            });
    }
    void TearDown() override { driver_extensions::RegisterEpson({}); }
    FakeEpson::State state;
};

TEST_F(EpsonExtensionTest, OnlyAnEpsonDriverIsServed)
{
    CEpsonDriverExtension epson;
    const PrinterSettings settings;
    EXPECT_TRUE(epson.Open(EpsonPrinter("EPSON PX-Test"), &settings));
    EXPECT_TRUE(epson.Open(EpsonPrinter("Epson test"), &settings));
    EXPECT_FALSE(epson.Open(EpsonPrinter("Generic PostScript"), &settings));
    EXPECT_FALSE(epson.Open(EpsonPrinter(), nullptr)); // mode 2 needs settings
}

TEST_F(EpsonExtensionTest, PaperCodesAreMappedAndSizesSelected)
{
    CEpsonDriverExtension epson;
    const PrinterSettings settings;
    ASSERT_TRUE(epson.Open(EpsonPrinter(), &settings));
    struct Case {
        int32_t code, width, height;
        EpsonPaper expected;
    };
    const Case cases[] = {
        {259, 1000, 1480, {0, 0, 263}},       // postcard → 263
        {261, 4200, 5940, {0, 0, 257}},       // A2 → the driver's 257
        {256, 2100, 2970, {0, 0, 9}},         // a free size that is A4
        {256, 1200, 20000, {1200, 10000, 256}}, // a free size, clamped
        {260, 2000, 1480, {2000, 1480, 256}},   // return postcard: not offered, a user size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        state.paper = EpsonPaper{0, 0, 9};
        if (c.expected.id == 9)
            state.paper.id = 263;
        epson.SetPaperSize(c.code, 2, c.width, c.height);
        EXPECT_EQ(state.paper.id, c.expected.id);
        EXPECT_EQ(state.paper.width, c.expected.width);
        EXPECT_EQ(state.paper.height, c.expected.height);
        EXPECT_EQ(state.orientation, 2);
        EXPECT_TRUE(epson.PaperList().empty());
    }
    // The paper already selected is not written again.
    state.paper = EpsonPaper{0, 0, 9};
    state.paperWrites.clear();
    ASSERT_TRUE(epson.FillPaperList());
    EXPECT_TRUE(epson.SetPaperByName("A4"));
    EXPECT_TRUE(state.paperWrites.empty());
    // A user slot is named in the list after the user size.
    EXPECT_EQ(epson.PaperList().back().key, 780);
    // A size that only a user slot has gives the slot.
    EXPECT_EQ(epson.FindPaperBySize(910, 550), 780);
    EXPECT_EQ(epson.FindPaperBySize(1, 1), -1);
    // A user slot is selected by opening the connection anew with it.
    const int32_t opens = state.opens;
    EXPECT_TRUE(epson.SelectPaperByName(Sjis("名刺スロット")));
    EXPECT_EQ(state.opens, opens + 1);
    EXPECT_EQ(state.openedWith.paperSize, 780);
    EXPECT_EQ(state.openedWith.paperWidth, 910);
    EXPECT_FALSE(epson.PaperList().empty()); // refreshed after the reopening
}

TEST_F(EpsonExtensionTest, SheetPreparationSelectsSourceRollFeatureAndPaperType)
{
    CEpsonDriverExtension epson;
    const PrinterSettings settings;
    ASSERT_TRUE(epson.Open(EpsonPrinter(), &settings));
    // Roll paper: source 257 and roll feature 4 with 8 and 0x20 kept.
    epson.PrepareForSheet(0, " 12", 1, Lookup);
    EXPECT_EQ(state.source, 257);
    EXPECT_EQ(state.roll.bits, 4 | 8 | 0x20);
    EXPECT_TRUE(epson.IsRollPrinting());
    // Media code 12: 99 and 30 have no paper-type name, 20 neither → type 1;
    // a sheet: source 7.
    epson.PrepareForSheet(0, " 12", 0, Lookup);
    EXPECT_EQ(state.source, 7);
    EXPECT_EQ(state.print.paperType, 1);
    EXPECT_EQ(state.print.mode, 1); // the print mode comes back after the probe
    EXPECT_TRUE(epson.ModesAccepted());
    // Print mode by name: an unknown name writes mode 3.
    EXPECT_TRUE(epson.SetModeByName("x"));
    EXPECT_EQ(state.print.mode, 3);
}

// ---- The back end -----------------------------------------------------------------

TEST_F(BjExtensionTest, BackEndOnABjPrinterSyncsTheDocumentsPaper)
{
    // The PDF destination stands for a printer of the family here.
    int32_t discoveries = 0;
    driver_extensions::RegisterBj([&](const PrinterDescription& p) -> std::unique_ptr<BjExtension> {
        ++discoveries;
        return p.pdf ? std::make_unique<FakeBj>(version, &calls) : nullptr;
    });
    CKadri7Doc doc;
    doc.Paper().PaperSize = 6; // postcard
    doc.Paper().Width = 1000;
    doc.Paper().Height = 1480;
    PrinterBackEnd backEnd;
    backEnd.SetMainWindowReady(true);
    backEnd.SetupPrinterForDocument(doc);
    EXPECT_EQ(backEnd.GetBackEndKind(), kBackEndBj);
    // The postcard went through the extension's code table (postcard: 20).
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const BjCall& c) {
        return c.operation == bj_op::kConvert && c.item == bj_item::kPaperCode && c.value == 20;
    }));
    // One discovery for the printer.
    EXPECT_EQ(discoveries, 1);
    // The same printer again: no new detection.
    EXPECT_EQ(backEnd.DetectPrinterBackEnd(backEnd.Selection()), 0);
    EXPECT_EQ(discoveries, 1);
    // Two-sided printing goes to the extension's settings.
    backEnd.SetPrinterDuplex(nullptr, 1, -1);
    EXPECT_EQ(backEnd.Caps().CopyDevMode()->duplex, printer_code::kDuplexVertical);
}

} // namespace
