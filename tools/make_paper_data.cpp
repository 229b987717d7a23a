// Makes the paper definitions and lists that the program ships in data/
// from a table of published label-sheet dimensions (label-sheets.tsv):
//   make_paper_data TABLE OUTPUT-FOLDER           writes the files
//   make_paper_data --check TABLE DATA-FOLDER     fails when they differ
//
// KADRIT5.LLI holds every sheet of the table and the series records below,
// all in the group "名刺" that the paper dialog's first tab lists (the use
// text tells cards, "名刺", from labels, "ラベル"); DEFAULT.LLI one user sheet; MEDIADATA.DAI,
// PHOTOPAP.DAI and ROLLPAP.DAI are empty lists.
//
// A row whose labels leave the sheet or overlap is refused: the generator
// names every such row and writes nothing.
#include "paper/FormLoader.h"
#include "paper/LabelLayoutCheck.h"
#include "paper/MediaDataList.h"
#include "paper/PaperNameList.h"
#include "persons/CsvFields.h"
#include "persons/TextLineFile.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"
#include "platform/core/WholeFile.h"
#include "paper/DefinitionText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <stdexcept>

namespace {
namespace fs = std::filesystem;

// Far more than any list this tool writes.
constexpr uint64_t kMaxListFileBytes = uint64_t(16) << 20;

// Makers as users in Japan know them.
const std::map<std::string, std::string> kMakers = {
    {"HISAGO", "ヒサゴ"},
    {"A-one", "エーワン"},
    {"SANWA SUPPLY", "サンワサプライ"},
    {"DAISO", "ダイソー"},
    {"Avery A4/Asia", "エイブリィ"},
};

// Series sold under one name, with the dimensions of a model of the table;
// each goes just before that model. The first is the paper of a first run.
struct Series {
    const char* maker;
    const char* source;
    const char* product;
};
const Series kSeries[] = {
    {"HISAGO", "BM102S", "BM101S～104S"},
};

struct PaperSize {
    double width;
    double height;
    int32_t code;
};
const PaperSize kPaperSizes[] = {
    {297.0, 420.0, 1}, {210.0, 297.0, 2}, {148.0, 210.0, 3}, {257.0, 364.0, 4}, {182.0, 257.0, 5},
    {100.0, 148.0, 6}, {200.0, 148.0, 7}, {420.0, 594.0, 8}, {215.9, 279.4, 9}, {215.9, 355.6, 10},
};

int32_t PaperSizeCode(double width, double height)
{
    for (const PaperSize& size : kPaperSizes) {
        if ((width == size.width && height == size.height) || (width == size.height && height == size.width))
            return size.code;
    }
    return 0;
}

double Number(const std::string& text)
{
    const double value = c_number::ToDouble(text);
    if (!(value >= 0.0))
        throw std::runtime_error("bad number: " + text);
    return value;
}

// One sheet of a table row (UTF-8 fields).
std::unique_ptr<FORMDATA> SheetOf(const std::vector<std::string>& f, const std::string& product)
{
    enum { maker, category = 2, kind, columns, rows, width, height, pitchX, pitchY, left, top, paperWidth, paperHeight };
    const auto makerName = kMakers.find(f[maker]);
    if (makerName == kMakers.end())
        throw std::runtime_error("unknown maker: " + f[maker]);
    const bool card = f[category] == "card";
    if (!card && f[category] != "label")
        throw std::runtime_error("unknown category: " + f[category]);
    if (f[kind] != "S" && f[kind] != "C")
        throw std::runtime_error("unknown kind: " + f[kind]);
    auto sheet = std::make_unique<FORMDATA>();
    sheet->Clear();
    sheet->GroupName = Sjis("名刺");
    sheet->CompanyName = Sjis(makerName->second);
    sheet->ProductName = Sjis(product);
    sheet->SheetUse = Sjis(card ? "名刺" : "ラベル");
    const int32_t columnCount = c_number::ToInt(f[columns]);
    const int32_t rowCount = c_number::ToInt(f[rows]);
    if (columnCount <= 0 || rowCount <= 0)
        throw std::runtime_error("bad grid of " + product);
    sheet->SheetSurfaces = Sjis(std::to_string(columnCount * rowCount) + "面");
    sheet->UnitCode = kFormUnitMm;
    sheet->LayoutKind = kFormLayoutFixed;
    sheet->Width = Number(f[paperWidth]);
    sheet->Height = Number(f[paperHeight]);
    sheet->PaperSize = PaperSizeCode(sheet->Width, sheet->Height);
    FORMDATA_FIXED block;
    block.width = Number(f[width]);
    block.height = Number(f[height]);
    for (int32_t i = 0; i < columnCount; ++i)
        block.columns.push_back(Number(f[left]) + i * Number(f[pitchX]));
    for (int32_t i = 0; i < rowCount; ++i)
        block.rows.push_back(Number(f[top]) + i * Number(f[pitchY]));
    sheet->Front.blocks.push_back(std::move(block));
    return sheet;
}

// The faults of a table row's sheet as one line; empty when it is sound.
std::string RowFault(std::size_t lineNumber, const std::vector<std::string>& fields, const FORMDATA& sheet)
{
    const std::vector<std::string> faults = LabelLayoutFaults(sheet);
    if (faults.empty())
        return {};
    std::string text = "row " + std::to_string(lineNumber) + " (" + fields[0] + " " + fields[1] + "): " + faults[0];
    if (faults.size() > 1)
        text += " (and " + std::to_string(faults.size() - 1) + " more)";
    return text;
}

FormList Catalogue(const fs::path& table)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(table, lines))
        throw std::runtime_error("cannot read " + table.string());
    FormList sheets;
    std::string refused;
    bool header = true;
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line.front() == '#')
            continue;
        if (header) { // the column names
            header = false;
            continue;
        }
        if (SplitFields(fields, line, "\t") != 14)
            throw std::runtime_error("not 14 fields: " + line);
        std::unique_ptr<FORMDATA> sheet = SheetOf(fields, fields[1]);
        if (const std::string fault = RowFault(i + 1, fields, *sheet); !fault.empty()) {
            refused += "\n" + fault;
            continue;
        }
        for (const Series& series : kSeries) {
            if (fields[0] == series.maker && fields[1] == series.source)
                sheets.push_back(SheetOf(fields, series.product));
        }
        sheets.push_back(std::move(sheet));
    }
    if (!refused.empty())
        throw std::runtime_error("refused rows whose labels do not fit their sheet:" + refused);
    return sheets;
}

