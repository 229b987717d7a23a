// kadri-xls: reads the first worksheet of an Excel 97-2003 workbook with
// libfreexl and writes its rows to standard output (XlsRows.h). The program
// starts it for each workbook, so a workbook that makes the library fault
// or hang ends this process, never the program. Exit 0 when the rows were
// written, 1 when the file is no readable workbook, 2 on a usage error.
#include "platform/core/AddressSpaceLimit.h"
#include "platform/outside/XlsRows.h"

#include <freexl.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr rlim_t kMaxMemoryBytes = rlim_t(1) << 30;
constexpr rlim_t kMaxCpuSeconds = 120;

struct CloseWorkbook {
    void operator()(const void* handle) const { freexl_close(handle); }
};

// Numbers as the shortest decimal text, dates and times as the library
// spells them ("YYYY-MM-DD", "HH:MM:SS").
std::string CellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        char text[40];
        std::snprintf(text, sizeof text, "%.15g", cell.value.double_value);
        return text;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? cell.value.text_value : "";
    default:
        return {};
    }
}

// Each row without its trailing empty cells.
bool ReadRows(const char* workbook, xls_rows::Rows& rows)
{
    const void* opened = nullptr;
    const int status = freexl_open(workbook, &opened);
    std::unique_ptr<const void, CloseWorkbook> handle(opened);
    if (status != FREEXL_OK || !opened)
        return false;
    unsigned int info = 0;
    if (freexl_get_info(opened, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN)
        return false;
    if (freexl_get_info(opened, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0
        || freexl_select_active_worksheet(opened, 0) != FREEXL_OK)
        return false;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(opened, &rowCount, &columnCount) != FREEXL_OK || rowCount > xls_rows::kMaxRows
        || columnCount > xls_rows::kMaxCellsPerRow)
        return false;
    for (unsigned int r = 0; r < rowCount; ++r) {
        std::vector<std::string> row;
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(opened, r, c, &cell) != FREEXL_OK)
                return false;
            std::string text = CellText(cell);
            if (!text.empty()) {
                row.resize(c);
                row.push_back(std::move(text));
            }
        }
        rows.push_back(std::move(row));
    }
    return true;
}

bool WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: kadri-xls WORKBOOK.xls\n", stderr);
        return 2;
    }
    // A hostile workbook may take this much and no more; beyond it the
    // library's allocations fail or the process ends.
    const rlimit memory{kMaxMemoryBytes, kMaxMemoryBytes}, cpu{kMaxCpuSeconds, kMaxCpuSeconds};
    // A sanitized build goes without the memory limit (AddressSpaceLimit.h).
    if (kAddressSpaceCanBeLimited)
        setrlimit(RLIMIT_AS, &memory);
    setrlimit(RLIMIT_CPU, &cpu);
    xls_rows::Rows rows;
    if (!ReadRows(argv[1], rows))
        return 1;
    const std::string bytes = xls_rows::Encode(rows);
    if (bytes.size() > xls_rows::kMaxBytes)
        return 1;
    return WriteAll(bytes) ? 0 : 1;
}