FormList DefaultUserSheets()
{
    auto sheet = std::make_unique<FORMDATA>();
    sheet->Clear();
    sheet->GroupName = Sjis("ﾕｰｻﾞｰｼｰﾄ");
    sheet->CompanyName = Sjis("ユーザーシート");
    sheet->ProductName = Sjis("名刺10面");
    sheet->SheetUse = Sjis("名刺");
    sheet->SheetSurfaces = Sjis("10面");
    sheet->UnitCode = kFormUnitMm;
    sheet->LayoutKind = kFormLayoutFixed;
    sheet->PaperSize = 2;
    sheet->Width = 210.0;
    sheet->Height = 297.0;
    FORMDATA_FIXED block;
    block.width = 91.0;
    block.height = 55.0;
    block.columns = {14.0, 105.0};
    block.rows = {11.0, 66.0, 121.0, 176.0, 231.0};
    sheet->Front.blocks.push_back(std::move(block));
    FormList sheets;
    sheets.push_back(std::move(sheet));
    return sheets;
}

std::vector<std::string> EmptyList(const CacheHeader& header)
{
    std::vector<std::string> lines(header.begin(), header.end());
    lines.insert(lines.end(), {"ID = 1.0", "", "END"});
    return lines;
}

std::map<std::string, std::vector<std::string>> Files(const fs::path& table)
{
    return {
        {"KADRIT5.LLI", FormFileLines(Catalogue(table))},
        {"DEFAULT.LLI", FormFileLines(DefaultUserSheets())},
        {"MEDIADATA.DAI", EmptyList(CMediaDataList().Header())},
        {"PHOTOPAP.DAI", EmptyList(CPhotoPaperList().Header())},
        {"ROLLPAP.DAI", EmptyList(CRollPaperList().Header())},
    };
}

bool Same(const fs::path& file, const std::vector<std::string>& lines)
{
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\r\n";
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(file, kMaxListFileBytes);
        return std::string(bytes.begin(), bytes.end()) == expected;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

int main(int argc, char* argv[])
{
    const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 3 && !check) {
        std::fprintf(stderr, "usage: make_paper_data [--check] TABLE FOLDER\n");
        return 2;
    }
    const fs::path table = argv[check ? 2 : 1];
    const fs::path folder = argv[check ? 3 : 2];
    try {
        int result = 0;
        for (const auto& [name, lines] : Files(table)) {
            if (check) {
                if (!Same(folder / name, lines)) {
                    std::fprintf(stderr, "%s is not what the generator makes\n", name.c_str());
                    result = 1;
                }
            } else if (!WriteTextLines(folder / name, lines)) {
                std::fprintf(stderr, "cannot write %s\n", name.c_str());
                result = 1;
            }
        }
        return result;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_paper_data: %s\n", error.what());
        return 1;
    }
}
